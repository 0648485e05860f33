/*
 * Plays small scripts against a booted game host and checks the exit code and what went to the
 * output and error streams. Most tests go through RunScript, which sets up a fresh scratch folder
 * and host per call, so no state passes from one script to the next. The tokenizer is checked
 * directly, without a host.
 */
#include "app/ScriptRunner.h"

#include "app/GameHost.h"
#include "platform/ScratchFolder.h"
#include "support/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zt::test {
namespace {

// The code is 0 when the script ran and its expectations held, 1 when an expectation failed and 2
// when the script could not be read or carried out.
struct ScriptResult {
    int code;
    std::string out;
    std::string err;
};

// Runs `text` as a script file, or the file at `path` when one is given.
ScriptResult RunScript(const std::string& text, const std::string& path = {}) {
    // Declared before the host so that it is destroyed after it: the host's options point into
    // this folder.
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    GameHost host(options);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(host, out, err);
    // Without a path the script is named test.zs, the name the expected error messages below begin
    // with. With a path, `text` is ignored.
    const std::string file = path.empty() ? folder / "test.zs" : path;
    if (path.empty()) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before RunFile opens the file. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    const int code = runner.RunFile(file);
    return {code, out.str(), err.str()};
}

TEST(ScriptRunner, DrivesTheDemoScene) {
    const auto r = RunScript(R"(# press the button twice, then move a card onto the zone
scene Demo
wait 0.5
expect-text Canvas/Counter 押した回数: 0
click Canvas/Button
click-text 押す
expect-text Canvas/Counter 押した回数: 2
expect-visible Canvas/Banner true
wait 2
expect-visible Canvas/Banner false
expect-interactable Canvas/Button true
drag Canvas/Row/Card1 Canvas/Zone
expect-text Canvas/Zone/Text 置いた: Card1
dump Canvas/Row
)");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Card0"), std::string::npos);
    EXPECT_EQ(r.out.find("Card1"), std::string::npos); // it lies in the zone now
}

// Scripts and checks can measure: each object's rectangle on the canvas and each text's drawn size.
TEST(ScriptRunner, DumpWithRectsPrintsWhereEachObjectLiesAndHowBigItsTextIs) {
    // The third dump fails, yet what the first two printed stays in the output, so both are
    // checked along with the error.
    const auto r = RunScript(R"(scene Demo
wait 0.5
dump --rects Canvas/Counter
dump --rects
dump --rects Canvas/Counter Canvas/Button
)");
    EXPECT_EQ(r.code, 2) << "two paths are one too many";
    std::istringstream lines(r.out);
    std::string first;
    // The expected position is the corner with the smaller coordinates: 540 + 180 - 560/2 = 440
    // across and 960 + 400 - 80/2 = 1320 up or down the canvas.
    std::getline(lines, first);
    // The counter: 560 x 80 about (180, 400) from the middle of the 1080 x 1920 canvas, its text at 48.
    EXPECT_EQ(first, "Counter @440,1320 560x80 \"押した回数: 0\" size 48px");
    EXPECT_NE(r.out.find("Canvas @0,0 1080x1920"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("dump takes at most one path"), std::string::npos) << r.err;
}

TEST(ScriptRunner, ReportsFailuresWithTheirLine) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"scene Demo\nexpect-text Canvas/Counter 押した回数: 5\n", 1,
         "test.zs:2: expectation failed: Canvas/Counter: expected \"押した回数: 5\", found \"押した回数: "
         "0\""},
        {"scene Demo\n\nfly away\n", 2, "test.zs:3: error: unknown command \"fly\""},
        {"scene Demo\nclick Canvas/Nothing\n", 2, "test.zs:2: error: no object at Canvas/Nothing"},
        {"scene Nowhere\n", 2, "test.zs:1: error: unknown scene \"Nowhere\""},
        {"scene Demo\ndata-dir /tmp/x\n", 2, "test.zs:2: error: data-dir must come before the first scene"},
        {"wait soon\n", 2, "test.zs:1: error: bad number of seconds \"soon\""},
        {"scene Demo\nexpect-visible Canvas/Title maybe\n", 2, "expected true or false"},
        {"scene Demo\nwait 1e300\n", 2, "test.zs:2: error: wait of 1e300 seconds is longer than a day"},
        {"scene Demo\nwait 86400.5\n", 2, "longer than a day"},
    };
    for (const Case& c : cases) {
        const auto r = RunScript(c.script);
        EXPECT_EQ(r.code, c.code) << c.script;
        // Searches for a part of the message, since the script's folder differs from run to run.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ScriptRunner, QuotedPathsAByteOrderMarkAndAFolder) {
    // The byte order mark must be skipped, or the first command would not be recognised as scene.
    // Expected text works bare, with its space, or in quotes.
    const auto quoted = RunScript("\xEF\xBB\xBFscene Demo\n"
                                  "expect-text \"Canvas/Counter\" 押した回数: 0\n"
                                  "click-text \"押す\"\n"
                                  "expect-text \"Canvas/Counter\" \"押した回数: 1\"\n");
    EXPECT_EQ(quoted.code, 0) << quoted.err;
    EXPECT_NE(quoted.out.find("4 lines, all expectations held"), std::string::npos) << quoted.out;

    const auto wrong = RunScript("scene Demo\nexpect-text \"Canvas/Counter\" 押した回数: 3\n");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("expected \"押した回数: 3\", found \"押した回数: 0\""), std::string::npos)
        << wrong.err;

    ScratchFolder folder;
    // A path is given here, so the folder itself is handed to the runner as the script.
    const auto dir = RunScript("", folder.Path());
    EXPECT_EQ(dir.code, 2);
    EXPECT_NE(dir.err.find("is a folder, not a script"), std::string::npos) << dir.err;
    EXPECT_EQ(dir.out, "");
    const auto missing = RunScript("", folder / "nothing.zs");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(ScriptRunner, TokenizesQuotedWords) {
    EXPECT_EQ(ScriptRunner::Tokenize("drag \"Slider/Fill Area/Text\" B"),
              (std::vector<std::string>{"drag", "Slider/Fill Area/Text", "B"}));
    // Runs of spaces and tabs separate words and yield none themselves, while an empty pair of
    // quotes counts as a word.
    EXPECT_EQ(ScriptRunner::Tokenize("  a\t\"\"  b "), (std::vector<std::string>{"a", "", "b"}));
}

} // namespace
} // namespace zt::test
