#include "server/ReportVerifier.h"

#include "server/SqlStorage.h"

#include <algorithm>

namespace zt::server {

namespace {

Verdict Refuse(std::string reason, bool lasting = true) {
    return Verdict{false, 0, std::move(reason), lasting};
}

} // namespace

ReportVerifier::ReportVerifier(const ContentTables& tables, std::unique_ptr<RunReplayer> replayer)
    : tables_(tables), replayer_(std::move(replayer)) {}

std::string ReportVerifier::CheckStatic(const RunReport& report) const {
    if (report.content != tables_.version()) {
        return "content-version";
    }
    if (std::int64_t(report.deck.size()) != tables_.deckSize()) {
        return "bad-deck";
    }
    for (const DeckCard& slot : report.deck) {
        if (slot.card < 0 || slot.card >= tables_.cardCount() || slot.level < tables_.minLevel() ||
            slot.level > tables_.maxLevel()) {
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
    return Verdict{true, std::min(replay->floor, SqlStorage::kMaxFloor), {}, true};
}

} // namespace zt::server
