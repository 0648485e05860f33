/*
 * Opens an SQLite file as the server's storage and implements the SqlConnection calls on it. A
 * first connection brings the schema up to date and is closed, the folder is synced, and then
 * SqlStorage opens its pool and its writer, each connection with its statements prepared.
 * Migration has to come before preparing, because SQLite checks table and column names when it
 * compiles a statement. Errors from opening, compiling and stepping are turned into SqlError with
 * SQLite's own message.
 */
#include "server/SqliteStorage.h"

#include "server/SqlStorage.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace zt::server {

namespace {

// Each step moves the schema one version on; a step never changes once shipped.
constexpr std::array<const char*, 2> kMigrations = {
    "CREATE TABLE players(id TEXT PRIMARY KEY, name TEXT NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL,"
    " created_at INTEGER NOT NULL);"
    "CREATE TABLE runs(id TEXT PRIMARY KEY, player TEXT NOT NULL, board TEXT NOT NULL, seed TEXT NOT NULL,"
    " issued_at INTEGER NOT NULL, used INTEGER NOT NULL);"
    "CREATE TABLE reports(seq INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL, run TEXT NOT NULL,"
    " body_hash TEXT NOT NULL, status INTEGER NOT NULL, answer TEXT NOT NULL, floor INTEGER,"
    " offline INTEGER NOT NULL, received_at INTEGER NOT NULL, UNIQUE(player, run));"
    "CREATE TABLE records(board TEXT NOT NULL, period TEXT NOT NULL, player TEXT NOT NULL,"
    " floor INTEGER NOT NULL, sort_key INTEGER NOT NULL, offline INTEGER NOT NULL,"
    " PRIMARY KEY(board, period, player));"
    "CREATE INDEX records_order ON records(board, period, sort_key);"
    "CREATE TABLE floor_counts(board TEXT NOT NULL, period TEXT NOT NULL, floor INTEGER NOT NULL,"
    " players INTEGER NOT NULL, PRIMARY KEY(board, period, floor));",
    // Counts per bucket of 4096 report numbers within a floor, filled from the records already kept.
    "CREATE TABLE bucket_counts(board TEXT NOT NULL, period TEXT NOT NULL, floor INTEGER NOT NULL,"
    " bucket INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY(board, period, floor, bucket));"
    "INSERT INTO bucket_counts(board, period, floor, bucket, players)"
    " SELECT board, period, floor, (1099511627775 - (sort_key - floor * 1099511627776)) / 4096, COUNT(*)"
    " FROM records GROUP BY board, period, floor, (1099511627775 - (sort_key - floor * 1099511627776)) / "
    "4096;",
};

// Owns one compiled statement and finalizes it. It must be destroyed before its database handle is
// closed.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // Compiles only the first statement in the text, since the tail pointer is not asked for.
        // The persistent flag tells SQLite that the statement will be kept and reused for long.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
            throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        // NOMUTEX drops SQLite's lock around the connection, so only one thread at a time may use
        // it.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // SQLite usually returns a handle even when opening fails. The message lives in that
        // handle, so it is copied first and the handle closed after.
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw SqlError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 10000);
        // WAL lets readers go on beside the writer; FULL syncs the log at every commit, so an answered
        // report is on the disk before its answer leaves.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
        // Reads through a shared mapping rather than a private page cache per connection.
        Exec("PRAGMA mmap_size=1073741824");
    }
    ~SqliteConnection() override {
        // The statements must go first: sqlite3_close refuses a connection that still has
        // unfinalized ones, and members would otherwise be destroyed only after this body.
        statements_ = {};
        sqlite3_close(db_);
    }

    // Applies the missing schema steps in one transaction. SQLite rolls back table changes too, so
    // a failing step also undoes those run before it in this call.
    void Migrate() {
        Exec("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY,"
             " applied_at INTEGER NOT NULL)");
        Begin();
        try {
            // Read under the write lock that Begin took: when two servers start together, the
            // second waits and then finds the steps done.
            const std::int64_t current = CurrentVersion();
            // Version n means the first n steps are in, so the version is also the index of the
            // next one: at version 1 the loop runs kMigrations[1] and records version 2.
            for (std::size_t v = std::size_t(current); v < kMigrations.size(); ++v) {
                Exec(kMigrations[v]);
                Statement mark(db_, "INSERT INTO schema_migrations(version, applied_at)"
                                    " VALUES(?, strftime('%s', 'now'))");
                sqlite3_bind_int64(mark.get(), 1, std::int64_t(v + 1));
                Step(mark.get());
            }
            Commit();
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // Has to be called before Run, which uses the entries without a check.
    void Prepare() {
        for (std::size_t q = 0; q < std::size_t(Query::Count_); ++q) {
            statements_[q] = std::make_unique<Statement>(db_, QueryText(Query(q)));
        }
    }

    // Takes the write lock at once. A plain BEGIN would start as a reader, and CommitInTransaction
    // reads before it writes: if another connection wrote in between, its first write would fail
    // as busy.
    void Begin() override { Exec("BEGIN IMMEDIATE"); }
    void Commit() override { Exec("COMMIT"); }
    void Rollback() override { Exec("ROLLBACK"); }
    void Savepoint() override { Exec("SAVEPOINT one_write"); }
    void ReleaseSavepoint() override { Exec("RELEASE one_write"); }
    // ROLLBACK TO undoes the work but leaves the savepoint open, so it is released as well.
    void RollbackToSavepoint() override { Exec("ROLLBACK TO one_write; RELEASE one_write"); }
    // Nothing to do: BEGIN IMMEDIATE already keeps out every other writer on the database.
    void LockPlayer(const std::string&) override {}

    SqlRows Run(Query query, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = statements_[std::size_t(query)]->get();
        // SQLite refuses to bind to a statement that is still in progress, so the reset comes
        // first. Clearing makes a parameter not passed this time NULL instead of the value from
        // the last call.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1.
            Bind(stmt, int(i) + 1, params[i]);
        }
        SqlRows rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) {
                break;
            }
            if (rc != SQLITE_ROW) {
                const std::string why = sqlite3_errmsg(db_);
                sqlite3_reset(stmt);
                throw SqlError("sqlite: " + why);
            }
            SqlRow row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // Integers are converted to text as well, which is why IntCell parses them back.
                // The pointer is only good until the next step, so the text is copied into the
                // row.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.push_back(text == nullptr ? std::nullopt : std::optional<std::string>(text));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(stmt);
        return rows;
    }

private:
    // Runs all statements of a semicolon-separated text, as the migrations need. The message is
    // allocated by SQLite and has to be copied before it is freed.
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw SqlError("sqlite: " + why);
        }
    }

    // For statements that return no rows; a row counts as a failure here too.
    void Step(sqlite3_stmt* stmt) {
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        }
    }

    std::int64_t CurrentVersion() {
        // An empty table gives 0 through COALESCE, so a new database runs every step.
        Statement read(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        if (sqlite3_step(read.get()) != SQLITE_ROW) {
            throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        }
        const std::int64_t version = sqlite3_column_int64(read.get(), 0);
        // With two steps known, a database at version 3 is refused rather than used with
        // statements that may not fit it.
        if (version > std::int64_t(kMigrations.size())) {
            throw SqlError("the database is from a newer server (schema version " + std::to_string(version) +
                           ")");
        }
        return version;
    }

    static void Bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(stmt, index, *i);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the value need not outlive the
            // call.
            sqlite3_bind_text(stmt, index, s->data(), int(s->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(stmt, index);
        }
    }

    sqlite3* db_ = nullptr;
    // Indexed by Query and empty until Prepare; the connection that only migrates never fills it.
    std::array<std::unique_ptr<Statement>, std::size_t(Query::Count_)> statements_;
};

// The database and its log were just created or opened; syncing their folder keeps their names through a
// power loss (SQLite syncs the files' contents at every commit, not the folder that lists them).
void SyncFolderOf(const std::string& path) {
    // Made absolute first, because a bare file name has an empty parent path.
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is passed over without an error.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path, std::size_t connections) {
    {
        // Scoped so that the migrating connection is closed before the pool opens.
        SqliteConnection first(path);
        first.Migrate();
    }
    SyncFolderOf(path);
    // `true` selects the single writer, which opens one connection beyond the pool's.
    return std::make_unique<SqlStorage>(PreparedConnections<SqliteConnection>(path), connections, true);
}

} // namespace zt::server
