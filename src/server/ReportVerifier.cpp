/*
 * Turns a parsed RunReport into a Verdict, cheapest test first: static checks against the content
 * tables, then one replay, then tests on what the replay found. The first failure decides the
 * refusal word and ends the work. Nothing here changes after construction.
 */
#include "server/ReportVerifier.h"

#include "server/SqlStorage.h"

#include <algorithm>

namespace zt::server {

namespace {

Verdict Refuse(std::string reason, bool lasting = true) {
    return Verdict{false, 0, std::move(reason), lasting};
}

} // namespace

// replayer must not be null, as it is dereferenced here. contentVersion_ reads the member
// replayer_, not the moved-from parameter, so replayer_ has to stay declared before it. tables is
// kept by reference and must outlive the verifier.
ReportVerifier::ReportVerifier(const ContentTables& tables, std::unique_ptr<RunReplayer> replayer)
    : tables_(tables), replayer_(std::move(replayer)),
      contentVersion_(replayer_->ContentVersion().value_or(tables.version())) {}

bool ReportVerifier::LevelAllowed(std::int64_t level) const {
    return level >= tables_.minLevel() && level <= tables_.maxLevel();
}

std::string ReportVerifier::CheckStatic(const RunReport& report) const {
    if (report.content != contentVersion_) {
        return "content-version";
    }
    if (std::int64_t(report.deck.size()) != tables_.deckSize()) {
        return "bad-deck";
    }
    for (const DeckCard& slot : report.deck) {
        // Card ids count from 0: with a cardCount of 50, 49 passes and 50 is refused.
        if (slot.card < 0 || slot.card >= tables_.cardCount() || !LevelAllowed(slot.level)) {
            return "bad-deck";
        }
    }
    // Every card's level at the start (a reward card joins the run at its own): one per card of the table.
    if (!report.levels.empty() && std::int64_t(report.levels.size()) != tables_.cardCount()) {
        return "bad-deck";
    }
    for (const std::int64_t level : report.levels) {
        if (!LevelAllowed(level)) {
            return "bad-deck";
        }
    }
    return {};
}

Verdict ReportVerifier::Verify(const RunReport& report) const {
    if (std::string why = CheckStatic(report); !why.empty()) {
        return Refuse(std::move(why));
    }
    const std::optional<ReplayOutcome> replay = replayer_->Replay(report);
    if (!replay) {
        return Refuse("replay-unavailable", false);
    }
    if (!replay->refusal.empty()) {
        return Refuse(replay->refusal);
    }
    if (replay->floor < report.floor) {
        return Refuse("floor-not-reached");
    }
    for (const GuessOutcome& g : replay->guesses) {
        if (g.shown < 2 || g.shown > 14) {
            return Refuse("bad-choice");
        }
    }
    if (Foresight::Judge(replay->guesses).refused) {
        return Refuse("foresight");
    }
    // The floor comes from the replay, not the report: a claim of 12 whose replay reached 15 is
    // accepted at 15, capped at kMaxFloor.
    return Verdict{true, std::min(replay->floor, SqlStorage::kMaxFloor), {}, true};
}

} // namespace zt::server
