#include "server/ContentTables.h"
#include "server/RunReplayer.h"

namespace zt::server {

namespace {

// Until the game's run replay is linked in, no run can be proven, so none is accepted.
class NoReplay final : public RunReplayer {
public:
    std::optional<ReplayOutcome> Replay(const RunReport&) const override { return std::nullopt; }
};

} // namespace

// The one place the game's replay is joined to the server. Replace NoReplay with a class that
//   - holds the game's replay tables, loaded from tables.resourceFolder() (the server's own reading of the
//     tables is gone by now, so the replay's registered table holders are the only ones in the process);
//   - answers ContentVersion() with the version the game's reader gives those tables;
//   - in Replay, reads report.journal as the game's journal (a journal it cannot read is refused
//     "malformed"), plays it under a mutex (the replay's world is one per process, while the verification
//     workers are several), and fills a ReplayOutcome: the refusal the replay gives (empty when every choice
//     was possible), the floor it reached, and every guess with the number shown and whether it was right.
std::unique_ptr<RunReplayer> MakeRunReplayer(const ContentTables& tables) {
    (void)tables;
    return std::make_unique<NoReplay>();
}

} // namespace zt::server
