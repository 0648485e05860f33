/*
 * Runs the shared SQL statements on PostgreSQL through libpq. OpenPostgresStorage first brings the
 * schema up to date on a connection of its own, then hands SqlStorage a way to open the working
 * connections. On those, Prepare registers the statements under names built from their Query
 * number, and Run executes them by the same names, so Prepare has to come first. Failures surface
 * as SqlError, and a dropped connection is reopened and prepared again by Heal.
 */
#include "server/PostgresStorage.h"

#include "server/SqlStorage.h"

#include <array>
#include <libpq-fe.h>

namespace zt::server {

namespace {

// Entry i takes the schema from version i to i + 1. Applied entries are not run again, so a schema
// change belongs in a new entry at the end. The fill in the second entry reads sort_key as floor *
// 2^40 + (2^40 - 1 - n): for n = 5000 the bucket is 5000 / 4096 = 1 in integer division.
constexpr std::array<const char*, 2> kMigrations = {
    "CREATE TABLE players(id TEXT PRIMARY KEY, name TEXT NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL,"
    " created_at BIGINT NOT NULL);"
    "CREATE TABLE runs(id TEXT PRIMARY KEY, player TEXT NOT NULL, board TEXT NOT NULL, seed TEXT NOT NULL,"
    " issued_at BIGINT NOT NULL, used INTEGER NOT NULL);"
    "CREATE TABLE reports(seq BIGSERIAL PRIMARY KEY, player TEXT NOT NULL, run TEXT NOT NULL,"
    " body_hash TEXT NOT NULL, status INTEGER NOT NULL, answer TEXT NOT NULL, floor BIGINT,"
    " offline INTEGER NOT NULL, received_at BIGINT NOT NULL, UNIQUE(player, run));"
    "CREATE TABLE records(board TEXT NOT NULL, period TEXT NOT NULL, player TEXT NOT NULL,"
    " floor BIGINT NOT NULL, sort_key BIGINT NOT NULL, offline INTEGER NOT NULL,"
    " PRIMARY KEY(board, period, player));"
    "CREATE INDEX records_order ON records(board, period, sort_key);"
    "CREATE TABLE floor_counts(board TEXT NOT NULL, period TEXT NOT NULL, floor BIGINT NOT NULL,"
    " players BIGINT NOT NULL, PRIMARY KEY(board, period, floor));",
    // Counts per bucket of 4096 report numbers within a floor, filled from the records already kept.
    "CREATE TABLE bucket_counts(board TEXT NOT NULL, period TEXT NOT NULL, floor BIGINT NOT NULL,"
    " bucket BIGINT NOT NULL, players BIGINT NOT NULL, PRIMARY KEY(board, period, floor, bucket));"
    "INSERT INTO bucket_counts(board, period, floor, bucket, players)"
    " SELECT board, period, floor, (1099511627775 - (sort_key - floor * 1099511627776)) / 4096, COUNT(*)"
    " FROM records GROUP BY board, period, floor, (1099511627775 - (sort_key - floor * 1099511627776)) / "
    "4096;",
};

// Any number that is ours alone: the key of the advisory lock the migrating process holds.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7261842019)";

// libpq numbers its placeholders; the statement texts are written once with "?" for both databases. This
// turns a constant text into another constant text; no value ever passes through it.
std::string NumberedPlaceholders(const char* text) {
    // Question marks inside single quotes are kept: "a = ? AND b = '?' AND c = ?" becomes "a = $1
    // AND b = '?' AND c = $2". A doubled quote flips the flag twice and so changes nothing.
    std::string out;
    int n = 0;
    bool quoted = false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\'') {
            quoted = !quoted;
        }
        if (*c == '?' && !quoted) {
            out += "$" + std::to_string(++n);
        } else {
            out += *c;
        }
    }
    return out;
}

// Owns one PGresult and clears it on scope exit, also when a check throws; copying is off because
// two owners would clear it twice.
class Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return result_; }

private:
    PGresult* result_;
};

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before PQfinish frees it. The
            // destructor does not run when the constructor throws, hence the explicit PQfinish.
            const std::string why = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw SqlError("cannot connect to PostgreSQL: " + why);
        }
        Exec("SET client_min_messages = warning");
        Exec("SET synchronous_commit = on");
    }
    ~PostgresConnection() override { PQfinish(conn_); }

    // The lock comes before the version is read: a second process waits here until the first
    // commits, then finds the new version and has nothing to run. Everything shares one
    // transaction, so a failing step leaves the schema as it was, and the end of the transaction
    // releases the lock. From version 1, the loop starts at v = 1, runs the second entry and
    // records version 2.
    void Migrate() {
        Begin();
        try {
            Exec(kMigrationLock);
            Exec("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY,"
                 " applied_at BIGINT NOT NULL)");
            const std::int64_t current = CurrentVersion();
            for (std::size_t v = std::size_t(current); v < kMigrations.size(); ++v) {
                // An entry holds several statements, which PQexec accepts in one string and
                // PQexecParams does not.
                Exec(kMigrations[v]);
                const std::string version = std::to_string(v + 1);
                const char* values[] = {version.c_str()};
                Result mark(PQexecParams(conn_,
                                         "INSERT INTO schema_migrations(version, applied_at)"
                                         " VALUES($1, extract(epoch from now())::bigint)",
                                         1, nullptr, values, nullptr, nullptr, 0));
                Check(mark.get(), PGRES_COMMAND_OK);
            }
            Commit();
        } catch (...) {
            Rollback();
            throw;
        }
    }

    void Prepare() {
        for (std::size_t q = 0; q < std::size_t(Query::Count_); ++q) {
            const std::string name = "q" + std::to_string(q);
            const std::string text = NumberedPlaceholders(QueryText(Query(q)));
            Result prepared(PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr));
            Check(prepared.get(), PGRES_COMMAND_OK);
        }
    }

    void Begin() override {
        Heal();
        Exec("BEGIN");
    }
    void Commit() override { Exec("COMMIT"); }
    void Rollback() override { Exec("ROLLBACK"); }
    // One name is enough for a whole group: PostgreSQL acts on the newest savepoint of that name.
    void Savepoint() override { Exec("SAVEPOINT one_write"); }
    void ReleaseSavepoint() override { Exec("RELEASE SAVEPOINT one_write"); }
    // This also lifts the aborted state a failed statement puts the transaction in, so the next
    // write can run.
    void RollbackToSavepoint() override { Exec("ROLLBACK TO SAVEPOINT one_write"); }
    // The row stays locked until the transaction ends, so this needs an open one. An id without a
    // row locks nothing and raises no error.
    void LockPlayer(const std::string& player) override {
        const char* values[] = {player.c_str()};
        Result locked(PQexecParams(conn_, "SELECT id FROM players WHERE id = $1 FOR UPDATE", 1, nullptr,
                                   values, nullptr, nullptr, 0));
        Check(locked.get(), PGRES_TUPLES_OK);
    }

    SqlRows Run(Query query, const std::vector<SqlValue>& params) override {
        Heal();
        std::vector<std::string> texts;
        std::vector<const char*> values;
        texts.reserve(params.size());
        for (const SqlValue& p : params) {
            if (const auto* i = std::get_if<std::int64_t>(&p)) {
                texts.push_back(std::to_string(*i));
            } else if (const auto* s = std::get_if<std::string>(&p)) {
                texts.push_back(*s);
            } else {
                // An empty text stands in for NULL, so that texts and params keep the same
                // indices.
                texts.emplace_back();
            }
        }
        // Pointers are taken once texts is complete, since a string moved by a growing vector can
        // leave its c_str() dangling. A null pointer is how libpq is told NULL.
        for (std::size_t i = 0; i < params.size(); ++i) {
            values.push_back(std::holds_alternative<std::nullptr_t>(params[i]) ? nullptr : texts[i].c_str());
        }
        const std::string name = "q" + std::to_string(std::size_t(query));
        Result result(
            PQexecPrepared(conn_, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK) {
            return {};
        }
        Check(result.get(), PGRES_TUPLES_OK);
        SqlRows rows;
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            SqlRow row;
            for (int c = 0; c < PQnfields(result.get()); ++c) {
                // PQgetvalue returns an empty string for NULL, so PQgetisnull has to tell the two
                // apart.
                row.push_back(PQgetisnull(result.get(), r, c)
                                  ? std::nullopt
                                  : std::optional<std::string>(PQgetvalue(result.get(), r, c)));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    void Exec(const char* sql) {
        Result result(PQexec(conn_, sql));
        const ExecStatusType status = PQresultStatus(result.get());
        // Both statuses count as success: BEGIN returns no rows, while the SELECT that takes the
        // migration lock does.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw SqlError(std::string("postgres: ") + PQresultErrorMessage(result.get()));
        }
    }

    void Check(PGresult* result, ExecStatusType wanted) {
        if (PQresultStatus(result) != wanted) {
            throw SqlError(std::string("postgres: ") + PQresultErrorMessage(result));
        }
    }

    // A connection the database dropped (a restart, a failover) is opened again before the next call; the
    // call that met the drop has failed already.
    void Heal() {
        if (PQstatus(conn_) != CONNECTION_BAD) {
            return;
        }
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) {
            throw SqlError(std::string("cannot reconnect to PostgreSQL: ") + PQerrorMessage(conn_));
        }
        // Prepared statements live in the server session, and the new session has none.
        Prepare();
    }

    std::int64_t CurrentVersion() {
        Result read(PQexec(conn_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations"));
        Check(read.get(), PGRES_TUPLES_OK);
        const std::int64_t version = std::stoll(PQgetvalue(read.get(), 0, 0));
        // Stops an older server from working on a schema it does not know; equal versions pass.
        if (version > std::int64_t(kMigrations.size())) {
            throw SqlError("the database is from a newer server (schema version " + std::to_string(version) +
                           ")");
        }
        return version;
    }

    PGconn* conn_;
};

} // namespace

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& conninfo, std::size_t connections) {
    {
        // The tables must exist before the working connections prepare, because PostgreSQL looks
        // up tables and columns at that point. The scope closes this connection before the storage
        // is built.
        PostgresConnection first(conninfo);
        first.Migrate();
    }
    return std::make_unique<SqlStorage>(PreparedConnections<PostgresConnection>(conninfo), connections,
                                        false);
}

} // namespace zt::server
