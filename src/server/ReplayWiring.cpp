#include "battle/RunJournal.h"
#include "battle/RunReplay.h"
#include "dungeon/DailyChallenge.h"
#include "server/ContentTables.h"
#include "server/RunReplayer.h"

#include <mutex>
#include <stdexcept>

namespace zt::server {

namespace {

// The game's replay: its tables and its headless world, one per process. The world's services are
// registered instances, so the verification workers take turns at it; a replay of 30 floors is short
// enough that the lock is the simple answer, and the pool still keeps the HTTP threads free.
class GameReplay final : public RunReplayer {
public:
    explicit GameReplay(const ContentTables& tables) : replay_({tables.resourceFolder()}) {
        if (!replay_.loaded()) {
            throw std::runtime_error("the replay's tables do not load: " + replay_.error());
        }
    }

    std::optional<ReplayOutcome> Replay(const RunReport& report) const override {
        ReplayOutcome outcome;
        std::string why;
        const std::optional<RunJournal> journal = RunJournal::FromJson(report.journal, why);
        if (!journal) {
            outcome.refusal = "malformed";
            return outcome;
        }
        const ReplayResult result = Play(*journal);
        outcome.refusal = result.refusal;
        outcome.floor = result.wave;
        outcome.guesses.reserve(result.guesses.size());
        for (const ReplayResult::Guess& g : result.guesses) {
            outcome.guesses.push_back({g.shown, g.right});
        }
        return outcome;
    }

    std::optional<std::string> ContentVersion() const override { return replay_.contentVersion(); }

private:
    ReplayResult Play(const RunJournal& journal) const {
        const std::lock_guard lock(mutex_);
        if (journal.daily && !IsTheDays(journal)) {
            ReplayResult refused;
            refused.refusal =
                journal.seed != DailyChallenge::SeedOf(*journal.daily) ? "seed-unknown" : "bad-deck";
            return refused;
        }
        return ReplayRun(journal, replay_);
    }

    // The day's challenge is the same run for everyone: that day's seed, deck (cards and levels) and
    // critical ratio, drawn from the replay's own tables (so under the lock).
    static bool IsTheDays(const RunJournal& journal) {
        const std::optional<DailyChallenge> day = DailyChallenge::Of(*journal.daily);
        return day && journal.seed == day->seed && journal.deck == day->deck &&
               journal.criRatio == day->criRatio;
    }

    mutable std::mutex mutex_;
    mutable ReplayTables replay_;
};

} // namespace

// The one place the game's replay is joined to the server: the server's own reading of the tables is gone
// before this runs, so the replay's registered table holders are the only ones in the process.
std::unique_ptr<RunReplayer> MakeRunReplayer(const ContentTables& tables) {
    return std::make_unique<GameReplay>(tables);
}

} // namespace zt::server
