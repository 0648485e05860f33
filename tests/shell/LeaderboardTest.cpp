/*
 * Follows a score from the battle to the leaderboard file and back onto the screen. Sign-in and
 * reports are answered a moment later from the frame loop, so the tests wait before they judge a
 * result, and a report counts only after a successful sign-in. The later tests use the store and
 * the player name functions directly, without the shell, to pin down file names, best scores,
 * damaged files and odd input.
 */
#include "battle/BattleManager.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "services/LeaderboardStore.h"
#include "services/LocalGameServices.h"
#include "shell/GoogleServiceManager.h"
#include "shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

class Leaderboard : public ::testing::Test {
protected:
    explicit Leaderboard(bool online = true) : s(online) {
        // Takes the place of the payout scene that ShellFixture registers under the same name,
        // because MarkShown() needs a BattleManager with a NewRecord child.
        s.f.t.scenes.Register("Battle", BuildQuietBattle);
        s.OpenTop();
        s.driver().Wait(LocalGameServices::kAnswerSeconds + 0.1); // the sign-in answer
    }
    // Also false when the scene has no BattleManager, which the test that leaves the battle early
    // relies on.
    bool MarkShown() { return s.driver().IsVisible("BattleManager/NewRecord"); }
    // A separate store over the same folder and id as the service's own, so it sees what has
    // reached the disk. The id must match leaderboardAndroid in ShellFixture.
    LeaderboardStore Board() { return LeaderboardStore(s.f.t.folder, "board.android", s.f.t.log); }
    ShellFixture s;
};

TEST_F(Leaderboard, SignsInOnceAndLogsIt) {
    EXPECT_TRUE(s.f.t.log.Contains("サインイン成功"));
    EXPECT_FALSE(s.f.t.log.Contains("サインイン失敗"));
    s.driver().LoadScene("Top"); // a second controller removes itself and signs in no more
    s.driver().Wait(1);
    int lines = 0;
    for (const auto& line : s.f.t.log.Lines()) {
        // Matches the part shared by the success and failure messages, so a second attempt would
        // be counted whichever way it ended.
        lines += line.find("サインイン") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(Leaderboard, ASuccessfulReportShowsTheMarkOnlyWhileTheBattleIsThere) {
    for (const bool leaveFirst : {false, true}) {
        s.driver().LoadScene("Battle");
        // Both rounds write to one board. The report made before leaving is the higher one, so a
        // final 30 can only come from it; had it been lost, 20 would remain.
        GoogleServiceManager::AndroidUpdateLeaderboard(s.world(), leaveFirst ? 30 : 20);
        EXPECT_FALSE(MarkShown()); // the answer comes later, from the frame loop
        if (leaveFirst) {
            s.driver().LoadScene("Pack");
        }
        s.driver().Wait(LocalGameServices::kAnswerSeconds + 0.1);
        EXPECT_EQ(MarkShown(), !leaveFirst) << leaveFirst;
    }
    const auto ranked = Board().Ranked();
    const auto mine =
        std::find_if(ranked.begin(), ranked.end(), [](const auto& e) { return e.name == "テスト勇者"; });
    ASSERT_NE(mine, ranked.end());
    EXPECT_EQ(mine->score, 30); // the report made after leaving still reached the board
}

TEST_F(Leaderboard, TheScreenListsRivalsAndMarksThePlayer) {
    GoogleServiceManager::AndroidUpdateLeaderboard(s.world(), 20);
    s.driver().Wait(1);
    GoogleServiceManager::AndroidShowLeaderboardUI(s.world());
    s.driver().Frame();
    ASSERT_TRUE(s.driver().IsVisible("PlatformOverlay/Leaderboard"));
    EXPECT_EQ(s.driver().TextOf("PlatformOverlay/Leaderboard/Box/List/Row0/Name"), "影走りのミナ");
    EXPECT_EQ(s.driver().TextOf("PlatformOverlay/Leaderboard/Box/List/Row0/Floor"), "52F");
    // Rows count from 0 and ranks from 1, so 20 floors in fourth place appear in Row3 with rank 4.
    // The player's own row carries a suffix after the name.
    EXPECT_EQ(s.driver().TextOf("PlatformOverlay/Leaderboard/Box/List/Row3/Name"), "テスト勇者（あなた）");
    EXPECT_EQ(s.driver().TextOf("PlatformOverlay/Leaderboard/Box/List/Row3/Rank"), "4");
    s.world().Find("Leaderboard")->SendMessage("Back"); // Escape
    s.driver().Frame();
    EXPECT_EQ(s.driver().Find("PlatformOverlay/Leaderboard"), nullptr);
}

class LeaderboardSignedOut : public Leaderboard {
protected:
    LeaderboardSignedOut() : Leaderboard(false) {}
};

TEST_F(LeaderboardSignedOut, ReportsFailQuietly) {
    EXPECT_TRUE(s.f.t.log.Contains("サインイン失敗"));
    // With the network back, the missing sign-in is the only thing left that can make the report
    // fail.
    s.desktop->network().reachable = true; // a failed sign-in is not retried
    s.driver().LoadScene("Battle");
    GoogleServiceManager::AndroidUpdateLeaderboard(s.world(), 12);
    s.driver().Wait(1);
    EXPECT_FALSE(MarkShown());
    // Asking for the path must not create the file either, since Board() builds a store just to
    // learn its name.
    EXPECT_FALSE(FileExists(Board().path()));
}

TEST(LeaderboardStore, FileNamesComeFromTheIdsLettersOnly) {
    struct Row {
        const char* id;
        const char* stem;
    };
    // Characters outside the permitted set become one underscore per byte: "../../" gives six, and
    // so do two kanji of three UTF-8 bytes each. An empty id falls back to "board".
    const Row rows[] = {{"zartuga_ranking_floor", "zartuga_ranking_floor"},
                        {"zartuga.ranking.floor", "zartuga_ranking_floor"},
                        {"../../etc/passwd", "______etc_passwd"},
                        {"", "board"},
                        {"順位", "______"}};
    for (const Row& row : rows) {
        const std::string name = LeaderboardStore::FileNameFor(row.id);
        EXPECT_TRUE(name.starts_with(std::string("leaderboard-") + row.stem + "-")) << name;
        EXPECT_TRUE(name.ends_with(".json")) << name;
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    }
    // Both ids have the same stem, so the part between the stem and ".json" must tell them apart;
    // otherwise two boards would share a file.
    EXPECT_NE(LeaderboardStore::FileNameFor("zartuga.ranking.floor"),
              LeaderboardStore::FileNameFor("zartuga_ranking_floor"));
}

TEST(LeaderboardStore, KeepsEachPlayersBestAndSurvivesABrokenFile) {
    TestWorld t;
    LeaderboardStore board(t.folder, "b", t.log);
    EXPECT_EQ(board.Ranked().size(), LeaderboardStore::Rivals().size());
    EXPECT_TRUE(board.Submit("ノア", 9));
    // A lower score is still accepted, so true does not mean a new best: the entry keeps 9.
    EXPECT_TRUE(board.Submit("ノア", 4));
    EXPECT_TRUE(board.Submit("見習い騎士ノア", 40));
    const auto ranked = board.Ranked();
    EXPECT_EQ(ranked[1].name, "見習い騎士ノア");
    EXPECT_EQ(ranked[1].score, 40);
    EXPECT_EQ(std::count_if(ranked.begin(), ranked.end(),
                            [](const auto& e) { return e.name == "ノア" && e.score == 9; }),
              1);

    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the next read. Ranked() reads the file anew, and when it cannot be parsed the rivals
    // alone remain.
    std::ofstream(board.path(), std::ios::trunc) << "{ not json";
    EXPECT_EQ(board.Ranked().size(), LeaderboardStore::Rivals().size());
}

TEST(LocalPlayer, NamesAreCleanedAndNeverEmpty) {
    struct Row {
        const char* in;
        const char* out;
    };
    // Outer spaces go, and so do control characters, though the printable "[31m" after the escape
    // byte stays. Invalid UTF-8 leaves nothing, which gives the default name, as does empty input.
    // The last row has 18 characters and is cut to 16, counted in characters and not bytes.
    const Row rows[] = {{"  勇者ミナ  ", "勇者ミナ"},
                        {"a\tb\x1b[31m", "ab[31m"},
                        {"\xff\xfe", "プレイヤー"},
                        {"", "プレイヤー"},
                        {"あいうえおかきくけこさしすせそたちつ", "あいうえおかきくけこさしすせそた"}};
    for (const Row& row : rows) {
        EXPECT_EQ(SanitizePlayerName(row.in), row.out) << row.in;
    }
    EXPECT_EQ(LocalPlayerName("設定の名前"), "設定の名前");
    EXPECT_FALSE(LocalPlayerName("").empty());
}

} // namespace
} // namespace zt::test
