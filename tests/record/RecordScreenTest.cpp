/*
 * Drives the record screen by scene paths, clicking as a player would and reading back texts,
 * child counts and colours. Tests that need runs put them into RunLog::instanceRL before opening
 * the Record scene, so totals, charts and list can be checked against known figures. Log makes its
 * runs in a repeating pattern of three, from which the expected numbers follow. The last test goes
 * without the fixture: it writes a save file, boots a GameHost on that folder and follows one run
 * to its detail panel.
 */
#include "record/RecordScreen.h"

#include "app/GameHost.h"
#include "collection/MenuFixture.h"
#include "platform/Polyline.h"
#include "platform/ScratchFolder.h"
#include "platform/ScrollRect.h"
#include "platform/headless/UiDriver.h"
#include "record/RecordCharts.h"
#include "record/RecordManager.h"
#include "record/RunLog.h"
#include "support/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

const std::string kScreen = "Canvas/RecordManager/";
const std::string kDetail = "Canvas/RunDetailPanel/Box/";

class RecordScreen : public testing::Test {
protected:
    // Registered before a test body runs, since the scene is loaded by this name.
    RecordScreen() { m.f.t.scenes.Register("Record", BuildRecordScene); }

    // Runs as a player would have ended them, one day after another from 2026-12-01.
    void Log(int count) {
        // Three runs a day: i % 3 of 0 is a failed normal run at 19:10, 1 a cleared normal run at
        // 19:30, 2 a failed ranking run at 19:50. A failed reach is 5 to 34, and 34 falls on
        // ranking runs such as i = 29. The expected numbers in the tests hang on this pattern.
        for (int i = 0; i < count; ++i) {
            // Both clock calls come before Record, because the run itself is given no date or
            // time. The day moves on through SetDate alone; the timestamp text keeps its 20261201
            // and changes only the time.
            m.f.t.clock.SetDate(AddDays({2026, 12, 1}, i / 3));
            m.f.t.clock.SetTimestampText("20261201-19" + std::to_string(10 + i % 3 * 20) + "00");
            RunRecord run;
            run.dungeon = i % 3 == 2 ? 1 : 0;
            run.ending = i % 3 == 1 ? RunEnding::Cleared : RunEnding::Failed;
            run.reach = run.ending == RunEnding::Cleared ? 41 : 5 + i % 30;
            run.turns = 50;
            run.totalDamage = 520000;
            // The optional is spelled out because a plain float and nullopt have no common type
            // for the conditional.
            run.score = run.ending == RunEnding::Cleared ? std::optional<float>(2.8f) : std::nullopt;
            run.deck = {{0, 2}, {1, 3}};
            run.rewards = {2, 3, 4};
            run.plays = {{1, 2}};
            RunLog::instanceRL->Record(std::move(run));
        }
    }

    MenuFixture m;
};

TEST_F(RecordScreen, OpensFromDungeonSelectWithTheTotalsAndBothCharts) {
    Log(40);
    m.Open("Dungeon");
    m.driver().Click("Canvas/DungeonManager/RecordButton");
    m.driver().Frame();
    ASSERT_EQ(m.world().activeSceneName(), "Record");
    // Forty runs are i = 0 to 39: thirteen have i % 3 == 1 and are cleared, the last falls on day
    // 39 / 3 = 13 counted from 0, so 14 days, and 40 times 50 turns is 2000.
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/Runs/Value"), "40回");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/Clears/Value"), "13回");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/BestScore/Value"), "2.8");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/Days/Value"), "14日");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/Turns/Value"), "2000");

    const GameObject& bars = m.driver().Require(kScreen + "Summary/RunsChart/Plot/Bars");
    ASSERT_EQ(bars.childCount(), RecordManager::kChartRuns);
    // Several cleared runs tie at wave 41 among these bars, so a star for every tie would push the
    // count above two.
    int stars = 0;
    for (const auto& bar : bars.children()) {
        stars += bar->Find("Best") != nullptr ? 1 : 0;
    }
    EXPECT_EQ(stars, 2); // the best of each dungeon
    EXPECT_EQ(m.driver().Require(kScreen + "Summary/RunsChart/Plot/Bars/0").GetComponent<Image>()->color(),
              DungeonColor(0)); // the eleventh run, in the normal dungeon
    const GameObject& weeks = m.driver().Require(kScreen + "Summary/WeeksChart/Plot");
    EXPECT_NE(weeks.Find("Normal/0")->GetComponent<Polyline>(), nullptr);
    EXPECT_NE(weeks.Find("Ranking/0")->GetComponent<Polyline>(), nullptr);
    // 1 December 2026 is a Tuesday, and the first column carries the Monday that begins its week.
    EXPECT_EQ(m.Text(kScreen + "Summary/WeeksChart/Plot/Columns/0"), "11/30");
    // Each run plays card 1 twice, so 40 runs give 80. All runs take the same three reward cards,
    // hence three entries.
    EXPECT_EQ(m.Text(kScreen + "Summary/TopCards/Played/Card1/Count"), "80回");
    EXPECT_EQ(m.driver().Require(kScreen + "Summary/TopCards/Taken").childCount(), 3u);
}

// The day's challenge stands apart: its own colour in the chart and the list, a filter of its own, and its
// floors in no ranking record. A filter pages through its own runs only.
TEST_F(RecordScreen, TheDaysChallengeHasItsOwnColourAndFilter) {
    Log(120); // 80 normal runs and 40 ranking ones
    for (int i = 0; i < 3; ++i) {
        RunRecord run;
        // The dungeon is 1, as for a ranking run, so only the daily date sets these apart. If they
        // counted as ranking runs, the deepest floor would be 502 instead of Log's 34.
        run.dungeon = 1;
        run.reach = 500 + i;
        run.daily = AddDays({2026, 12, 20}, i);
        RunLog::instanceRL->Record(std::move(run));
    }
    m.Open("Record");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/DeepestFloor/Value"), "34F");
    // Bar 29 is the newest run: the chart goes from oldest to newest, the list the other way.
    EXPECT_EQ(m.driver().Require(kScreen + "Summary/RunsChart/Plot/Bars/29").GetComponent<Image>()->color(),
              DungeonColor(2));
    m.driver().Click(kScreen + "TitlePanel/ListTab");
    m.driver().Click(kScreen + "ListFilters/Filter3");
    const GameObject& list = m.driver().Require(kScreen + "List/RunList");
    ASSERT_EQ(list.childCount(), 3u);
    EXPECT_EQ(list.child(0)->name(), "Run123");
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run123/Dungeon/Text"), "今日の挑戦");
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run123/Reach"), "502F");
    EXPECT_EQ(m.driver().Require(kScreen + "List/RunList/Run123/Dungeon").GetComponent<Image>()->color(),
              DungeonColor(2));

    m.driver().Click(kScreen + "ListFilters/Filter1");
    // The extra child is MoreRow, below a page of 50. One click brings the remaining 30 normal
    // runs and MoreRow goes, leaving exactly 80.
    ASSERT_EQ(list.childCount(), RecordManager::kPageRows + 1);
    m.driver().Click(kScreen + "List/RunList/MoreRow");
    ASSERT_EQ(list.childCount(), 80u); // every normal run, and no more to ask for
    for (const auto& row : list.children()) {
        EXPECT_EQ(m.Text(kScreen + "List/RunList/" + row->name() + "/Dungeon/Text"), "通常");
    }
    // Changing the filter starts again at one page; the second page opened under Filter1 is not
    // carried over.
    m.driver().Click(kScreen + "ListFilters/Filter0");
    EXPECT_EQ(list.childCount(), RecordManager::kPageRows + 1);
    EXPECT_EQ(list.child(0)->name(), "Run123");
}

TEST_F(RecordScreen, TheListRunsNewestFirstAPageAtATimeAndARowOpensItsDetail) {
    Log(120);
    m.Open("Record");
    m.driver().Click(kScreen + "TitlePanel/ListTab");
    EXPECT_FALSE(m.Visible(kScreen + "Summary"));
    const GameObject& list = m.driver().Require(kScreen + "List/RunList");
    ASSERT_EQ(list.childCount(), RecordManager::kPageRows + 1);
    EXPECT_EQ(list.child(0)->name(), "Run120");
    // Run 120 is i = 119: 119 / 3 = 39 days after 1 December is 9 January, 119 % 3 = 2 gives
    // 19:50, and its reach is 5 + 119 % 30 = 34.
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run120/Date"), "1/9 19:50");
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run120/Dungeon/Text"), "ランキング");
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run119/Result"), "踏破");
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run119/Reach"), "ウェーブ 41");
    EXPECT_EQ(m.Text(kScreen + "List/RunList/Run120/Reach"), "34F");

    auto* scroll = m.driver().Require(kScreen + "List").GetComponent<ScrollRect>();
    // MoreRow sits at the bottom of the list, so it is scrolled to the end and given a frame
    // before the click; position 0 later brings Run119, near the top, back.
    scroll->SetNormalizedPosition(1);
    m.driver().Frame();
    m.driver().Click(kScreen + "List/RunList/MoreRow");
    m.driver().Frame();
    EXPECT_EQ(m.driver().Require("Canvas/RecordManager").GetComponent<RecordManager>()->rowsShown(), 100u);
    scroll->SetNormalizedPosition(0);
    m.driver().Frame();

    m.driver().Click(kScreen + "List/RunList/Run119");
    ASSERT_TRUE(m.Visible("Canvas/RunDetailPanel"));
    EXPECT_EQ(m.Text(kDetail + "LeadText"), "通常ダンジョン  踏破  ウェーブ 41");
    EXPECT_EQ(m.Text(kDetail + "ScoreText"), "2.8");
    EXPECT_EQ(m.Text(kDetail + "ターン数"), "50ターン");
    EXPECT_EQ(m.driver().Require(kDetail + "ターン数Mark").GetComponent<Image>()->picture(), "Rating/2");
    EXPECT_EQ(m.driver().Require(kDetail + "総ダメージMark").GetComponent<Image>()->picture(), "Rating/3");
    const GameObject& deck = m.driver().Require(kDetail + "DeckArea");
    ASSERT_EQ(deck.childCount(), 2u);
    // The deck entry {1, 3} shows as level 3, so the second number of a pair is the level.
    EXPECT_EQ(m.Text(kDetail + "DeckArea/1/Image/Text"), "Lv 3");
    EXPECT_EQ(m.driver().Require(kDetail + "RewardView/RewardArea").childCount(), 3u);
    EXPECT_EQ(m.Text(kDetail + "RewardCaption"), "報酬カード 3枚");

    m.driver().Click(kDetail + "CloseButton");
    m.driver().Click(kScreen + "List/RunList/Run120");
    EXPECT_EQ(m.Text(kDetail + "ScoreText"), "—"); // not rated
    EXPECT_FALSE(m.driver().Require(kDetail + "ScoreImage").activeSelf());
    // Both runs have a deck of two, so cards left from Run119 would make four. The count is taken
    // after a frame.
    m.driver().Frame();
    EXPECT_EQ(m.driver().Require(kDetail + "DeckArea").childCount(), 2u); // the last run's cards went
    // With the panel open, back closes only the panel and stays in the scene; without one it
    // leaves for the dungeon screen.
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible("Canvas/RunDetailPanel"));
    EXPECT_EQ(m.world().activeSceneName(), "Record");
}

TEST_F(RecordScreen, WithoutRunsItSaysSoAndDrawsEmptyCharts) {
    m.Open("Record");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/Runs/Value"), "0回");
    // A count of nothing is 0, but a best score or deepest floor has no value yet and shows a
    // dash.
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/BestScore/Value"), "—");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/DeepestFloor/Value"), "—");
    EXPECT_EQ(m.driver().Require(kScreen + "Summary/RunsChart/Plot/Bars").childCount(), 0u);
    m.driver().Click(kScreen + "TitlePanel/ListTab");
    EXPECT_TRUE(m.Visible(kScreen + "List/EmptyText"));
    m.driver().Click(kScreen + "TitlePanel/BackButton");
    m.driver().Frame();
    EXPECT_EQ(m.world().activeSceneName(), "Dungeon");
    m.Open("Record");
    m.driver().Frame();
    EXPECT_TRUE(m.PressBack()); // the back key leaves the same way
    EXPECT_EQ(m.world().activeSceneName(), "Dungeon");
}

// Runs of the normal dungeon only: no ranking floor was ever reached, which is not floor 0.
TEST_F(RecordScreen, TheDeepestFloorIsADashUntilARankingRun) {
    // The dungeon is left at its default, which counts as the normal one, so a reach of 12 must
    // not appear as a floor.
    RunRecord normal;
    normal.reach = 12;
    RunLog::instanceRL->Record(normal);
    m.Open("Record");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/DeepestFloor/Value"), "—");
    RunRecord ranking;
    ranking.dungeon = 1;
    ranking.reach = 1;
    RunLog::instanceRL->Record(ranking);
    // Opened again so that the screen is built with the ranking run in the log.
    m.Open("Record");
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/DeepestFloor/Value"), "1F");
}

// A reach no run gets to (a hostile file's) still draws a chart of a few guide lines, at once.
TEST_F(RecordScreen, AnyReachGivesAChartOfAFewGuideLines) {
    RunRecord run;
    // The largest 32-bit int: adding to it would overflow, and guide lines at a fixed spacing
    // would run into huge numbers. At most seven lines with their values are allowed.
    run.reach = 2147483647;
    run.dungeon = 1;
    RunLog::instanceRL->Record(run);
    m.Open("Record");
    const GameObject& guides = m.driver().Require(kScreen + "Summary/RunsChart/Plot/Guides");
    EXPECT_LE(guides.childCount(), 14u); // a line and a value each
    EXPECT_EQ(m.Text(kScreen + "Summary/Totals/DeepestFloor/Value"), "2147483647F");
}

// Clear times in a run log beyond what any battle lasts (a hostile or damaged file) show as the longest time
// the screen shows, never as numbers that wrapped; the whole game, from the file on disk.
TEST(RecordScreenFromFile, AHugeClearTimeShowsAsTheLongestTime) {
    struct Case {
        const char* clearTime;
        const char* shown;
    };
    // Too large stops at 9999:59, negative at 00:00, and seconds that are no number count as 0.
    // Fractions are cut, not rounded: 12.9 and 59.9999 give 12:59, where rounding the seconds
    // would reach 60.
    const Case cases[] = {
        {R"({"minute":2147483647,"seconds":1e300})", "9999:59"},
        {R"({"minute":-5,"seconds":-1e300})", "00:00"},
        {R"({"minute":12,"seconds":"x"})", "12:00"},
        {R"({"minute":12.9,"seconds":59.9999})", "12:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearTime);
        // Declared before the host, so it outlives the host that works in it.
        ScratchFolder folder;
        const std::string runs =
            std::string(R"([{"number":1,"date":"2026-12-20","time":"10:00","dungeon":0,)") +
            R"("ending":"cleared","reach":41,"score":3.2,"clearTime":)" + c.clearTime + "}]";
        // Keys and values are parallel arrays, and each value is a string: the runs are JSON text
        // inside the JSON, with their quotes escaped by dump.
        const nlohmann::json file = {{"keys", {"version", "lastNumber", "runs"}},
                                     {"values", {"1", "1", runs}}};
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the host boots and reads it.
        std::ofstream(folder / "DefaultCompany.Zartuga.history.json", std::ios::binary) << file.dump();
        GameHost host(TestHostOptions(folder.Path()));
        UiDriver driver(host.Boot());
        driver.LoadScene(host.FirstScene());
        driver.LoadScene("Record");
        driver.Wait(1);
        driver.Click(kScreen + "TitlePanel/ListTab");
        driver.Click(kScreen + "List/RunList/Run1");
        EXPECT_EQ(driver.TextOf(kDetail + "ClearTimeText"), c.shown);
    }
}

} // namespace
} // namespace zt::test
