#pragma once

#include "platform/ScreenShape.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zt {

class GameHost;
class UiDriver;

// Runs a line-based UI script against the game, headless. Exit codes: 0 all passed, 1 an expectation failed,
// 2 the script itself is wrong (unknown command, missing object, bad argument). The end of the script closes
// the game: on a data folder that keeps a battle in progress (the host's suspendRuns, which a `data-dir`
// line turns on), a script that ends inside a battle leaves it for the next start to offer.
class ScriptRunner {
public:
    ScriptRunner(GameHost& host, std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    int Run(std::istream& script, const std::string& scriptName);
    // The screen the script's game is shown on (9:16 unless set before the run).
    void SetScreen(const ScreenShape& shape) { screen_ = shape; }
    // Runs the script file at `path`; a folder or an unreadable file is a script error (2).
    int RunFile(const std::string& path);

    // Splits a line into words; "double quotes" keep spaces together.
    static std::vector<std::string> Tokenize(const std::string& line);

private:
    struct Word {
        std::string text;
        std::size_t end; // where the word ends in its line, past a closing quote
    };
    static std::vector<Word> Split(const std::string& line);
    int RunLines(std::istream& script, const std::string& scriptName);
    int Execute(const std::vector<std::string>& words, const std::vector<std::string>& after);
    UiDriver& Driver();
    void OpenScene(const std::string& name);

    GameHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<UiDriver> driver_;
    std::string scriptName_;
    int lineNumber_ = 0;
    ScreenShape screen_;
};

} // namespace zt
