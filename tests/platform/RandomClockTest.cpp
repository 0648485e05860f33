/*
 * Pins down the random generator and the calendar code, which both have to give the same results
 * on every machine. The random tests build a generator from a fixed seed, so a failure repeats on
 * each run, and compare it with recorded outputs, with a second generator or with the standard
 * library's engine. The date tests drive a fake clock through parameter tables and compare dates
 * mostly as text. Only the system clock test depends on real time, so it checks the shape of its
 * result and its agreement with a second reading.
 */
#include "platform/Clock.h"
#include "platform/Random.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <locale>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zt {
namespace {

// Takes the generator by reference, so each call moves it on: a second call on the same object
// returns the following values, not the same ones.
std::vector<std::uint64_t> Draws(Random& random, int count) {
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.Next());
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random a(123);
    Random b(123);
    EXPECT_EQ(Draws(a, 100), Draws(b, 100));

    Random c(124);
    Random d(123);
    EXPECT_NE(Draws(c, 5), Draws(d, 5));

    // d has already given five values above, so this also shows that seeding rewinds a used
    // generator and not just a new one.
    d.Seed(123);
    Random fresh(123);
    EXPECT_EQ(Draws(d, 100), Draws(fresh, 100));
}

// Saved runs and shared seeds replay only while these stay the same on every machine.
TEST(RandomTest, GoldenValues) {
    Random standard(5489); // the C++ standard fixes the 10000th output of this engine and seed
    for (int i = 0; i < 9999; ++i) {
        standard.Next();
    }
    EXPECT_EQ(standard.Next(), 9981545732273789042u);

    Random next(42);
    EXPECT_EQ(Draws(next, 3), (std::vector<std::uint64_t>{13930160852258120406u, 11788048577503494824u,
                                                          13874630024467741450u}));

    // The percentages follow from the raw draws of the same seed: the first three, 6, 24 and 50,
    // are the draws above modulo 100 (...406, ...824, ...450).
    Random range(42);
    std::vector<int> percent;
    for (int i = 0; i < 8; ++i) {
        percent.push_back(range.Range(0, 100));
    }
    EXPECT_EQ(percent, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));

    // The numerators are the top 24 bits of the first two raw draws, that is, each draw shifted
    // right by 40. The divisor is 2^24 and a float holds 24 significant bits, so the quotients are
    // exact and can be compared with EXPECT_EQ.
    Random value(42);
    EXPECT_EQ(value.Value(), 12669407.0f / 16777216.0f);
    EXPECT_EQ(value.Value(), 10721167.0f / 16777216.0f);
}

class RandomRangeTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RandomRangeTest, CoversExactlyTheHalfOpenRange) {
    const auto [low, high] = GetParam();
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(low, high);
        ASSERT_GE(value, low);
        ASSERT_LT(value, high);
        seen.insert(value);
    }
    // The bounds asserted in the loop keep strays out of the set, so a matching size means that
    // every value of the range came up. The widest range in the table, 10 to 62, has 52 values,
    // about 38 draws for each. high - low must fit an int, which is why the full int range has a
    // test of its own.
    EXPECT_EQ(seen.size(), std::size_t(high - low));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(std::pair{0, 1}, std::pair{0, 2}, std::pair{0, 6},
                                           std::pair{-3, 4}, std::pair{10, 62},
                                           std::pair{INT_MAX - 3, INT_MAX}));

TEST(RandomTest, TheStateTextContinuesTheSameSequenceAndRefusesWhatIsNoState) {
    Random a(42);
    // One draw first, so the saved state lies inside the sequence and differs from that of a newly
    // seeded generator.
    a.Range(0, 100);
    const std::string state = a.State();
    Random b(7);
    ASSERT_TRUE(b.SetState(state));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.Range(2, 15), b.Range(2, 15));
    }
    std::string zeros;
    for (int i = 0; i < 312; ++i) {
        zeros += "0 ";
    }
    const std::string truncated = state.substr(0, state.size() / 2);
    // The text is 312 state words and one more number, so half of it has too few numbers and " 1"
    // adds one too many. Words that are all zero would make this kind of engine return zero for
    // ever. A leading minus needs its own case because stream extraction into an unsigned type
    // wraps a negative number instead of failing.
    for (const std::string& bad : {std::string(), std::string("12 x"), truncated, zeros + "0", state + " 1",
                                   zeros + "999", std::string("-") + state}) {
        Random c(3);
        const std::uint64_t before = Random(3).Next();
        EXPECT_FALSE(c.SetState(bad)) << bad.substr(0, 40);
        EXPECT_EQ(c.Next(), before); // left as it was
    }
}

// The engine is our own so that its state text is the same in every build; its outputs must stay the
// standard engine's, and its text the one suspended runs already hold.
TEST(RandomTest, TheEngineIsTheStandardsMersenneTwisterWithTheDesktopsStateText) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{5}, ~std::uint64_t{0}}) {
        MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        // 1000 draws use up the 312 words three times and stop 64 into the next block, so both the
        // refill and a position in mid-block show in the text compared below.
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(ours(), standard()) << "seed " << seed << " draw " << i;
        }
        std::ostringstream text;
        // A global locale with digit grouping would otherwise put separators into the numbers.
        text.imbue(std::locale::classic());
        text << standard;
        EXPECT_EQ(ours.Text(), text.str()) << "seed " << seed;
    }
    MersenneTwister64 fresh(5489);
    std::uint64_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        last = fresh();
    }
    EXPECT_EQ(last, 9981545732273789042ULL); // the standard's own check of the engine
}

TEST(RandomTest, WidestRangeStaysInBounds) {
    Random random(9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which does not fit an int, so a width computed in int would
        // overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// An upper bound equal to or below the lower one is no error: the lower bound comes back.
TEST(RandomTest, EmptyRangeGivesItsMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -2), 5);
}

TEST(RandomTest, ValueIsInUnitIntervalAndSpreadOverIt) {
    Random random(11);
    // Both start at the opposite end of the interval, so the first draw replaces them.
    float low = 1.0f;
    float high = 0.0f;
    double sum = 0.0;
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        sum += value;
    }
    // About 100 of the 10000 draws should fall below 0.01 and as many above 0.99. The mean of that
    // many uniform draws strays by about 0.003, so 0.02 leaves ample room, and the fixed seed
    // keeps the outcome the same.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_NEAR(sum / count, 0.5, 0.02);
}

struct AdvanceCase {
    LocalDate start;
    int days;
    LocalDate expected;
    // GoogleTest finds this by argument-dependent lookup and uses it to name the case in its
    // messages; without it the struct would be shown as raw bytes.
    friend void PrintTo(const AdvanceCase& c, std::ostream* os) {
        *os << FormatDate(c.start) << " + " << c.days;
    }
};

class FakeClockAdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(FakeClockAdvanceTest, FollowsTheCalendar) {
    FakeClock clock(GetParam().start);
    clock.AdvanceDays(GetParam().days);
    EXPECT_EQ(FormatDate(clock.Today()), FormatDate(GetParam().expected));
}

// The February cases cover the whole leap year rule: 2024 is a leap year, 2100 is not although 4
// divides it, and 2000 is because 400 divides it. Negative steps cross a year's start and a leap
// day backwards. From 2026-01-31, 28 days lead to February 28, so 30 lead to March 2.
INSTANTIATE_TEST_SUITE_P(
    Dates, FakeClockAdvanceTest,
    ::testing::Values(
        AdvanceCase{{2024, 2, 28}, 1, {2024, 2, 29}}, AdvanceCase{{2024, 2, 28}, 2, {2024, 3, 1}},
        AdvanceCase{{2024, 2, 29}, 1, {2024, 3, 1}}, AdvanceCase{{2023, 2, 28}, 1, {2023, 3, 1}},
        AdvanceCase{{2100, 2, 28}, 1, {2100, 3, 1}}, AdvanceCase{{2000, 2, 28}, 1, {2000, 2, 29}},
        AdvanceCase{{2026, 12, 31}, 1, {2027, 1, 1}}, AdvanceCase{{2027, 1, 1}, -1, {2026, 12, 31}},
        AdvanceCase{{2024, 3, 1}, -1, {2024, 2, 29}}, AdvanceCase{{2026, 1, 31}, 30, {2026, 3, 2}},
        AdvanceCase{{2024, 1, 1}, 366, {2025, 1, 1}}, AdvanceCase{{2026, 4, 30}, 0, {2026, 4, 30}}));

TEST(FakeClockTest, TimestampFollowsTheDateUntilSet) {
    FakeClock clock({2026, 12, 22});
    EXPECT_EQ(clock.TimestampText(), "20261222-000000");
    clock.SetDate({2027, 1, 5});
    EXPECT_EQ(clock.TimestampText(), "20270105-000000");
    // The text names another day than the date set just before, and still has to come back
    // unchanged.
    clock.SetTimestampText("20261222-203000");
    EXPECT_EQ(clock.TimestampText(), "20261222-203000");
}

TEST(LocalDateTest, OrdersByYearThenMonthThenDay) {
    // The earlier date has the larger month and day, so comparing those before the year would fail
    // here; the next pair does the same for day against month.
    EXPECT_LT((LocalDate{2025, 12, 31}), (LocalDate{2026, 1, 1}));
    EXPECT_LT((LocalDate{2026, 1, 31}), (LocalDate{2026, 2, 1}));
    EXPECT_LT((LocalDate{2026, 2, 1}), (LocalDate{2026, 2, 2}));
    EXPECT_EQ((LocalDate{2026, 2, 1}), (LocalDate{2026, 2, 1}));
}

class ParseDateTest : public ::testing::TestWithParam<std::pair<const char*, std::optional<LocalDate>>> {};

TEST_P(ParseDateTest, AcceptsOnlyRealDatesInIsoForm) {
    const auto& [text, expected] = GetParam();
    const std::optional<LocalDate> parsed = ParseDate(text);
    // Stops the test on a mismatch, so *expected is known to hold a value inside the branch below.
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
    if (parsed) {
        EXPECT_EQ(*parsed, *expected);
        EXPECT_EQ(FormatDate(*parsed), text);
    }
}

// An empty optional marks a text that must be refused. "+026-01-01" has the right length and
// dashes, but its sign is something a number parser might accept.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDateTest,
                         ::testing::Values(std::pair{"2026-12-22", std::optional<LocalDate>({2026, 12, 22})},
                                           std::pair{"2024-02-29", std::optional<LocalDate>({2024, 2, 29})},
                                           std::pair{"2023-02-29", std::optional<LocalDate>()},
                                           std::pair{"2026-04-31", std::optional<LocalDate>()},
                                           std::pair{"2026-13-01", std::optional<LocalDate>()},
                                           std::pair{"2026-00-10", std::optional<LocalDate>()},
                                           std::pair{"2026-01-00", std::optional<LocalDate>()},
                                           std::pair{"2026-1-01", std::optional<LocalDate>()},
                                           std::pair{"2026/01/01", std::optional<LocalDate>()},
                                           std::pair{"2026-01-01 ", std::optional<LocalDate>()},
                                           std::pair{"+026-01-01", std::optional<LocalDate>()},
                                           std::pair{"2026-0a-01", std::optional<LocalDate>()},
                                           std::pair{"", std::optional<LocalDate>()}));

TEST(SystemClockTest, TimestampIsDateDashTimeOfToday) {
    const SystemClock clock;
    // Taken on both sides of Today(): if the two readings share a date, the date read between them
    // must be that one too.
    const std::string before = clock.TimestampText();
    const LocalDate today = clock.Today();
    const std::string after = clock.TimestampText();
    // Eight date digits, a dash and six time digits. It is an ASSERT because the lines below index
    // into the text.
    ASSERT_EQ(before.size(), 15u);
    EXPECT_EQ(before[8], '-');
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i != 8) {
            EXPECT_TRUE(before[i] >= '0' && before[i] <= '9') << before;
        }
    }
    EXPECT_TRUE(IsValidDate(today));
    if (before.substr(0, 8) == after.substr(0, 8)) { // not straddling midnight
        const std::string iso = FormatDate(today);
        // Drops the dashes at positions 4 and 7, so "2026-12-22" becomes "20261222".
        EXPECT_EQ(before.substr(0, 8), iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2));
    }
}

} // namespace
} // namespace zt
