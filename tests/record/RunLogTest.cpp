/*
 * Follows a run from the battle into RunLog and on to its file beside the profile. Some tests end
 * a real battle through the fixture or the whole game, others call Record directly, and then both
 * the history in memory and the file are checked. The later tests put a prepared file in place
 * before opening the services, because the log is read at that point. The file is a list of keys
 * and a matching list of values, each value a string, and the runs and totals are JSON text inside
 * those strings.
 */
#include "record/RunLog.h"

#include "app/GameHost.h"
#include "dungeon/ScoreRating.h"
#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/UiDriver.h"
#include "record/HistoryCodec.h"
#include "support/BattleFixture.h"
#include "support/TestHost.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Goes through the current RunLog instance on each call, so a fixture or host must be open. A
// reference taken from it should not be used after that fixture is gone.
const RunHistory& History() {
    return RunLog::instanceRL->history();
}

// The name is joined straight onto the folder, which therefore has to end with a separator.
std::string HistoryPath(ServicesFixture& f) {
    return f.t.folder + "save.history.json";
}

// The runs the file holds, as a fresh start would read them.
std::vector<RunRecord> RunsInFile(const std::string& path) {
    // A file that can't be read gives an empty list, the same as a log without runs. The value of
    // "runs" is JSON text and is parsed a second time. Each item is dereferenced unchecked, so
    // this suits files the log has written, not ones with stray items in the list.
    Log log;
    const auto entries = SaveStore::ReadPairs(path, log);
    std::vector<RunRecord> runs;
    if (!entries) {
        return runs;
    }
    for (const auto& [key, value] : *entries) {
        if (key == "runs") {
            for (const auto& item : nlohmann::json::parse(value)) {
                runs.push_back(*DecodeRun(item));
            }
        }
    }
    return runs;
}

// The clear test passes these same five figures to ScoreRating::Rate, so a change here must be
// made there too.
void SetFigures(BattleManager& bm) {
    bm.turnNum = 44;
    bm.totalDamage = 500000;
    bm.turnDamage = 30000;
    bm.maxChain = 20;
    bm.maxCombo = 19;
}

TEST(RunLog, ARetiredRunIsLoggedWithItsFiguresDeckRewardsAndGold) {
    BattleFixture b;
    b.f.t.clock.SetTimestampText("20261222-193000");
    // Card 3 gets a level of its own so that the deck check below can tell that levels are logged
    // with the ids: slot 3 must read {3, 4}.
    b.f.profile().cardLevel[3] = 4;
    BattleManager& bm = b.Open();
    SetFigures(bm);
    bm.rewardCardID = {3, 12};
    // Retiring goes through the buttons and the confirmation box, so the path from the screen to
    // the log is covered as well.
    b.driver().Click("Canvas/TopBar/RetireButton");
    b.driver().Click("Canvas/RetirePanel/Box/YesButton");

    ASSERT_EQ(History().runs().size(), 1u);
    const RunRecord& run = History().runs().back();
    EXPECT_EQ(run.number, 1);
    EXPECT_EQ(run.ending, RunEnding::Retired);
    EXPECT_EQ(run.dungeon, 0);
    EXPECT_EQ(run.reach, bm.waveCount);
    EXPECT_EQ(run.turns, 44);
    EXPECT_EQ(run.totalDamage, 500000);
    EXPECT_EQ(run.maxCombo, 19);
    EXPECT_FALSE(run.score); // only a clear is rated
    EXPECT_EQ(run.rewards, (std::vector<int>{3, 12}));
    EXPECT_EQ(run.gold, 50);
    EXPECT_EQ(run.date, (LocalDate{2026, 12, 22}));
    EXPECT_EQ(run.hour, 19);
    EXPECT_EQ(run.minute, 30);
    ASSERT_EQ(run.deck.size(), b.f.profile().deckID.size());
    EXPECT_EQ(run.deck[3], (DeckSlot{3, 4}));

    const auto saved = RunsInFile(HistoryPath(b.f)); // written at once
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].ending, RunEnding::Retired);
    EXPECT_EQ(saved[0].rewards, run.rewards);
    EXPECT_EQ(b.f.ReadSave().find("runs"), std::string::npos); // never in the profile's file
}

TEST(RunLog, ADefeatIsLoggedAsFailedAndOnlyOnce) {
    BattleFixture b(1);
    BattleManager& bm = b.Open();
    // Setting the HP to zero is followed by the alive check, which ends the battle and logs the
    // run. The Retire after it must not add a second one.
    bm.PlayerHP(0);
    bm.PlayerAliveCheck();
    bm.Retire(); // the result screen is final: nothing more is logged
    ASSERT_EQ(History().runs().size(), 1u);
    EXPECT_EQ(History().runs().back().ending, RunEnding::Failed);
    EXPECT_EQ(History().runs().back().dungeon, 1);
    // Dungeon 1 counts floors, so the wave the battle had reached becomes the deepest floor.
    EXPECT_EQ(History().totals().deepestFloor, bm.waveCount);
}

TEST(RunLog, AClearIsLoggedWithTheScoreClearTimeAndAward) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    SetFigures(bm);
    bm.StageClear();
    b.driver().Frame();
    ASSERT_EQ(History().runs().size(), 1u);
    const RunRecord& run = History().runs().back();
    EXPECT_EQ(run.ending, RunEnding::Cleared);
    // The expected score is worked out from the same figures, in the order turns, total damage,
    // turn damage, chain, combo. The logged score must equal it exactly, and the gold must be the
    // award for that score's band.
    const float score = ScoreRating::Rate(44, 500000, 30000, 20, 19).Score();
    ASSERT_TRUE(run.score);
    EXPECT_EQ(*run.score, score);
    EXPECT_EQ(run.gold, ScoreRating::BandGold(score));
    EXPECT_TRUE(run.clearTime);
    EXPECT_EQ(History().totals().clears, 1);
}

TEST(RunLog, PlaysCountPerCardIntoTheTotals) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    b.MissGuess();
    b.WaitPlay();
    const auto hand = b.Hand();
    ASSERT_FALSE(hand.empty());
    b.driver().Drag(*hand[0], b.driver().Require("Canvas/FieldCardArea"));
    b.driver().Wait(3);
    ASSERT_EQ(bm.cardPlays.size(), 1u);
    // The test doesn't depend on which card was dealt: it takes the id from the battle's own
    // count, then looks for one play of that id in the totals.
    const int card = bm.cardPlays.begin()->first;
    bm.Retire();
    EXPECT_EQ(History().totals().plays.at(card), 1);
}

TEST(RunLog, TheTutorialBattleIsNotARun) {
    BattleFixture b;
    BattleManager& bm = b.Open("TutorialBattle");
    bm.Retire();
    EXPECT_TRUE(History().runs().empty());
    EXPECT_FALSE(FileExists(HistoryPath(b.f)));
}

// The whole game: the result screen's video pays the run's gold once more, and the log hears of it.
TEST(RunLog, TheDoubledRewardReachesTheLoggedRun) {
    // A real host is booted here because the reward button belongs to the flow around the battle.
    // Retiring pays 50, and the video pays 50 more to the same run, so the log still holds one
    // run, now with 100.
    ScratchFolder folder;
    GameHost host(TestHostOptions(folder.Path()));
    UiDriver driver(host.Boot());
    driver.LoadScene("Top");
    driver.Wait(3);
    driver.LoadScene("Battle");
    auto& bm = *driver.Require("Canvas/BattleManager").GetComponent<BattleManager>();
    driver.Wait(3);
    bm.rewardCardID = {3, 12};
    driver.Click("Canvas/TopBar/RetireButton");
    driver.Click("Canvas/RetirePanel/Box/YesButton");
    EXPECT_EQ(History().runs().back().gold, 50);
    driver.Click("Canvas/ResultPanel/Box/RewardButton");
    driver.Wait(6);
    driver.ClickText("閉じる");
    driver.Wait(0.5);
    EXPECT_EQ(History().runs().back().gold, 100);
    const auto saved = RunsInFile(RunLog::instanceRL->filePath());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].gold, 100);
}

// A copy of the game killed while it wrote the log leaves a staging file beside it; the next copy that
// holds the folder removes it at start-up, as it does the profile's, and keeps the log's spare.
TEST(RunLog, AKilledCopysStagingFilesAreGoneAtTheNextStart) {
    ScratchFolder folder;
    const HostOptions options = TestHostOptions(folder.Path());
    std::string log;
    {
        // The first host lives in an inner block so that it is gone, and has let go of the folder,
        // before the second one starts on it.
        GameHost host(options);
        UiDriver driver(host.Boot());
        driver.LoadScene(host.FirstScene());
        ASSERT_TRUE(RunLog::instanceRL);
        log = RunLog::instanceRL->filePath();
        for (int i = 0; i < 3; ++i) { // the third write has a generation to spare
            RunLog::instanceRL->Record(RunRecord{});
        }
    }
    ASSERT_TRUE(FileExists(SparePathFor(log)));
    const std::string leftover = log + ".tmp-killedcopy1";
    std::ofstream(leftover) << "half a log";
    GameHost host(options);
    UiDriver driver(host.Boot());
    // Checked before any scene is loaded, which shows that the clean-up belongs to start-up and
    // doesn't wait for the log to open. The three runs counted at the end show that the log itself
    // was left alone.
    EXPECT_FALSE(FileExists(leftover));
    driver.LoadScene(host.FirstScene());
    ASSERT_TRUE(RunLog::instanceRL);
    EXPECT_TRUE(FileExists(SparePathFor(log)));
    EXPECT_EQ(History().runs().size(), 3u);
}

TEST(RunLog, TheFileKeepsTheLatest500RunsAndTheTotalsOfAll) {
    std::string bytes;
    {
        // The first set of services is closed before the second opens, and just the bytes of the
        // log pass between them. Whatever the second one knows must therefore have come from the
        // file.
        ServicesFixture f;
        f.WriteSmallTables();
        f.Open();
        for (int i = 1; i <= 505; ++i) {
            RunRecord run;
            // The reach equals the number the run will get, so the loop below can check that the
            // two stay together. Of 505 runs the first 5 are dropped, so index 0 holds number 6.
            run.reach = i;
            run.turns = 2;
            RunLog::instanceRL->Record(std::move(run));
        }
        RunLog::instanceRL->AddGold(505, 300);
        bytes = *ReadFile(HistoryPath(f));
    }
    ServicesFixture g;
    g.WriteSmallTables();
    std::ofstream(HistoryPath(g), std::ios::binary) << bytes;
    g.Open();
    const auto& runs = History().runs();
    ASSERT_EQ(runs.size(), RunHistory::kMaxRuns);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].number, int(i) + 6);
        ASSERT_EQ(runs[i].reach, int(i) + 6);
    }
    EXPECT_EQ(runs.back().gold, 300);
    EXPECT_EQ(History().totals().runs, 505);
    EXPECT_EQ(History().totals().turns, 1010);
    // Numbering goes on from the last number given, 505, and not from the 500 runs in the list.
    EXPECT_EQ(RunLog::instanceRL->Record(RunRecord{}), 506);
}

// A log this game could have written but for its length: `runs` runs in the list (numbered from 1), totals
// of its own, and `padding` bytes of a member a newer build might add.
std::string LogOf(int runs, std::size_t padding = 0) {
    // The totals claim 123456 runs whatever the list holds. A test can then tell totals taken from
    // the file from totals counted anew.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= runs; ++i) {
        RunRecord run;
        run.number = i;
        run.reach = i % 40 + 1;
        list.push_back(EncodeRun(run));
    }
    // Keys and values are matched by position, so the two lists must stay the same length and in
    // the same order.
    const nlohmann::json file = {
        {"keys", {"version", "lastNumber", "totals", "runs", "notes"}},
        {"values",
         {"1", std::to_string(runs), R"({"runs":123456})", list.dump(), std::string(padding, 'x')}}};
    return file.dump();
}

// A list longer than the log keeps (a file of an older build, or one put together by hand) gives its newest
// runs, as many as the log keeps, and the totals as the file has them.
TEST(RunLog, AFileOfManyMoreRunsGivesTheNewestItKeeps) {
    ServicesFixture f;
    f.WriteSmallTables();
    std::ofstream(HistoryPath(f), std::ios::binary) << LogOf(1200);
    f.Open();
    const auto& runs = History().runs();
    ASSERT_EQ(runs.size(), RunHistory::kMaxRuns);
    // 1200 - 500 = 700 runs are passed over, so the list starts at 701.
    EXPECT_EQ(runs.front().number, 701);
    EXPECT_EQ(runs.back().number, 1200);
    EXPECT_EQ(History().totals().runs, 123456);
    EXPECT_EQ(RunLog::instanceRL->Record(RunRecord{}), 1201);
}

// One damaged log: the bytes are written as the whole file, and the name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct Damage {
    const char* what;
    std::string bytes;
};

// Runs the test below once for each damaged file listed further down.
class DamagedLog : public testing::TestWithParam<Damage> {};

TEST_P(DamagedLog, IsSetAsideWithOneLineAndAFreshOneBegins) {
    ServicesFixture f;
    f.WriteSmallTables();
    // The profile is good and carries a byte order mark. It must load its gold and keep its bytes,
    // since damage to the log is no reason to touch it.
    f.WriteSave("\xEF\xBB\xBF{\"keys\":[\"gold\",\"day\"],\"values\":[\"777\",\"22\"]}");
    const std::string profileBefore = f.ReadSave();
    std::ofstream(HistoryPath(f), std::ios::binary) << GetParam().bytes;
    f.Open();

    EXPECT_TRUE(History().runs().empty());
    EXPECT_EQ(History().totals().runs, 0);
    // Counts the log lines that mention the record. Exactly one is wanted: silence would hide the
    // loss, and several would repeat it.
    int lines = 0;
    for (const std::string& line : f.t.log.Lines()) {
        lines += line.find("記録") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(f.profile().gold, 777);
    EXPECT_EQ(f.ReadSave(), profileBefore);
    // The test doesn't know what follows "broken-" in the name, so it searches the folder for the
    // prefix.
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(f.t.folder)) {
        setAside = setAside || entry.path().filename().string().starts_with("save.history.json.broken-");
    }
    EXPECT_TRUE(setAside);

    // With the damaged file moved away, the next run starts a new log that holds just that run.
    RunLog::instanceRL->Record(RunRecord{});
    EXPECT_EQ(RunsInFile(HistoryPath(f)).size(), 1u);
}

// The damage sits at different depths. "NotJson" breaks the outer file, while in "RunsNotAList"
// the outer file reads and the text inside it lacks its closing bracket. The totals parse but are
// a list instead of an object, and the version is a word. A file of no bytes counts as damaged
// too.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedLog,
    testing::Values(Damage{"NotJson", "{\"keys\":[\"runs\""}, Damage{"Empty", ""},
                    Damage{"RunsNotAList", "{\"keys\":[\"runs\"],\"values\":[\"[{\\\"reach\\\":3}\"]}"},
                    Damage{"TotalsNotAnObject", "{\"keys\":[\"totals\"],\"values\":[\"[]\"]}"},
                    Damage{"VersionNotANumber", "{\"keys\":[\"version\"],\"values\":[\"two\"]}"},
                    // Far larger than anything the game writes, though it reads: never read at all.
                    Damage{"FarTooLarge", LogOf(500, std::size_t(RunLog::kLargestFile))}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.what; });

// Where the profile may not be saved (another copy of the game holds the folder), the log is not written or
// moved either: the other copy's file stays exactly as it was.
TEST(RunLog, WhileTheProfileMayNotBeSavedTheLogIsLeftAsItIs) {
    // One file is unreadable and the other is a good, empty log. The first must not be set aside
    // and the second must not be written over.
    for (const std::string& bytes :
         {std::string("not a log"), std::string(R"({"keys":["runs"],"values":["[]"]})")}) {
        ServicesFixture f;
        f.WriteSmallTables();
        std::ofstream(HistoryPath(f), std::ios::binary) << bytes;
        // Saving is blocked before Open, because opening is when a damaged log would be moved.
        f.t.store->BlockSaving("another copy of the game is using the data folder");
        f.Open();
        RunLog::instanceRL->Record(RunRecord{});
        EXPECT_EQ(History().runs().size(), 1u); // shown this session all the same
        EXPECT_EQ(ReadFile(HistoryPath(f)), bytes);
        for (const auto& entry : std::filesystem::directory_iterator(f.t.folder)) {
            EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos);
        }
    }
}

TEST(RunLog, ALogOfANewerBuildIsReadAsFarAsItIsUnderstood) {
    ServicesFixture f;
    f.WriteSmallTables();
    // The 42 is not a run and is skipped, while the run beside it is kept with its unknown ending
    // and mood.
    const std::string runs =
        R"([{"number":4,"date":"2026-12-20","ending":"abandoned","reach":9,"mood":"calm"},42])";
    const std::string totals = R"({"runs":7,"clears":2,"damage":123456789012,"streak":3})";
    nlohmann::json file = {{"keys", {"version", "totals", "runs", "lastNumber", "future"}},
                           {"values", {"9", totals, runs, "4", "x"}}};
    std::ofstream(HistoryPath(f), std::ios::binary) << file.dump();
    f.Open();

    ASSERT_EQ(History().runs().size(), 1u);
    EXPECT_EQ(History().runs()[0].ending, RunEnding::Other);
    EXPECT_EQ(History().runs()[0].reach, 9);
    EXPECT_EQ(History().totals().runs, 7);
    EXPECT_EQ(History().totals().damage, 123456789012);
    EXPECT_FALSE(f.t.log.Contains("壊れた"));

    // The file's lastNumber is 4, so the next run gets 5. Recording also rewrites the file, which
    // the checks below need to see what survives.
    EXPECT_EQ(RunLog::instanceRL->Record(RunRecord{}), 5);
    const auto saved = RunsInFile(HistoryPath(f));
    ASSERT_EQ(saved.size(), 2u);
    // Encoding the run again brings back the ending's original text, which the enum alone would
    // show as Other.
    EXPECT_EQ(EncodeRun(saved[0])["ending"], "abandoned");
    EXPECT_EQ(EncodeRun(saved[0])["mood"], "calm");
    Log log;
    const auto entries = SaveStore::ReadPairs(HistoryPath(f), log);
    ASSERT_TRUE(entries);
    // A top-level key the game doesn't know must come through the rewrite with its value
    // unchanged.
    EXPECT_NE(std::find(entries->begin(), entries->end(), SaveStore::Entry{"future", "x"}), entries->end());
}

} // namespace
} // namespace zt::test
