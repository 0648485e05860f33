// zartuga-server with a stand-in for the game's replay, for the API, load and kill tests only (never
// installed): a report's journal carries under "script" what the replay is to find, so the tests reach every
// branch after the replay before the game's replay is joined in. A journal without a script is refused as the
// real server refuses it today ("replay-unavailable").
#include "server/ServerMain.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace zt::server {

namespace {

class ScriptedReplay final : public RunReplayer {
public:
    std::optional<ReplayOutcome> Replay(const RunReport& report) const override {
        const auto script = report.journal.find("script");
        if (script == report.journal.end() || !script->is_object()) {
            return std::nullopt;
        }
        // A replay that takes its time, for the test that other requests go on meanwhile.
        if (const auto sleep = script->find("sleepMs");
            sleep != script->end() && sleep->is_number_integer()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(sleep->get<int>(), 0, 10000)));
        }
        ReplayOutcome outcome;
        outcome.floor = script->value("floor", std::int64_t(0));
        outcome.refusal = script->value("refusal", std::string());
        if (const auto guesses = script->find("guesses"); guesses != script->end() && guesses->is_array()) {
            for (const auto& g : *guesses) {
                if (g.is_array() && g.size() == 2 && g[0].is_number_integer() && g[1].is_boolean()) {
                    outcome.guesses.push_back({g[0].get<int>(), g[1].get<bool>()});
                }
            }
        }
        return outcome;
    }
};

} // namespace

} // namespace zt::server

int main(int argc, char** argv) {
    return zt::server::RunServer(argc, argv, [](const zt::server::ContentTables&) {
        return std::make_unique<zt::server::ScriptedReplay>();
    });
}
