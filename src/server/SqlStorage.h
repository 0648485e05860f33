#pragma once

#include "data/DungeonRules.h"
#include "server/GroupCommit.h"
#include "server/SqlConnection.h"
#include "server/Storage.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace zt::server {

// The boards' rules over any SQL database the server speaks to: best-only records per player and board
// period, ranks from counts kept per floor and per bucket of report numbers within a floor, so a rank among a
// million players (all of them on one floor, even) reads a few hundred count rows and one bucket's slice of
// an index, never the whole board.
//
// Order on a board: the higher floor first; on an equal floor the report accepted first. Both are one
// integer, `sort_key` = floor * 2^40 + (2^40 - 1 - seq), seq being the accepted report's number.
class SqlStorage final : public Storage {
public:
    using Connect = std::function<std::unique_ptr<SqlConnection>()>;

    static constexpr std::int64_t kMaxFloor = DungeonRules::kMaxRankingFloor;
    // Reports per bucket of a floor's count: the most index entries a rank ever counts one by one.
    static constexpr std::int64_t kBucketSeqs = 4096;

    // With `oneWriter`, every write goes through one writer thread that commits the writes queued meanwhile
    // together (GroupCommit): SQLite takes one writer at a time and syncs at every commit. PostgreSQL lets
    // writers go on side by side on the pool's connections and groups their syncs itself.
    SqlStorage(const Connect& connect, std::size_t connections, bool oneWriter);
    ~SqlStorage() override;

    void CreatePlayer(const std::string& player, const std::string& name, const PlayerAuth& auth,
                      std::int64_t nowSeconds) override;
    std::optional<PlayerAuth> FindPlayer(const std::string& player) override;
    void SetName(const std::string& player, const std::string& name) override;
    void IssueRun(const std::string& run, const std::string& player, const std::string& board,
                  const std::string& seed, std::int64_t nowSeconds) override;
    std::optional<IssuedRun> FindRun(const std::string& run) override;
    std::optional<StoredAnswer> FindAnswer(const std::string& player, const std::string& run) override;
    StoredAnswer CommitReport(const ReportCommit& commit,
                              const std::function<StoredAnswer(std::int64_t rank)>& answerFor) override;
    BoardPage Top(const BoardKey& key, std::int64_t limit, std::int64_t offset) override;
    PlayerStanding Standing(const BoardKey& key, const std::string& player, std::int64_t around) override;

private:
    class Lease;

    // Runs `work` in a write transaction and returns once it is committed.
    void Write(const std::function<void(SqlConnection&)>& work);
    std::unique_ptr<SqlConnection> Take();
    void Give(std::unique_ptr<SqlConnection> connection);

    std::unique_ptr<GroupCommit> group_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// sort_key of a record (see SqlStorage).
std::int64_t SortKey(std::int64_t floor, std::int64_t seq);

// How a pool opens its connections of one kind on `where` (a file's path, a conninfo): each with its
// statements prepared.
template <typename Connection> SqlStorage::Connect PreparedConnections(const std::string& where) {
    return [where]() -> std::unique_ptr<SqlConnection> {
        auto connection = std::make_unique<Connection>(where);
        connection->Prepare();
        return connection;
    };
}

} // namespace zt::server
