// The server's pieces that need no process: board periods, options, report parsing, secrets, rate limits.
#include "server/BoardClock.h"
#include "server/KnownSecrets.h"
#include "server/RateLimiter.h"
#include "server/RunReport.h"
#include "server/Secrets.h"
#include "server/ServerOptions.h"
#include "server/SqlStorage.h"

#include <gtest/gtest.h>

namespace zt::server {

// Japan is nine hours ahead of UTC, so its midnight falls at 15:00:00Z and the cases sit one
// second either side of it. The epoch itself is 09:00 on a Thursday there, so its week begins on
// 1969-12-29: the week's start has to be rounded down correctly even when it lies before zero.
TEST(BoardPeriods, WeeksBeginOnMondayAndDaysAtMidnightInJapan) {
    struct Case {
        const char* utc;
        const char* week;
        const char* day;
    };
    const std::vector<Case> cases = {
        {"2027-01-10T14:59:59Z", "week:2027-01-04", "day:2027-01-10"}, // Sunday 23:59:59 in Japan
        {"2027-01-10T15:00:00Z", "week:2027-01-11", "day:2027-01-11"}, // Monday 00:00
        {"2027-01-11T14:59:59Z", "week:2027-01-11", "day:2027-01-11"},
        {"2027-01-11T15:00:00Z", "week:2027-01-11", "day:2027-01-12"},
        {"2026-12-31T15:00:00Z", "week:2026-12-28", "day:2027-01-01"}, // New Year in Japan, a Friday
        {"1970-01-01T00:00:00Z", "week:1969-12-29", "day:1970-01-01"},
        {"2028-02-29T03:00:00Z", "week:2028-02-28", "day:2028-02-29"},
    };
    for (const Case& c : cases) {
        const auto t = ParseInstant(c.utc);
        ASSERT_TRUE(t) << c.utc;
        EXPECT_EQ(WeekPeriod(*t), c.week) << c.utc;
        EXPECT_EQ(DayPeriod(*t), c.day) << c.utc;
    }
    // Plain digits are taken as seconds since the epoch, beside the written form with date and
    // time.
    EXPECT_EQ(ParseInstant("86400"), 86400);
    // Dates are checked against the calendar and not rolled over: February 30 does not become
    // March 2, and hour 24 does not become the next day. A sign or a blank in place of the T is
    // refused too.
    for (const char* bad :
         {"", "2027-02-30T00:00:00Z", "2027-01-01T24:00:00Z", "2027-01-01 00:00:00", "-5", "x"}) {
        EXPECT_FALSE(ParseInstant(bad)) << bad;
    }
    // An unknown period name gives no key at all, not some default board.
    EXPECT_FALSE(ListingKey("ranking", "month", 0));
}

TEST(ServerOptionsParse, ReadsEveryOptionAndRefusesTheRest) {
    // The brackets around an IPv6 address are needed to tell its colons from the one before the
    // port, and are gone from the host afterwards. Zero is a valid value for both the port and the
    // rate.
    const auto ok = ParseServerOptions({"--db", "x.sqlite", "--listen", "[::1]:0", "--rate-player", "0",
                                        "--now", "2027-01-04T00:00:00Z", "--trust-proxy"});
    ASSERT_TRUE(std::holds_alternative<ServerOptions>(ok));
    const ServerOptions& o = std::get<ServerOptions>(ok);
    EXPECT_EQ(o.host, "::1");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.ratePerPlayer, 0);
    EXPECT_TRUE(o.trustProxy);
    EXPECT_EQ(o.now, ParseInstant("2027-01-04T00:00:00Z"));
    // Without --listen the server stays on the loopback address.
    EXPECT_EQ(std::get<ServerOptions>(ParseServerOptions({"--postgres", "host=/tmp"})).host, "127.0.0.1");
    // A failed parse returns its message as the string alternative. A line break in the origin
    // must fail, because in an HTTP header it would end the line and begin another.
    EXPECT_TRUE(
        std::holds_alternative<std::string>(ParseServerOptions({"--db", "x", "--cors-origin", "a\r\nb"})));
}

TEST(RunReportParse, KeepsTheFieldsTheChecksRead) {
    // The seed is 2^64 - 1, written as a string because a reader that holds numbers as doubles
    // would round it.
    const std::string body =
        R"({"board":"ranking","floor":31,"journal":{"run":"r-1","seed":"18446744073709551615","offline":true,)"
        R"("content":"abc","dungeon":"ranking","deck":[{"id":3,"level":2}],"levels":[1,2],"choices":["H"]}})";
    const auto parsed = ParseRunReport(body);
    ASSERT_TRUE(std::holds_alternative<RunReport>(parsed));
    const RunReport& r = std::get<RunReport>(parsed);
    EXPECT_EQ(r.floor, 31);
    EXPECT_EQ(r.seed, "18446744073709551615");
    EXPECT_TRUE(r.offline);
    ASSERT_EQ(r.deck.size(), 1u);
    EXPECT_EQ(r.deck[0].level, 2);
    EXPECT_EQ(r.levels, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(r.journal["choices"][0], "H");
    // Nesting is counted outside string values only, so the brackets in the text are harmless
    // while 17 real ones are too deep.
    EXPECT_TRUE(ShallowJson(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[["})"));
    EXPECT_FALSE(ShallowJson(std::string(17, '[')));
    EXPECT_FALSE(IsRunId(std::string(65, 'a')));
    EXPECT_FALSE(IsRunId("a/b"));
}

TEST(Secrets, OnlyTheRightSecretMatchesItsSaltedHash) {
    const std::string secret = RandomHex(32);
    const PlayerAuth a = HashSecret(secret);
    const PlayerAuth b = HashSecret(secret);
    // The salts differ, so one secret hashes to two different texts, and both still match it
    // below.
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_EQ(a.hash.find(secret), std::string::npos);
    EXPECT_TRUE(SecretMatches(secret, a));
    EXPECT_TRUE(SecretMatches(secret, b));
    EXPECT_FALSE(SecretMatches(secret + "0", a));
    EXPECT_FALSE(SecretMatches("", a));
    // A stored hash of another scheme, or one with an empty part, has to count as no match and
    // must not throw.
    PlayerAuth broken = a;
    broken.hash = "md5$1$00";
    EXPECT_FALSE(SecretMatches(secret, broken));
    broken.hash = "pbkdf2-sha256$$00";
    EXPECT_FALSE(SecretMatches(secret, broken));
}

TEST(Secrets, AKnownSecretIsKnownForItsPlayerOnlyAndTheTableStaysBounded) {
    KnownSecrets known(2);
    const std::string secret = RandomHex(32);
    EXPECT_FALSE(known.Knows("p1", secret));
    known.Remember("p1", secret);
    EXPECT_TRUE(known.Knows("p1", secret));
    EXPECT_FALSE(known.Knows("p1", secret + "0"));
    EXPECT_FALSE(known.Knows("p1", ""));
    EXPECT_FALSE(known.Knows("p2", secret));
    // Another process (another key) knows nothing of this one's.
    EXPECT_FALSE(KnownSecrets(2).Knows("p1", secret));
    // With room for two, p1 and p2 fill the table. p3 finds no place, the table is emptied, and p1
    // is forgotten although it was known a moment ago.
    known.Remember("p2", secret);
    known.Remember("p3", secret); // full: it starts again with this one
    EXPECT_FALSE(known.Knows("p1", secret));
    EXPECT_TRUE(known.Knows("p3", secret));
}

TEST(RateLimits, BurstsOfAQuarterMinuteThenTheSteadyRate) {
    RateLimiter limiter(60); // one a second, bursts of 15
    // The time is passed in by the caller, so the test moves the clock without sleeping.
    const auto t0 = RateLimiter::Clock::time_point{};
    for (int i = 0; i < 15; ++i) {
        EXPECT_FALSE(limiter.Take("a", t0)) << i;
    }
    // Take returns nothing when the call may go ahead, and the seconds to wait when it may not.
    // Each key has its own allowance, so "b" is not held back by "a".
    EXPECT_EQ(limiter.Take("a", t0), 1);
    EXPECT_FALSE(limiter.Take("b", t0));
    // One second earns back one call at this rate, so the first passes and the second, at the same
    // instant, is refused.
    EXPECT_FALSE(limiter.Take("a", t0 + std::chrono::seconds(1)));
    EXPECT_TRUE(limiter.Take("a", t0 + std::chrono::seconds(1)));
    // A rate of zero means no limit, not that nothing is let through.
    RateLimiter off(0);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(off.Take("a", t0));
    }
}

TEST(BoardOrder, HigherFloorsFirstThenTheEarlierRun) {
    // One number carries both orders: the floor weighs more than any difference in report numbers,
    // and within a floor a smaller number gives a larger key. The last two lines try the ends of
    // the range, where an overflow or a borrow from the floor would show.
    EXPECT_GT(SortKey(11, 900), SortKey(10, 1));
    EXPECT_GT(SortKey(10, 1), SortKey(10, 2));
    EXPECT_GT(SortKey(SqlStorage::kMaxFloor, 0), SortKey(SqlStorage::kMaxFloor - 1, 0));
    EXPECT_GT(SortKey(1, (std::int64_t(1) << 40) - 1), 0);
}

} // namespace zt::server
