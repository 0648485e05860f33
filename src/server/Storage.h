#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt::server {

// What the server keeps of a player: the name shown on the boards and the salted hash of the secret (the
// secret itself is never stored).
struct PlayerAuth {
    std::string name;
    std::string salt;
    std::string hash;
};

// A seed handed out by POST /v1/runs.
struct IssuedRun {
    std::string player;
    std::string seed;
    bool used = false;
};

// One board of one period: "all", "week:2027-01-04" (the Monday, Japan time), "day:2027-01-05".
struct BoardKey {
    std::string board; // "ranking"
    std::string period;
};

struct BoardRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t floor = 0;
    bool offline = false;
};

struct BoardPage {
    std::int64_t players = 0;
    std::vector<BoardRow> rows;
};

struct PlayerStanding {
    std::int64_t players = 0;
    std::optional<BoardRow> own;
    std::vector<BoardRow> around; // the players above, then below, in rank order, the player included
};

// The verdict on a report, kept so the same report sent again answers exactly as the first time.
struct StoredAnswer {
    int status = 0;
    std::string body;
    std::string bodyHash; // of the report as it was sent
};

// A verified report about to be committed: the verdict and, when accepted, the floor on every board key.
struct ReportCommit {
    std::string player;
    std::string run;
    bool offline = false;
    std::string bodyHash;
    bool accepted = false;
    std::int64_t floor = 0;
    std::string refusal;          // when not accepted
    std::vector<BoardKey> boards; // the keys an accepted floor enters: all, this week, today
    std::int64_t nowSeconds = 0;
};

// The server's one way to its database. Each call is one transaction; an answer the caller sends after a
// call returned is on disk (synchronous commits), so it survives the process being killed and power loss.
// Implementations are safe to call from many threads at once.
class Storage {
public:
    virtual ~Storage() = default;

    virtual void CreatePlayer(const std::string& player, const std::string& name, const PlayerAuth& auth,
                              std::int64_t nowSeconds) = 0;
    virtual std::optional<PlayerAuth> FindPlayer(const std::string& player) = 0;
    virtual void SetName(const std::string& player, const std::string& name) = 0;

    virtual void IssueRun(const std::string& run, const std::string& player, const std::string& board,
                          const std::string& seed, std::int64_t nowSeconds) = 0;
    virtual std::optional<IssuedRun> FindRun(const std::string& run) = 0;

    // The answer given to this player's report of this run before, if any.
    virtual std::optional<StoredAnswer> FindAnswer(const std::string& player, const std::string& run) = 0;
    // Stores the verdict, marks an issued run used, and keeps an accepted floor on each board where it beats
    // the player's best (an equal floor keeps the earlier run). `answerFor` makes the answer body from the
    // player's rank on the first board key after the commit. When another request stored a verdict for the
    // same player and run first, that verdict is returned instead and nothing changes.
    virtual StoredAnswer CommitReport(const ReportCommit& commit,
                                      const std::function<StoredAnswer(std::int64_t rank)>& answerFor) = 0;

    virtual BoardPage Top(const BoardKey& key, std::int64_t limit, std::int64_t offset) = 0;
    virtual PlayerStanding Standing(const BoardKey& key, const std::string& player, std::int64_t around) = 0;
};

} // namespace zt::server
