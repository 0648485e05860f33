/*
 * Keeps players, runs, reports and ranked records in SQL and works out ranks from count tables.
 * Reads borrow a pooled connection through a Lease; writes pass through Write, which hands them to
 * the group writer or runs them in a transaction of their own. A report is committed in a fixed
 * order: lock, look for an earlier answer, insert to obtain its number, update records, update
 * counts, rank, store the answer. Records and both count tables have to change in the same
 * transaction, since a rank adds up figures from all three.
 */
#include "server/SqlStorage.h"

#include <algorithm>
#include <tuple>

namespace zt::server {

namespace {

// The width of one floor's range of sort keys. Report numbers must stay within 0 to 2^40 - 1, or a
// key would spill into a neighbouring floor. Stored keys and the bucket migration in the SQLite
// schema use the same number, so it cannot change on its own.
constexpr std::int64_t kSeqSpan = std::int64_t(1) << 40;

std::vector<SqlValue> Key(const BoardKey& key) {
    return {key.board, key.period};
}

// Puts board and period first, so it only suits queries whose first two placeholders are those.
std::vector<SqlValue> KeyAnd(const BoardKey& key, std::vector<SqlValue> more) {
    std::vector<SqlValue> params = Key(key);
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

// No row gives nullopt, but a row holding NULL throws in IntCell; the summing queries avoid that
// with COALESCE.
std::optional<std::int64_t> FirstInt(const SqlRows& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return IntCell(rows.front(), 0);
}

// Column numbers follow ZT_BOARD_ROWS: floor, offline, name. The rank is not in the row; the
// caller counts it.
BoardRow RowOf(const SqlRow& row, std::int64_t rank) {
    return BoardRow{rank, Cell(row, 2), IntCell(row, 0), IntCell(row, 1) != 0};
}

struct Record {
    std::int64_t floor;
    std::int64_t sortKey;
    bool offline;

    // Undoes SortKey. For floor 3 and report 5000, taking off 3 * 2^40 leaves 2^40 - 1 - 5000, and
    // subtracting that from 2^40 - 1 gives 5000 again, which falls in bucket 5000 / 4096 = 1.
    std::int64_t seq() const { return kSeqSpan - 1 - (sortKey - floor * kSeqSpan); }
    std::int64_t bucket() const { return seq() / SqlStorage::kBucketSeqs; }
};

std::optional<Record> FindRecord(SqlConnection& db, const BoardKey& key, const std::string& player) {
    const SqlRows rows = db.Run(Query::FindRecord, KeyAnd(key, {player}));
    if (rows.empty()) {
        return std::nullopt;
    }
    return Record{IntCell(rows[0], 0), IntCell(rows[0], 1), IntCell(rows[0], 2) != 0};
}

std::int64_t PlayersOn(SqlConnection& db, const BoardKey& key) {
    return FirstInt(db.Run(Query::PlayersOnBoard, Key(key))).value_or(0);
}

// 1 + the players on higher floors (a few hundred count rows) + those on the same floor in earlier buckets
// (at most one count row per bucket) + those ahead in the same bucket (at most kBucketSeqs index entries).
std::int64_t RankOf(SqlConnection& db, const BoardKey& key, const Record& record) {
    const std::int64_t higher =
        FirstInt(db.Run(Query::PlayersAbove, KeyAnd(key, {record.floor}))).value_or(0);
    const std::int64_t earlier =
        FirstInt(db.Run(Query::BucketsAhead, KeyAnd(key, {record.floor, record.bucket()}))).value_or(0);
    // The exclusive upper end of the bucket's keys. The lowest number in a bucket has its highest
    // key, and the + 1 lets that report count too. For report 5000 the bucket starts at 4096, so
    // reports 4096 to 4999 are counted as ahead; the player's own key is the exclusive lower end.
    const std::int64_t bucketTop = SortKey(record.floor, record.bucket() * SqlStorage::kBucketSeqs) + 1;
    const std::int64_t ahead =
        FirstInt(db.Run(Query::SameFloorAhead, KeyAnd(key, {record.sortKey, bucketTop}))).value_or(0);
    return 1 + higher + earlier + ahead;
}

// One player's move on the counts: off the old floor and bucket, onto the new.
struct CountChange {
    std::string board;
    std::string period;
    std::int64_t floor;
    std::int64_t bucket;
    // True adds the player to the counts, false takes the player off.
    bool up;

    // Floor comes before bucket, so one sort serves both loops of ApplyCounts; on equal rows the
    // decrement goes first.
    auto Order() const { return std::tie(board, period, floor, bucket, up); }
};

// Every transaction touches the shared count rows in one order (all floor counts by key, then all bucket
// counts by key), so two players' commits on two server processes can wait for each other but never deadlock.
void ApplyCounts(SqlConnection& db, std::vector<CountChange> changes) {
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.Order() < b.Order(); });
    for (const CountChange& c : changes) {
        db.Run(c.up ? Query::CountFloorUp : Query::CountFloorDown, {c.board, c.period, c.floor});
    }
    for (const CountChange& c : changes) {
        db.Run(c.up ? Query::CountBucketUp : Query::CountBucketDown, {c.board, c.period, c.floor, c.bucket});
    }
}

// Keeps the floor when it beats the player's best on this board; an equal floor keeps the earlier run.
void KeepBest(SqlConnection& db, const BoardKey& key, const ReportCommit& commit, std::int64_t seq,
              std::vector<CountChange>& counts) {
    const std::optional<Record> old = FindRecord(db, key, commit.player);
    // Also covers a lower floor: neither the record nor the counts change.
    if (old && old->floor >= commit.floor) {
        return;
    }
    // The old floor and bucket come from the record as read before the upsert overwrites it. A
    // best of floor 12 from report 100 beaten by floor 15 from report 9000 gives floor 12, bucket
    // 0 down and floor 15, bucket 2 up. The changes are only collected here, because ApplyCounts
    // must sort those of all boards together.
    if (old) {
        counts.push_back({key.board, key.period, old->floor, old->bucket(), false});
    }
    const Record now{commit.floor, SortKey(commit.floor, seq), commit.offline};
    db.Run(Query::UpsertRecord,
           KeyAnd(key, {commit.player, now.floor, now.sortKey, std::int64_t(now.offline ? 1 : 0)}));
    counts.push_back({key.board, key.period, now.floor, now.bucket(), true});
}

StoredAnswer AnswerOf(const SqlRow& row) {
    return StoredAnswer{int(IntCell(row, 0)), Cell(row, 1), Cell(row, 2)};
}

// Stores the verdict and the records in the caller's transaction; the earlier verdict when there is one.
StoredAnswer CommitInTransaction(SqlConnection& db, const ReportCommit& commit,
                                 const std::function<StoredAnswer(std::int64_t rank)>& answerFor) {
    // Must come before the lookup and the reads of the player's records, which decide what is
    // written below.
    db.LockPlayer(commit.player);
    // A repeated report ends here: nothing is written and answerFor is not called.
    if (const SqlRows earlier = db.Run(Query::FindAnswer, {commit.player, commit.run}); !earlier.empty()) {
        return AnswerOf(earlier[0]);
    }
    // A refused report keeps floor 0.
    const std::int64_t floor = commit.accepted ? commit.floor : 0;
    // The row goes in with status 0 and an empty answer, because the answer needs the rank and the
    // rank needs the number this insert returns. SetReportAnswer fills both in below.
    const SqlRows inserted =
        db.Run(Query::InsertReport, {commit.player, commit.run, commit.bodyHash, floor,
                                     std::int64_t(commit.offline ? 1 : 0), commit.nowSeconds});
    // On a conflict over player and run the insert does nothing and returns no row. Throwing
    // leaves the caller's transaction uncommitted.
    if (inserted.empty()) {
        throw SqlError("a report of this run was stored meanwhile");
    }
    const std::int64_t seq = IntCell(inserted[0], 0);
    // An offline report leaves the runs table alone. The update matches the run and the player, so
    // a run issued to somebody else is not marked.
    if (!commit.offline) {
        db.Run(Query::MarkRunUsed, {commit.run, commit.player});
    }
    // Stays 0 for a refused report or one without boards.
    std::int64_t rank = 0;
    if (commit.accepted) {
        std::vector<CountChange> counts;
        for (const BoardKey& key : commit.boards) {
            KeepBest(db, key, commit, seq, counts);
        }
        // Has to precede RankOf, which sums the very rows changed here.
        ApplyCounts(db, std::move(counts));
        if (!commit.boards.empty()) {
            // Read again because the record may still be an older, better one: the rank is that of
            // the player's best, not of this report.
            if (const std::optional<Record> own = FindRecord(db, commit.boards.front(), commit.player)) {
                rank = RankOf(db, commit.boards.front(), *own);
            }
        }
    }
    // Runs inside the transaction, so a slow callback holds up other writers, and one that throws
    // keeps the report from being stored.
    StoredAnswer answer = answerFor(rank);
    answer.bodyHash = commit.bodyHash;
    db.Run(Query::SetReportAnswer, {std::int64_t(answer.status), answer.body, seq});
    return answer;
}

} // namespace

// Subtracting seq makes the earlier report the larger key: on one floor, report 7 gets a key one
// above report 8. Any report of floor 3 still beats every report of floor 2 while seq stays below
// 2^40.
std::int64_t SortKey(std::int64_t floor, std::int64_t seq) {
    return floor * kSeqSpan + (kSeqSpan - 1 - seq);
}

// A connection borrowed from the pool for one call; a call that throws mid-transaction rolls it back.
class SqlStorage::Lease {
public:
    // Waits until a connection is free. A thread that already holds a Lease must not take a second
    // one: with a pool of one it would wait for itself.
    explicit Lease(SqlStorage& owner) : owner_(owner), connection_(owner.Take()) {}
    ~Lease() {
        if (inTransaction_) {
            try {
                connection_->Rollback();
            } catch (const SqlError&) {
                // The connection is broken; it is still handed back and reports its error on next use.
            }
        }
        owner_.Give(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    SqlConnection* operator->() { return connection_.get(); }
    SqlConnection& operator*() { return *connection_; }
    void Begin() {
        connection_->Begin();
        // Set only once BEGIN has succeeded, so a failed one is not rolled back.
        inTransaction_ = true;
    }
    void Commit() {
        connection_->Commit();
        // Cleared only after COMMIT succeeded; if it throws, the destructor still rolls back.
        inTransaction_ = false;
    }

private:
    SqlStorage& owner_;
    std::unique_ptr<SqlConnection> connection_;
    bool inTransaction_ = false;
};

SqlStorage::SqlStorage(const Connect& connect, std::size_t connections, bool oneWriter) {
    // At least one connection, or Take would wait forever.
    for (std::size_t i = 0; i < std::max<std::size_t>(connections, 1); ++i) {
        idle_.push_back(connect());
    }
    if (oneWriter) {
        // The writer gets a connection of its own, outside the pool, so queued writes do not use
        // up the readers' connections.
        group_ = std::make_unique<GroupCommit>(connect());
    }
}

SqlStorage::~SqlStorage() = default;

void SqlStorage::Write(const std::function<void(SqlConnection&)>& work) {
    if (group_) {
        group_->Run(work);
        return;
    }
    // When `work` throws, Commit is skipped and the Lease rolls back as it goes out of scope.
    Lease db(*this);
    db.Begin();
    work(*db);
    db.Commit();
}

std::unique_ptr<SqlConnection> SqlStorage::Take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty(); });
    // Takes the connection handed back last, so under light load the same few are reused.
    std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void SqlStorage::Give(std::unique_ptr<SqlConnection> connection) {
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    freed_.notify_one();
}

void SqlStorage::CreatePlayer(const std::string& player, const std::string& name, const PlayerAuth& auth,
                              std::int64_t nowSeconds) {
    Write([&](SqlConnection& db) {
        // The name stored is the separate argument; auth.name is not used.
        db.Run(Query::InsertPlayer, {player, name, auth.salt, auth.hash, nowSeconds});
    });
}

std::optional<PlayerAuth> SqlStorage::FindPlayer(const std::string& player) {
    Lease db(*this);
    const SqlRows rows = db->Run(Query::FindPlayer, {player});
    if (rows.empty()) {
        return std::nullopt;
    }
    return PlayerAuth{Cell(rows[0], 0), Cell(rows[0], 1), Cell(rows[0], 2)};
}

void SqlStorage::SetName(const std::string& player, const std::string& name) {
    Write([&](SqlConnection& db) { db.Run(Query::SetName, {name, player}); });
}

void SqlStorage::IssueRun(const std::string& run, const std::string& player, const std::string& board,
                          const std::string& seed, std::int64_t nowSeconds) {
    Write([&](SqlConnection& db) { db.Run(Query::InsertRun, {run, player, board, seed, nowSeconds}); });
}

std::optional<IssuedRun> SqlStorage::FindRun(const std::string& run) {
    Lease db(*this);
    const SqlRows rows = db->Run(Query::FindRun, {run});
    if (rows.empty()) {
        return std::nullopt;
    }
    return IssuedRun{Cell(rows[0], 0), Cell(rows[0], 1), IntCell(rows[0], 2) != 0};
}

std::optional<StoredAnswer> SqlStorage::FindAnswer(const std::string& player, const std::string& run) {
    Lease db(*this);
    const SqlRows rows = db->Run(Query::FindAnswer, {player, run});
    if (rows.empty()) {
        return std::nullopt;
    }
    return AnswerOf(rows[0]);
}

StoredAnswer SqlStorage::CommitReport(const ReportCommit& commit,
                                      const std::function<StoredAnswer(std::int64_t rank)>& answerFor) {
    StoredAnswer answer;
    // The lambda fills `answer` by reference, and it is returned only once Write has come back, so
    // a failed commit yields an exception and no answer.
    Write([&](SqlConnection& db) { answer = CommitInTransaction(db, commit, answerFor); });
    return answer;
}

BoardPage SqlStorage::Top(const BoardKey& key, std::int64_t limit, std::int64_t offset) {
    Lease db(*this);
    BoardPage page;
    page.players = PlayersOn(*db, key);
    // Rows come best first, so ranks follow from the offset: with offset 20 the first row is rank
    // 21.
    std::int64_t rank = offset;
    for (const SqlRow& row : db->Run(Query::TopRows, KeyAnd(key, {limit, offset}))) {
        page.rows.push_back(RowOf(row, ++rank));
    }
    return page;
}

PlayerStanding SqlStorage::Standing(const BoardKey& key, const std::string& player, std::int64_t around) {
    Lease db(*this);
    PlayerStanding standing;
    standing.players = PlayersOn(*db, key);
    const std::optional<Record> own = FindRecord(*db, key, player);
    // A player without a record gets just the number of players on the board.
    if (!own) {
        return standing;
    }
    const std::int64_t rank = RankOf(*db, key, *own);
    const SqlRows above = db->Run(Query::RowsAbove, KeyAnd(key, {own->sortKey, around}));
    // The rows above arrive nearest first and are walked backwards to read in rank order. At rank
    // 10 with two rows above, index 1 becomes rank 8 and index 0 rank 9.
    for (std::size_t i = above.size(); i-- > 0;) {
        standing.around.push_back(RowOf(above[i], rank - std::int64_t(i) - 1));
    }
    // FindRecord does not select the name, so it is fetched apart; a missing player row gives an
    // empty name.
    const std::optional<PlayerAuth> self = [&]() -> std::optional<PlayerAuth> {
        const SqlRows rows = db->Run(Query::FindPlayer, {player});
        return rows.empty() ? std::nullopt : std::optional(PlayerAuth{Cell(rows[0], 0), "", ""});
    }();
    standing.own = BoardRow{rank, self ? self->name : std::string(), own->floor, own->offline};
    standing.around.push_back(*standing.own);
    std::int64_t below = rank;
    for (const SqlRow& row : db->Run(Query::RowsBelow, KeyAnd(key, {own->sortKey, around}))) {
        standing.around.push_back(RowOf(row, ++below));
    }
    return standing;
}

} // namespace zt::server
