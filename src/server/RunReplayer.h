#pragma once

#include "server/Foresight.h"
#include "server/RunReport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt::server {

class ContentTables;

// What replaying a run's journal with the game's rules found.
struct ReplayOutcome {
    // Empty when every choice was possible; otherwise the refusal ("bad-choice" and the like).
    std::string refusal;
    // The deepest floor the replay reached.
    std::int64_t floor = 0;
    // Every higher/lower guess of the run in order, for the foresight test.
    std::vector<GuessOutcome> guesses;
};

// Plays a reported run again from its seed, deck and choices. Called from the verification workers, several
// at once: an implementation keeps its state per call.
class RunReplayer {
public:
    virtual ~RunReplayer() = default;
    // nullopt when this server cannot replay runs at all; such a report is refused ("replay-unavailable"),
    // never taken on its word.
    virtual std::optional<ReplayOutcome> Replay(const RunReport& report) const = 0;
    // The content version the replay plays, when it knows it better than the server's own reading of the
    // tables (the game's own version of them); reports of any other version are refused.
    virtual std::optional<std::string> ContentVersion() const { return std::nullopt; }
};

// The replayer the server runs with (ReplayWiring.cpp).
std::unique_ptr<RunReplayer> MakeRunReplayer(const ContentTables& tables);

} // namespace zt::server
