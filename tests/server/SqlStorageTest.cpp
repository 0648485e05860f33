// Ranks from the kept counts against the plain order of the whole board, on a random board whose report
// numbers cross buckets.
#include "server/SqlStorage.h"

#include "server/BoardClock.h"
#include "server/SqliteStorage.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace zt::server {

namespace {

// The name holds the process id, so test processes running side by side do not share a database.
// Tests in one process do share it, and the destructor has to clear it away for the next one.
// Declare it before the storage: locals are destroyed in reverse order, so the database is closed
// before its files are removed.
class TempFile {
public:
    TempFile()
        : path_((std::filesystem::temp_directory_path() /
                 ("zartuga-storage-" + std::to_string(::getpid()) + ".sqlite"))
                    .string()) {}
    ~TempFile() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path_ + suffix);
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Report numbers continue from `seq`, as on a server that has taken that many reports.
void StartNumbersAt(const std::string& path, std::int64_t seq) {
    // SQLite keeps the last number given to an AUTOINCREMENT table in sqlite_sequence, and the
    // next row gets one more. That table exists only once the schema has been made, so the storage
    // must have been opened on this path before.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "INSERT INTO sqlite_sequence(name, seq) VALUES('reports', " + std::to_string(seq) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST(SqlStorage, RanksFromTheCountsMatchThePlainOrderOfTheBoard) {
    const std::uint64_t seed = 20270104;
    TempFile file;
    // The returned storage is dropped at the end of the statement; opening it is what creates the
    // tables that the next line relies on.
    OpenSqliteStorage(file.path(), 1);
    // The next report number is kBucketSeqs - 99, so the boundary comes about a hundred numbers
    // into the 300 reports.
    StartNumbersAt(file.path(), SqlStorage::kBucketSeqs - 100);
    const std::unique_ptr<Storage> storage = OpenSqliteStorage(file.path(), 2);

    // The standard fixes what this generator yields, and the code takes remainders instead of
    // using a distribution, so the seed gives the same board everywhere.
    std::mt19937_64 random(seed);
    constexpr int kPlayers = 60;
    for (int p = 0; p < kPlayers; ++p) {
        // Name and id are the same text, which lets the loop below ask for a standing by the name
        // in a board row.
        storage->CreatePlayer("p" + std::to_string(p), "p" + std::to_string(p), PlayerAuth{"", "s", "h"}, 0);
    }
    const std::int64_t now = ParseInstant("2027-01-06T00:00:00Z").value();
    // Few floors, so most players tie and the tie order crosses the bucket boundary.
    for (int i = 0; i < 300; ++i) {
        ReportCommit c;
        c.player = "p" + std::to_string(random() % kPlayers);
        c.run = "r" + std::to_string(i);
        c.offline = true;
        c.bodyHash = "h";
        // About one report in five is refused, so the counts are also tried with reports that must
        // not add to them.
        c.accepted = random() % 5 != 0;
        c.refusal = c.accepted ? "" : "foresight";
        c.floor = std::int64_t(random() % 4) + 1;
        c.boards = BoardKeysAt("ranking", now);
        c.nowSeconds = now;
        storage->CommitReport(c, [](std::int64_t rank) {
            return StoredAnswer{200, std::to_string(rank), {}};
        });
    }
    const BoardKey key{"ranking", AllPeriod()};
    std::vector<BoardRow> order;
    // Pages are read until one comes back short. If the board held exactly 100 players, a second,
    // empty page would end the loop.
    for (std::int64_t offset = 0;; offset += 100) {
        const BoardPage page = storage->Top(key, 100, offset);
        order.insert(order.end(), page.rows.begin(), page.rows.end());
        if (page.rows.size() < 100) {
            EXPECT_EQ(page.players, std::int64_t(order.size()));
            break;
        }
    }
    // Guards against a board so small that the comparison would prove little.
    ASSERT_GT(order.size(), 40u) << "seed " << seed;
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_GE(order[i - 1].floor, order[i].floor) << "seed " << seed;
    }
    // Each rank is worked out a second way, by asking for that one player, and must equal the rank
    // from the full listing. Ranks begin at 1, so the neighbour of rank 3 is looked up at
    // order[2].
    for (const BoardRow& row : order) {
        const PlayerStanding s = storage->Standing(key, row.name, 2);
        ASSERT_TRUE(s.own) << row.name;
        EXPECT_EQ(s.own->rank, row.rank) << "seed " << seed << " player " << row.name;
        for (const BoardRow& near : s.around) {
            EXPECT_EQ(order[std::size_t(near.rank - 1)].name, near.name) << "seed " << seed;
        }
    }
}

TEST(SqlStorage, AWriteThatFailsInAGroupUndoesItselfAlone) {
    TempFile file;
    const std::unique_ptr<Storage> storage = OpenSqliteStorage(file.path(), 2);
    storage->CreatePlayer("slow", "slow", PlayerAuth{"", "s", "h"}, 0);
    storage->CreatePlayer("failing", "failing", PlayerAuth{"", "s", "h"}, 0);
    const auto commitOf = [](const std::string& player, const std::string& run) {
        ReportCommit c;
        c.player = player;
        c.run = run;
        c.offline = true;
        c.bodyHash = "h";
        c.accepted = true;
        c.floor = 5;
        c.boards = BoardKeysAt("ranking", 0);
        return c;
    };
    // The first write holds its group open while the others queue, so they commit together after it.
    std::thread slow([&] {
        // The callback runs inside the write, so sleeping here keeps the storage busy for 200 ms.
        storage->CommitReport(commitOf("slow", "r1"), [](std::int64_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return StoredAnswer{200, "{}", {}};
        });
    });
    // Gives the slow write time to get in first; the others then start while it still has about
    // 150 ms to go.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::thread> others;
    for (int i = 0; i < 10; ++i) {
        others.emplace_back([&, i] {
            storage->CreatePlayer("p" + std::to_string(i), "p", PlayerAuth{"", "s", "h"}, 0);
        });
    }
    bool thrown = false;
    // This write fails among the ten that succeed. Its exception has to come back to the thread
    // that asked for it, not to whichever thread does the group's work.
    others.emplace_back([&] {
        try {
            storage->CommitReport(commitOf("failing", "r2"), [](std::int64_t) -> StoredAnswer {
                throw std::runtime_error("no answer");
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
    });
    slow.join();
    for (std::thread& t : others) {
        t.join();
    }
    // The flag is read only after the joins, so it needs no lock.
    EXPECT_TRUE(thrown);
    // The failed report leaves neither an answer nor a board row, while the players created
    // alongside it are all there.
    EXPECT_FALSE(storage->FindAnswer("failing", "r2"));
    EXPECT_TRUE(storage->FindAnswer("slow", "r1"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(storage->FindPlayer("p" + std::to_string(i))) << i;
    }
    const BoardPage board = storage->Top({"ranking", AllPeriod()}, 10, 0);
    EXPECT_EQ(board.players, 1);
    ASSERT_EQ(board.rows.size(), 1u);
    EXPECT_EQ(board.rows[0].name, "slow");
}

} // namespace zt::server
