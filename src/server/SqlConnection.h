#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zt::server {

// Every statement the storage runs, by name. Their texts are constants (SqlQueries.cpp), prepared once per
// connection; values only ever reach the database as bound parameters.
enum class Query {
    InsertPlayer,
    FindPlayer,
    SetName,
    InsertRun,
    FindRun,
    MarkRunUsed,
    FindAnswer,
    InsertReport,
    SetReportAnswer,
    FindRecord,
    UpsertRecord,
    CountFloorUp,
    CountFloorDown,
    CountBucketUp,
    CountBucketDown,
    BucketsAhead,
    PlayersOnBoard,
    PlayersAbove,
    SameFloorAhead,
    TopRows,
    RowsAbove,
    RowsBelow,
    Count_
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One connection to the database, used by one thread at a time (the storage keeps a pool of them).
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // A write transaction. SQLite takes the database's write lock at once, so two writers never deadlock
    // upgrading a read lock.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // A nested undo point inside a transaction, for one write of a group.
    virtual void Savepoint() = 0;
    virtual void ReleaseSavepoint() = 0;
    virtual void RollbackToSavepoint() = 0;
    // Holds the player's row until the transaction ends, so two server processes committing reports of one
    // player take turns (SQLite's write lock already does that).
    virtual void LockPlayer(const std::string& player) = 0;
    virtual SqlRows Run(Query query, const std::vector<SqlValue>& params) = 0;
};

// The statement texts in SQLite's placeholder form ("?").
const char* QueryText(Query query);

// Text of a cell that must be there.
std::string Cell(const SqlRow& row, std::size_t column);
std::int64_t IntCell(const SqlRow& row, std::size_t column);

} // namespace zt::server
