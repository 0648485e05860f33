/*
 * Checks the run history in memory, its JSON form and the scale of its chart, using hand-made runs
 * without a game or a disk. Append numbers a run, adds it to the lifetime totals and lets the
 * oldest run go once the list is full, so after 500 runs the totals know more than the list.
 * Encoding and decoding must return a good run unchanged, and one bad or unknown member must not
 * cost the rest of the run. Dungeon 0 is measured in waves and charted as normal, dungeon 1 in
 * floors and charted as ranking.
 */
#include "record/RunHistory.h"

#include "record/HistoryCodec.h"
#include "record/RecordCharts.h"

#include <climits>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Turns and damage are the same for each run, so an expected sum is the number of runs times 10 or
// 1000. The number is left unset because Append gives it.
RunRecord MakeRun(LocalDate date, int dungeon, int reach, RunEnding ending = RunEnding::Failed) {
    RunRecord run;
    run.date = date;
    run.dungeon = dungeon;
    run.reach = reach;
    run.ending = ending;
    run.turns = 10;
    run.totalDamage = 1000;
    return run;
}

TEST(RunHistory, KeepsTheLatest500RunsWhileTheTotalsCountEveryOne) {
    RunHistory h;
    for (int i = 0; i < 520; ++i) {
        // i / 3 puts three runs on each date. The last i is 519, which falls 173 days after the
        // first date and so makes 174 days. The reach cycles through 1 to 41.
        RunRecord run = MakeRun(AddDays({2026, 1, 1}, i / 3), 0, i % 41 + 1);
        run.rewards = {i % 7};
        h.Append(std::move(run));
    }
    ASSERT_EQ(h.runs().size(), RunHistory::kMaxRuns);
    // 520 - 500 = 20 runs have been dropped, so number 21 leads. A run keeps its number when older
    // ones leave.
    EXPECT_EQ(h.runs().front().number, 21);
    EXPECT_EQ(h.runs().back().number, 520);
    EXPECT_EQ(h.totals().runs, 520);
    EXPECT_EQ(h.totals().turns, 5200);
    EXPECT_EQ(h.totals().damage, 520000);
    EXPECT_EQ(h.totals().daysPlayed, 174); // 520 runs at three a day
    EXPECT_EQ(h.totals().deepestWave, 41);
    // Each run took one reward, so the counts must add up to 520, including those of the 20 runs
    // no longer listed.
    int taken = 0;
    for (const auto& [id, count] : h.totals().taken) {
        taken += count;
    }
    EXPECT_EQ(taken, 520);
    EXPECT_EQ(h.Find(20), nullptr);
    EXPECT_FALSE(h.AddGold(20, 100)); // dropped: its gold has nowhere to go
    EXPECT_TRUE(h.AddGold(520, 100));
    EXPECT_EQ(h.Find(520)->gold, 100);
}

TEST(RunHistory, TotalsTakeTheBestOfEachDungeonAndEveryPlay) {
    RunHistory h;
    RunRecord clear = MakeRun({2026, 12, 1}, 0, 41, RunEnding::Cleared);
    clear.score = 3.4f;
    clear.plays = {{3, 5}, {7, 1}};
    h.Append(clear);
    RunRecord worse = clear;
    worse.score = 2.2f;
    // The same clear with a lower score: it raises the clears to 2 and must leave the best score
    // at 3.4.
    h.Append(worse);
    RunRecord ranking = MakeRun({2026, 12, 1}, 1, 57);
    ranking.plays = {{3, 2}};
    h.Append(ranking);
    h.Append(MakeRun({2026, 12, 2}, 1, 30, RunEnding::Retired));
    const RunTotals& t = h.totals();
    EXPECT_EQ(t.runs, 4);
    EXPECT_EQ(t.clears, 2);
    EXPECT_FLOAT_EQ(t.bestScore, 3.4f);
    EXPECT_EQ(t.deepestFloor, 57);
    EXPECT_EQ(t.deepestWave, 41);
    EXPECT_EQ(t.daysPlayed, 2);
    // Card 3 was played 5 times in each of the two clears and twice in the ranking run: 5 + 5 + 2
    // = 12. Five top cards are asked for below, but two were played, so two come back.
    EXPECT_EQ(t.plays.at(3), 12);
    const auto top = TopCounts(t.plays, 5);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], (std::pair<int, int>{3, 12}));
}

TEST(RunHistory, WeeksRunFromMondayAndAWeekWithoutRunsReadsZero) {
    EXPECT_EQ(WeekStart({2026, 12, 20}), (LocalDate{2026, 12, 14})); // a Sunday
    EXPECT_EQ(WeekStart({2026, 12, 21}), (LocalDate{2026, 12, 21})); // a Monday
    EXPECT_EQ(WeekStart({2027, 1, 1}), (LocalDate{2026, 12, 28}));   // across the year
    RunHistory h;
    EXPECT_TRUE(h.Weekly(8).empty());
    h.Append(MakeRun({2026, 12, 1}, 0, 12));
    h.Append(MakeRun({2026, 12, 3}, 0, 25));
    h.Append(MakeRun({2026, 12, 3}, 1, 40));
    h.Append(MakeRun({2026, 12, 20}, 0, 8));
    // The weeks start on 30 November, 7 December and 14 December. A week holds its best reach, not
    // a sum: 12 and 25 give 25. The middle week has no runs but keeps its place with zeros.
    const auto weeks = h.Weekly(8);
    ASSERT_EQ(weeks.size(), 3u); // nothing before the first run's week
    EXPECT_EQ(weeks[0].monday, (LocalDate{2026, 11, 30}));
    EXPECT_EQ(weeks[0].normal, 25);
    EXPECT_EQ(weeks[0].ranking, 40);
    EXPECT_EQ(weeks[1].normal, 0);
    EXPECT_EQ(weeks[2].normal, 8);
    EXPECT_EQ(h.Weekly(2).size(), 2u);
}

TEST(HistoryCodec, ARunReadsBackAsItWasWritten) {
    RunRecord run = MakeRun({2026, 12, 22}, 0, 41, RunEnding::Cleared);
    run.number = 17;
    run.hour = 19;
    run.minute = 5;
    run.turnDamage = 30001;
    run.maxChain = 21;
    run.maxCombo = 16;
    run.score = 3.4f;
    run.clearTime = ClearTime{7, 5.9f};
    run.deck = {{0, 3}, {12, 1}};
    run.rewards = {3, 12, 3};
    run.gold = 45000;
    const auto back = DecodeRun(EncodeRun(run));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number, 17);
    EXPECT_EQ(back->date, run.date);
    EXPECT_EQ(back->hour, 19);
    EXPECT_EQ(back->minute, 5);
    EXPECT_EQ(back->ending, RunEnding::Cleared);
    EXPECT_EQ(back->reach, 41);
    EXPECT_EQ(back->turnDamage, 30001);
    EXPECT_EQ(back->score, run.score);
    EXPECT_EQ(back->clearTime, run.clearTime);
    EXPECT_EQ(back->deck, run.deck);
    EXPECT_EQ(back->rewards, run.rewards);
    EXPECT_EQ(back->gold, 45000);
    // Widened to double, 3.4f would print as 3.4000000953674316. The file must hold the short
    // decimal, and that must still read back as exactly the same float.
    EXPECT_EQ(EncodeRun(run)["score"].dump(), "3.4");
}

// A log from before the day's challenge has no "daily": its runs read as the dungeons' own. A daily run
// keeps its day, counts as a run of the day, and leaves the ranking dungeon's records alone.
TEST(HistoryCodec, TheDayOfADailyRunReadsBackAndOldRunsHaveNone) {
    RunRecord run = MakeRun({2027, 1, 5}, 1, 33);
    run.daily = LocalDate{2027, 1, 4};
    const auto back = DecodeRun(EncodeRun(run));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->daily, run.daily);
    EXPECT_FALSE(back->extra.is_object()) << "a member of its own, not a newer build's";
    nlohmann::json old = EncodeRun(MakeRun({2026, 12, 1}, 1, 20));
    old.erase("daily");
    EXPECT_FALSE(DecodeRun(old)->daily);
    // There is no month 13, so the day reads as absent while the run itself still decodes.
    old["daily"] = "2027-13-01";
    EXPECT_FALSE(DecodeRun(old)->daily);

    RunHistory h;
    h.Append(*back);
    h.Append(MakeRun({2027, 1, 5}, 1, 12));
    EXPECT_EQ(h.totals().runs, 2);
    // The daily run reached floor 33 and the other one 12. Both count as runs, but the records and
    // the weekly chart take 12.
    EXPECT_EQ(h.totals().deepestFloor, 12);
    EXPECT_EQ(h.Weekly(1).front().ranking, 12);
}

TEST(HistoryCodec, MembersOfTheWrongTypeReadAsAbsentAndUnknownOnesSurvive) {
    // Each member fails in its own way: a wrong type or an impossible date or time falls back to
    // the default, 1e30 is held at the top of int, and 2.9 is cut to 2. A malformed deck or reward
    // entry is left out without losing its neighbours.
    const auto run = DecodeRun(nlohmann::json::parse(
        R"({"number":"x","date":"2026-02-30","time":"25:00","reach":1e30,"turns":-3,"deck":[[1],[2,"a"],[4,2]],)"
        R"("rewards":[1,"b",2.9],"ending":"abandoned","mood":{"happy":true}})"));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->number, 0);
    EXPECT_EQ(run->date, LocalDate{});
    EXPECT_EQ(run->hour, 0);
    EXPECT_EQ(run->reach, 2147483647);
    EXPECT_EQ(run->turns, -3);
    EXPECT_EQ(run->deck, (std::vector<DeckSlot>{{4, 2}}));
    EXPECT_EQ(run->rewards, (std::vector<int>{1, 2}));
    // The enum has no value for this ending, so the run must carry the original text for encoding
    // to write it back.
    EXPECT_EQ(run->ending, RunEnding::Other);
    const auto again = EncodeRun(*run);
    EXPECT_EQ(again["ending"], "abandoned");
    EXPECT_EQ(again["mood"]["happy"], true);
    EXPECT_FALSE(DecodeRun(nlohmann::json::parse("[1,2]")));
    EXPECT_FALSE(DecodeRun(nlohmann::json::parse("42")));
}

// Totals and numbers read from a hostile file may stand at the top of int: adding a run leaves them there.
TEST(RunHistory, CountsAtTheTopOfIntStayThere) {
    RunHistory h;
    RunTotals totals;
    totals.runs = INT_MAX;
    totals.turns = INT64_MAX - 5;
    totals.plays[3] = INT_MAX;
    h.Restore(totals, {}, INT_MAX);
    RunRecord run = MakeRun({2026, 12, 1}, 0, 3);
    run.plays = {{3, 7}};
    // There is no number after INT_MAX, so the run shares it. The 10 turns do not fit above
    // INT64_MAX - 5 either, and that total stays as it was instead of wrapping round.
    EXPECT_EQ(h.Append(run).number, INT_MAX);
    EXPECT_EQ(h.totals().runs, INT_MAX);
    EXPECT_EQ(h.totals().turns, INT64_MAX - 5);
    EXPECT_EQ(h.totals().plays.at(3), INT_MAX);
}

TEST(RecordCharts, TheAxisKeepsToAFewGuideLinesWhateverTheReach) {
    struct Case {
        int highest;
        int top;
        int step;
    };
    // The top is the highest reach rounded up to a whole step: 51 goes to 60 by 20, 104 to 150 by
    // 50, and 50 stays. Zero and negative reaches still get an axis of 10, so the division below
    // is never by zero. For INT_MAX the top stops at 1'000'000'000, below the reach itself.
    const Case cases[] = {
        {0, 10, 10},  {-5, 10, 10},   {41, 50, 10},      {50, 50, 10},
        {51, 60, 20}, {104, 150, 50}, {2500, 2500, 500}, {INT_MAX, 1'000'000'000, 200'000'000}};
    for (const Case& c : cases) {
        const ChartAxis axis = AxisFor(c.highest);
        EXPECT_EQ(axis.top, c.top) << c.highest;
        EXPECT_EQ(axis.step, c.step) << c.highest;
        EXPECT_LE(axis.top / axis.step, 6) << c.highest;
    }
}

} // namespace
} // namespace zt::test
