#include "server/RunReplayer.h"

namespace zt::server {

namespace {

// Until the game's run replay is linked in, no run can be proven, so none is accepted.
class NoReplay final : public RunReplayer {
public:
    std::optional<ReplayOutcome> Replay(const RunReport&) const override { return std::nullopt; }
};

} // namespace

// The one place the game's replay is joined to the server: replace NoReplay with a class whose Replay feeds
// report.journal to the game's RunReplay and fills a ReplayOutcome with the floor it reached, every guess
// (the number shown, whether it was right) and a refusal when a choice was impossible.
std::unique_ptr<RunReplayer> MakeRunReplayer(const ContentTables&) {
    return std::make_unique<NoReplay>();
}

} // namespace zt::server
