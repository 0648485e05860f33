/*
 * Checks the store of run ids and seeds that a server hands out for later runs. An answer has to
 * pass FromAnswer to count, the Keep calls put a run into the store, and the Take calls hand it
 * out once. A restart is played by building a new IssuedRuns on the same path, so whatever the
 * second object knows has come through the file. Each object is told its player with BelongTo
 * before it is used, because what is kept counts for one player of one server.
 */
#include "services/IssuedRuns.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

const std::string kServer = "http://127.0.0.1:8080";
const std::string kPlayer = "0123456789abcdef0123456789abcdef";

// The seed must be a string of decimal digits that fits 64 unsigned bits: 18446744073709551615 is
// the largest, and one more is refused. A run id may hold letters, digits, "-" and "_", which
// keeps out path parts such as "../x". Fields the reader does not know, like the date, do no harm.
TEST(IssuedRuns, TheServicesAnswerIsCheckedFieldByField) {
    struct Case {
        const char* body;
        bool taken;
    };
    const Case cases[] = {
        {"", false},
        {"<html>busy</html>", false},
        {R"({"run": "abc"})", false},
        {R"({"run": "abc", "seed": 12})", false}, // a number would lose digits on the way
        {R"({"run": "abc", "seed": "12a"})", false},
        {R"({"run": "abc", "seed": "-1"})", false},
        {R"({"run": "abc", "seed": "18446744073709551616"})", false},
        {R"({"run": "", "seed": "1"})", false},
        {R"({"run": "a b", "seed": "1"})", false},
        {R"({"run": "../x", "seed": "1"})", false},
        {R"({"run": 5, "seed": "1"})", false},
        {R"({"run": "abc-_Z9", "seed": "18446744073709551615"})", true},
        {R"({"run": "abc", "seed": "7", "date": "2027-01-04"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(IssuedRuns::FromAnswer(c.body).has_value(), c.taken);
    }
    EXPECT_EQ(IssuedRuns::FromAnswer(R"({"run": "abc", "seed": "18446744073709551615"})")->seed,
              18446744073709551615u);
    // A run id of 65 characters is too long even though each character is allowed.
    EXPECT_FALSE(IssuedRuns::FromAnswer(R"({"run": ")" + std::string(65, 'a') + R"(", "seed": "1"})"));
}

// What one start leaves, the next start finds; each seed goes once, to its own player, server and day.
TEST(IssuedRuns, KeptInTheDataFolderForThisPlayerOfThisServer) {
    ScratchFolder folder;
    const std::string path = folder / IssuedRuns::FileName("DefaultCompany", "Zartuga");
    Log log;
    const LocalDate today{2027, 1, 4};
    {
        // The block ends the object's life, so the next one can learn of these runs from the file
        // alone.
        IssuedRuns runs(path, kServer, log);
        runs.BelongTo(kPlayer);
        EXPECT_TRUE(runs.WantsDaily(today));
        runs.KeepRanking({"r1", 11});
        runs.KeepDaily({"d1", 22}, today);
        EXPECT_FALSE(runs.WantsDaily(today));
    }
    {
        IssuedRuns runs(path, kServer, log);
        runs.BelongTo(kPlayer);
        ASSERT_TRUE(runs.HasRanking());
        EXPECT_EQ(runs.TakeRanking()->seed, 11u);
        EXPECT_FALSE(runs.TakeRanking());
        // Asking for tomorrow's run throws today's away, which is why the next line finds nothing
        // even for the right day.
        EXPECT_FALSE(runs.TakeDaily(AddDays(today, 1))); // only on its day: dropped
        EXPECT_FALSE(runs.TakeDaily(today));
        runs.KeepDaily({"d2", 22}, today);
        EXPECT_EQ(runs.TakeDaily(today)->run, "d2");
        EXPECT_FALSE(runs.WantsDaily(today)); // the day's attempt has had its run
        EXPECT_TRUE(runs.WantsDaily(AddDays(today, 1)));
        // Left untaken on purpose, for the change of player in the next block.
        runs.KeepRanking({"r2", 33});
    }
    {
        IssuedRuns runs(path, kServer, log);
        runs.BelongTo(kPlayer);
        // That today's run was handed out is remembered across the restart as well.
        EXPECT_FALSE(runs.WantsDaily(today));
        runs.BelongTo("another"); // a fresh account: the old one's seeds would be refused as its
        EXPECT_FALSE(runs.HasRanking());
    }
    // A fourth start shows that the change of player reached the file. The new player may want a
    // daily run today, since the one already taken was the old player's.
    IssuedRuns runs(path, kServer, log);
    runs.BelongTo("another");
    EXPECT_FALSE(runs.HasRanking());
    EXPECT_TRUE(runs.WantsDaily(today));
}

TEST(IssuedRuns, AFileThatDoesNotReadOrIsAnotherServersIsSetAside) {
    struct Case {
        const char* what;
        std::string bytes;
        // Whether the file is set aside and whether a run is found are separate questions: one bad
        // entry costs only itself, while a file that is unreadable or belongs elsewhere goes as a
        // whole.
        bool setAside;
        bool ranking;
    };
    // The right server and player, so in the cases that use it only the entry after it can be at
    // fault.
    const std::string ours = R"("server": ")" + kServer + R"(", "player": ")" + kPlayer + R"(")";
    const Case cases[] = {
        {"not JSON", "{\"server\": ", true, false},
        {"an array", "[]", true, false},
        {"another server's", R"({"server": "http://example.com", "ranking": {"run": "r", "seed": "1"}})",
         true, false},
        {"a broken seed", "{" + ours + R"(, "ranking": {"run": "r", "seed": "x"}})", false, false},
        {"a daily without its date", "{" + ours + R"(, "daily": {"run": "d", "seed": "1"}})", false, false},
        {"whole", "{" + ours + R"(, "ranking": {"run": "r", "seed": "1"}})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder / "issued.json";
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // IssuedRuns opens the file.
        std::ofstream(path, std::ios::binary) << c.bytes;
        Log log;
        IssuedRuns runs(path, kServer, log);
        runs.BelongTo(kPlayer);
        EXPECT_EQ(runs.HasRanking(), c.ranking);
        EXPECT_FALSE(runs.TakeDaily({2027, 1, 4}));
        bool aside = false;
        // A file set aside stays in the same folder under a name containing ".broken-", so nothing
        // the player had is deleted.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            aside = aside || entry.path().filename().string().find(".broken-") != std::string::npos;
        }
        EXPECT_EQ(aside, c.setAside);
    }
}

} // namespace
} // namespace zt::test
