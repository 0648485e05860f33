#include "app/ScriptRunner.h"

#include "app/GameHost.h"
#include "app/RefusedTables.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zt {

namespace {

// Thrown for a script that cannot run as written.
struct ScriptError {
    std::string message;
};

// Thrown for an expectation that does not hold.
struct ExpectFailure {
    std::string message;
};

bool ParseBool(const std::string& word) {
    if (word == "true") {
        return true;
    }
    if (word == "false") {
        return false;
    }
    throw ScriptError{"expected true or false, found \"" + word + "\""};
}

// A script that waits longer than this is wrong, not patient: the simulated day would take hours to run.
constexpr double kLongestWait = 24 * 60 * 60;

double ParseSeconds(const std::string& word) {
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    double s = 0;
    // The whole word must be a number: "1.5" is read to its end, while "2s" stops at the s and is
    // refused. The classic locale keeps the decimal point a point whatever the user's locale.
    if (!(in >> s) || !in.eof() || s < 0 || !std::isfinite(s)) {
        throw ScriptError{"bad number of seconds \"" + word + "\""};
    }
    if (s > kLongestWait) {
        throw ScriptError{"wait of " + word + " seconds is longer than a day (86400)"};
    }
    return s;
}

std::string Unquote(std::string s) {
    // Takes off one pair of quotes, and only when both ends have one; a lone quote character stays
    // as it is.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

} // namespace

ScriptRunner::ScriptRunner(GameHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() = default;

// Cuts a line at spaces and tabs outside quotes and drops the quote characters. Each word keeps
// the index just past its end, closing quote included: in click "A B" the words are click, ending
// at 5, and A B, ending at 11.
std::vector<ScriptRunner::Word> ScriptRunner::Split(const std::string& line) {
    std::vector<Word> words;
    std::string current;
    bool quoted = false;
    bool any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing is between the quotes, so "" counts as an
            // empty argument.
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) {
                words.push_back({current, i});
            }
            current.clear();
            any = false;
        } else {
            current.push_back(c);
            any = true;
        }
    }
    if (any) {
        words.push_back({current, line.size()});
    }
    return words;
}

std::vector<std::string> ScriptRunner::Tokenize(const std::string& line) {
    std::vector<std::string> words;
    for (Word& w : Split(line)) {
        words.push_back(std::move(w.text));
    }
    return words;
}

int ScriptRunner::RunFile(const std::string& path) {
    std::error_code error;
    // Checked first because on some systems a folder can be opened as a stream and fails only when
    // read. The error code keeps a missing path from throwing; it is reported as unreadable below.
    if (std::filesystem::is_directory(path, error)) {
        err_ << "zartuga: " << path << " is a folder, not a script\n";
        return 2;
    }
    // Binary mode passes line ends through unchanged on every system; Run strips the carriage
    // return itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err_ << "zartuga: cannot read " << path << "\n";
        return 2;
    }
    return Run(in, path);
}

UiDriver& ScriptRunner::Driver() {
    if (!driver_) {
        World& world = host_.Boot();
        world.SetScreen(screen_);
        driver_ = std::make_unique<UiDriver>(world);
    }
    return *driver_;
}

void ScriptRunner::OpenScene(const std::string& name) {
    UiDriver& driver = Driver();
    if (!driver.world().HasScene(name)) {
        throw ScriptError{"unknown scene \"" + name + "\""};
    }
    // The first screen creates the services every other screen takes, as it does when a player starts the
    // game.
    const std::string first = host_.FirstScene();
    if (driver.world().activeSceneName().empty() && name != first) {
        driver.LoadScene(first);
    }
    driver.LoadScene(name);
    // Refused tables leave the game on its error screen: no line after this one could mean anything.
    if (const auto refused = RefusedTablesText()) {
        throw ScriptError{*refused};
    }
}

int ScriptRunner::Run(std::istream& script, const std::string& scriptName) {
    const int code = RunLines(script, scriptName);
    // However the script ended, the game ends there as a closed window ends it: what the game keeps on
    // closing (a battle in progress) is kept. Where no run is to be kept (a throwaway folder) nothing is.
    if (driver_) {
        driver_->world().ApplicationQuit();
    }
    return code;
}

int ScriptRunner::RunLines(std::istream& script, const std::string& scriptName) {
    scriptName_ = scriptName;
    std::string line;
    lineNumber_ = 0;
    while (std::getline(script, line)) {
        ++lineNumber_;
        // Editors that save UTF-8 with a byte-order mark put it before the first command.
        if (lineNumber_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        const std::vector<Word> split = Split(line);
        std::vector<std::string> words;
        // after[k]: the free text that follows word k (its closing quote included), for commands that end
        // in a text.
        std::vector<std::string> after;
        for (const Word& w : split) {
            words.push_back(w.text);
            const std::size_t from = line.find_first_not_of(" \t", w.end);
            after.push_back(from == std::string::npos ? std::string() : line.substr(from));
        }
        try {
            const int code = Execute(words, after);
            if (code != 0) {
                return code;
            }
        } catch (const ScriptError& e) {
            err_ << scriptName_ << ":" << lineNumber_ << ": error: " << e.message << "\n  " << line << "\n";
            return 2;
        } catch (const DriverError& e) {
            err_ << scriptName_ << ":" << lineNumber_ << ": error: " << e.what() << "\n  " << line << "\n";
            return 2;
        } catch (const ExpectFailure& e) {
            err_ << scriptName_ << ":" << lineNumber_ << ": expectation failed: " << e.message << "\n  "
                 << line << "\n";
            return 1;
        }
    }
    if (script.bad()) {
        err_ << scriptName_ << ":" << lineNumber_ << ": error: the script could not be read further\n";
        return 2;
    }
    out_ << scriptName_ << ": " << lineNumber_ << " lines, all expectations held\n";
    return 0;
}

int ScriptRunner::Execute(const std::vector<std::string>& w, const std::vector<std::string>& after) {
    const std::string& cmd = w[0];
    auto need = [&](std::size_t n) {
        if (w.size() != n + 1) {
            throw ScriptError{cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s")};
        }
    };
    if (cmd == "seed") {
        need(1);
        std::uint64_t seed = 0;
        const auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
        if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size()) {
            throw ScriptError{"bad seed \"" + w[1] + "\""};
        }
        host_.SetSeed(seed);
    } else if (cmd == "date") {
        need(1);
        const auto date = ParseDate(w[1]);
        if (!date) {
            throw ScriptError{"bad date \"" + w[1] + "\" (YYYY-MM-DD)"};
        }
        if (!host_.UseFakeClock(*date)) {
            throw ScriptError{"date must come before the first scene"};
        }
    } else if (cmd == "data-dir") {
        need(1);
        if (!host_.SetDataFolder(w[1])) {
            throw ScriptError{"data-dir must come before the first scene"};
        }
        if (!host_.lockError().empty()) {
            throw ScriptError{"another copy of the game is using the data folder " + w[1]};
        }
        host_.SetSuspendRuns(true); // a player's folder keeps a battle in progress, as the window does
    } else if (cmd == "scene") {
        need(1);
        OpenScene(w[1]);
    } else if (cmd == "wait") {
        need(1);
        Driver().Wait(ParseSeconds(w[1]));
    } else if (cmd == "click") {
        need(1);
        Driver().Click(w[1]);
    } else if (cmd == "click-text") {
        if (w.size() < 2) {
            throw ScriptError{"click-text takes a text"};
        }
        Driver().ClickText(Unquote(after[0]));
    } else if (cmd == "drag") {
        need(2);
        Driver().Drag(w[1], w[2]);
    } else if (cmd == "expect-text") {
        if (w.size() < 3) {
            throw ScriptError{"expect-text takes a path and a text"};
        }
        // The expected text is everything after the path, so it may hold spaces without quotes.
        const std::string expected = Unquote(after[1]);
        const std::string found = Driver().TextOf(w[1]);
        if (found != expected) {
            throw ExpectFailure{w[1] + ": expected \"" + expected + "\", found \"" + found + "\""};
        }
    } else if (cmd == "expect-visible") {
        need(2);
        const bool want = ParseBool(w[2]);
        const bool found = Driver().IsVisible(w[1]);
        if (!found && !want && Driver().Find(w[1]) == nullptr) {
            return 0; // a missing object is not visible
        }
        Driver().Require(w[1]);
        if (found != want) {
            throw ExpectFailure{w[1] + ": expected visible " + w[2] + ", found " +
                                (found ? "true" : "false")};
        }
    } else if (cmd == "expect-interactable") {
        need(2);
        const bool want = ParseBool(w[2]);
        const bool found = Driver().IsInteractable(w[1]);
        if (found != want) {
            throw ExpectFailure{w[1] + ": expected interactable " + w[2] + ", found " +
                                (found ? "true" : "false")};
        }
    } else if (cmd == "dump") {
        // dump [--rects] [PATH]
        const bool rects = w.size() > 1 && w[1] == "--rects";
        const std::size_t first = rects ? 2 : 1;
        if (w.size() > first + 1) {
            throw ScriptError{"dump takes at most one path"};
        }
        out_ << Driver().Dump(w.size() == first + 1 ? w[first] : std::string(), rects);
    } else {
        throw ScriptError{"unknown command \"" + cmd + "\""};
    }
    return 0;
}

} // namespace zt
