#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "support/RunGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace zt {
namespace {

namespace fs = std::filesystem;

// A battle in its first player turn when the script, and so the game, ends.
const char* const kLeaveInBattle = "seed 3\nscene Battle\nwait 6\n";
// The next start: the top screen offers the run, and 続きから goes on with it.
const char* const kContinue =
    "scene Top\n"
    "wait 3\n"
    "expect-text Canvas/ResumeOffer/OfferPanel/Box/Detail 通常ダンジョン　WAVE 1　ターン 1\n"
    "click-text 続きから\n"
    "wait 3\n"
    "expect-text Canvas/TopBar/WaveText WAVE 1\n";

struct Folder {
    const char* what;
    bool inScript; // a `data-dir` line, else --data-dir
};

class ScriptOnAPlayersFolder : public testing::TestWithParam<Folder> {};

// A script that ends inside a battle leaves the run as closing the game does, and the next script on that
// folder is offered it, whichever way the folder was named.
TEST_P(ScriptOnAPlayersFolder, LeavesABattleForTheNextScriptToContinue) {
    const ScratchFolder folder;
    const std::string data = folder / "data";
    const auto run = [&](const std::string& name, const std::string& text) {
        const std::string head = GetParam().inScript ? "data-dir " + data + "\n" : std::string();
        const std::string script = folder.Write(name, head + text);
        return GetParam().inScript ? RunGame(folder, {"script", script})
                                   : RunGame(folder, {"script", script, "--data-dir", data});
    };
    const ExitOf left = run("leave.zs", kLeaveInBattle);
    ASSERT_EQ(left.code, 0) << left.output << left.errors;
    EXPECT_TRUE(FileExists(data + "/DefaultCompany.Zartuga.suspended.json"));
    const ExitOf continued = run("continue.zs", kContinue);
    EXPECT_EQ(continued.code, 0) << continued.output << continued.errors;
}

INSTANTIATE_TEST_SUITE_P(Named, ScriptOnAPlayersFolder,
                         testing::Values(Folder{"OnTheCommandLine", false}, Folder{"InTheScript", true}),
                         [](const testing::TestParamInfo<Folder>& info) { return info.param.what; });

// Without a folder named the script plays on a throwaway one: nothing of the battle reaches the player's
// own data folder.
TEST(ScriptOnAThrowawayFolder, LeavesNothingOfTheBattle) {
    const ScratchFolder folder;
    const ExitOf left = RunGame(folder, {"script", folder.Write("leave.zs", kLeaveInBattle)});
    ASSERT_EQ(left.code, 0) << left.output << left.errors;
    EXPECT_FALSE(fs::exists(folder / ".local/share/DefaultCompany")); // HOME is the scratch folder
}

} // namespace
} // namespace zt
