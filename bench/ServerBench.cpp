// The leaderboard service's storage at scale, with percentiles (which Google Benchmark does not give): a
// board of N players (1,000,000 by default) filled in one statement, then a player's rank with the players
// around them, the top 100, and a report's commit (synced) timed one call at a time. SQLite in a temporary
// file, or PostgreSQL with --postgres CONNINFO (a database the bench may fill and leave).
//
//   build/release/bench/zartuga_server_bench [--players N] [--lookups N] [--postgres CONNINFO]
#include "server/BoardClock.h"
#include "server/Foresight.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <libpq-fe.h>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace zt::server {

namespace {

using Clock = std::chrono::steady_clock;

// Floors from 1 to 197, most players low: 8% share floor 1, the board's longest run of equal floors.
constexpr const char* kFillPlayers =
    "INSERT INTO players(id, name, salt, hash, created_at) SELECT 'b' || i, 'bench' || i, '', '', 0 FROM n";
// The floor is 1 + r * r / 50 in whole numbers, with r = i * 7919 % 100: player 1 has r = 19, 361
// / 50 = 7, so floor 8; r from 0 to 7 gives floor 1. The sort key packs the floor above 2^40 and
// 2^40 - 1 - i below it, so a higher floor beats any lower one and, on equal floors, a smaller i
// has the larger key.
constexpr const char* kFillRecords =
    "INSERT INTO records(board, period, player, floor, sort_key, offline) "
    "SELECT 'ranking', 'all', 'b' || i, f, f * 1099511627776 + (1099511627775 - i), 0 "
    "FROM (SELECT i, 1 + ((i * 7919) % 100) * ((i * 7919) % 100) / 50 AS f FROM n) AS s";
// Counted from the rows just inserted into records, so it has to run after kFillRecords.
constexpr const char* kFillCounts =
    "INSERT INTO floor_counts(board, period, floor, players) "
    "SELECT board, period, floor, COUNT(*) FROM records GROUP BY board, period, floor";
// Taking the floor off the key and the rest from 2^40 - 1 gives i back, and each 4096 values share
// a bucket: i = 4095 falls in bucket 0, i = 5000 in bucket 1. The key layout is the one
// kFillRecords writes; change both together.
constexpr const char* kFillBuckets =
    "INSERT INTO bucket_counts(board, period, floor, bucket, players) "
    "SELECT board, period, floor, (1099511627775 - (sort_key - floor * 1099511627776)) / 4096, COUNT(*) "
    "FROM records GROUP BY 1, 2, 3, 4";

// Inserts into tables it does not create, so the storage must have been opened on this path
// before.
void FillSqlite(const std::string& path, long players) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A WITH clause lasts for one statement only, so it is put before each of the two that read n;
    // the two counts read records instead.
    const std::string range = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                              std::to_string(players) + ") ";
    // One transaction around all four statements, so the fill is committed once.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& sql :
         {range + kFillPlayers, range + kFillRecords, std::string(kFillCounts), std::string(kFillBuckets)}) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            throw std::runtime_error(std::string("fill: ") + error);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Like FillSqlite, needs the tables to be there already.
void FillPostgres(const std::string& conninfo, long players) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    // BIGINT because i * 7919 outgrows 32 bits: at a million players it reaches 7,919,000,000.
    const std::string range =
        "WITH n(i) AS (SELECT generate_series(CAST(1 AS BIGINT), " + std::to_string(players) + ")) ";
    // Emptied first, as the database may still hold an earlier fill with the same ids b1, b2 and
    // so on. ANALYZE comes last so that the planner's statistics describe the filled tables.
    for (const std::string& sql :
         {std::string("TRUNCATE players, records, floor_counts, bucket_counts, reports, runs"),
          range + kFillPlayers, range + kFillRecords, std::string(kFillCounts), std::string(kFillBuckets),
          std::string("ANALYZE")}) {
        PGresult* r = PQexec(conn, sql.c_str());
        // None of these statements returns rows, so success is COMMAND_OK. A null result reads as
        // a fatal error and ends up here too.
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            // The message belongs to the result, so it is copied before PQclear frees it.
            const std::string why = PQresultErrorMessage(r);
            PQclear(r);
            PQfinish(conn);
            throw std::runtime_error("fill: " + why);
        }
        PQclear(r);
    }
    PQfinish(conn);
}

struct Figures {
    std::vector<double> ms;
    void Add(Clock::time_point start) {
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Sorts the samples in place, so their order of arrival is lost. The index is p times the
    // count, rounded down: the median of 200 calls is ms[100]. The min keeps p = 1 on the last
    // sample.
    double At(double p) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, std::size_t(p * double(ms.size())))];
    }
    void Print(const char* what) {
        std::printf("%-44s p50 %8.3f ms   p99 %8.3f ms   (%zu calls)\n", what, At(0.5), At(0.99), ms.size());
    }
};

} // namespace

int BenchMain(int argc, char** argv) {
    long players = 1'000'000;
    int lookups = 20'000;
    std::string postgres;
    // Options come in pairs: a last one without its value is ignored, and an unknown one is
    // skipped along with its value. Text that is no number reads as 0 and is clamped up to 10.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--players") {
            players = std::clamp(std::atol(argv[i + 1]), 10L, 10'000'000L);
        } else if (a == "--lookups") {
            lookups = std::clamp(std::atoi(argv[i + 1]), 10, 1'000'000);
        } else if (a == "--postgres") {
            postgres = argv[i + 1];
        }
    }
    const std::string folder =
        std::filesystem::temp_directory_path() / ("zartuga-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/board.sqlite";
    // The folder goes however the bench ends, a failed fill included.
    struct RemoveFolder {
        std::string path;
        ~RemoveFolder() { std::filesystem::remove_all(path); }
    } remove{folder};

    auto filled = Clock::now();
    // Declared after `remove`, so it is destroyed first: the storage is gone before its folder is
    // deleted.
    std::unique_ptr<Storage> storage;
    if (postgres.empty()) {
        // The returned storage is dropped at once; this opening is there for the tables the fill
        // needs. The one that is measured is opened afterwards, on the filled board.
        OpenSqliteStorage(file, 1);
        FillSqlite(file, players);
        storage = OpenSqliteStorage(file, 4);
    } else {
        OpenPostgresStorage(postgres, 1);
        FillPostgres(postgres, players);
        storage = OpenPostgresStorage(postgres, 4);
    }
    // The time includes both openings as well as the fill.
    std::printf("%s, %ld players on the board, filled in %.1f s\n",
                postgres.empty() ? "SQLite" : "PostgreSQL", players,
                std::chrono::duration<double>(Clock::now() - filled).count());

    const BoardKey all{"ranking", AllPeriod()};
    // A fixed seed, so repeated runs with the same options ask for the same players.
    std::mt19937_64 random(2027);
    std::uniform_int_distribution<long> anyPlayer(1, players);
    Figures rank;
    for (int i = 0; i < lookups; ++i) {
        const std::string player = "b" + std::to_string(anyPlayer(random));
        const auto start = Clock::now();
        const PlayerStanding s = storage->Standing(all, player, 5);
        rank.Add(start);
        // Every id from 1 to `players` was given a record, so a missing one means the fill went
        // wrong and the figures would be worthless.
        if (!s.own) {
            std::fprintf(stderr, "no record for %s\n", player.c_str());
            return 1;
        }
    }
    rank.Print("rank and the 5 above and below, any player");

    // The slowest case: the last of the longest run of equal floors.
    Figures worst;
    for (int i = 0; i < 200; ++i) {
        // Walks down from the highest id to the first on floor 1, by the same formula as
        // kFillRecords, which must stay in step. With 1,000,000 players r is 0 straight away, so
        // it is player 1,000,000, whose key is the smallest on the board. The search stays outside
        // the timed part.
        long last = players;
        while (last > 0 && 1 + ((last * 7919) % 100) * ((last * 7919) % 100) / 50 != 1) {
            --last;
        }
        const auto start = Clock::now();
        storage->Standing(all, "b" + std::to_string(last), 5);
        worst.Add(start);
    }
    worst.Print("rank of the last player on the most crowded floor");

    Figures top;
    for (int i = 0; i < 2000; ++i) {
        const auto start = Clock::now();
        storage->Top(all, 100, 0);
        top.Add(start);
    }
    top.Print("top 100");

    Figures commit;
    // A fixed instant, so the boards reported to do not depend on the day the bench is run.
    const std::int64_t now = ParseInstant("2027-01-04T03:00:00Z").value_or(0);
    for (int i = 0; i < 2000; ++i) {
        ReportCommit c;
        c.player = "b" + std::to_string(anyPlayer(random));
        // A new run id for each commit, while players may come up more than once.
        c.run = "bench-" + std::to_string(i);
        c.offline = true;
        c.bodyHash = "h";
        c.accepted = true;
        // Up to 250, past the filled board's highest floor of 197, so some reports go above
        // everyone filled in.
        c.floor = std::uniform_int_distribution<std::int64_t>(1, 250)(random);
        c.boards = BoardKeysAt("ranking", now);
        c.nowSeconds = now;
        const auto start = Clock::now();
        storage->CommitReport(c, [](std::int64_t r) { return StoredAnswer{200, std::to_string(r), {}}; });
        commit.Add(start);
    }
    commit.Print("a report's commit (synced, three boards)");

    // The judging a report gets besides its replay: the foresight test over a long run's guesses.
    std::vector<GuessOutcome> guesses;
    // Values from 2 to 14, with the flag true about three times in four.
    for (int i = 0; i < 400; ++i) {
        guesses.push_back({int(random() % 13) + 2, random() % 4 != 0});
    }
    const auto start = Clock::now();
    constexpr int kJudged = 20000;
    int refused = 0;
    for (int i = 0; i < kJudged; ++i) {
        // The verdicts are added up and printed, so the calls cannot be optimised away.
        refused += Foresight::Judge(guesses).refused ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("foresight test over 400 guesses: %.0f runs/s on one core (%d refused)\n", kJudged / seconds,
                refused);

    return 0;
}

} // namespace zt::server

int main(int argc, char** argv) {
    // Catching here also makes sure the stack is unwound, which is what removes the temporary
    // folder after a failed fill.
    try {
        return zt::server::BenchMain(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zartuga_server_bench: %s\n", e.what());
        return 1;
    }
}
