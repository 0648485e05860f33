// Whole normal-dungeon runs on simulated time through the real battle screen, as `zartuga autoplay` plays
// them.

#include "BenchSetup.h"
#include "data/GameData.h"
#include "tools/autoplay/BattleBot.h"
#include "tools/autoplay/LeaveBattle.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace zt::bench {
namespace {

// Budget: at least 200 runs a second on one core, so a thousand-run balance check takes seconds. One game
// serves every run, as in `zartuga autoplay --runs N`: the profile grows from run to run (gold, reward
// cards), and the seed is fixed, so the same runs are timed every time.
void BM_AutoplayNormalRun(benchmark::State& state) {
    HeadlessGame game;
    std::int64_t waves = 0;
    std::int64_t turns = 0;
    for (auto _ : state) {
        if (GameData* profile = GameData::instanceGD.Get()) {
            profile->dungeonID = 0;
        }
        game.driver().LoadScene("Battle");
        BattleBot bot(game.driver(), game.host().random());
        const RunReport report = bot.Play();
        if (report.outcome == "stuck") {
            state.SkipWithError("a run got stuck");
            break;
        }
        waves += report.wave;
        turns += report.turns;
        LeaveFinishedBattle(game.driver());
    }
    const double runs = double(state.iterations());
    state.counters["runs/s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
    state.counters["waves/run"] = double(waves) / std::max(1.0, runs);
    state.counters["turns/run"] = double(turns) / std::max(1.0, runs);
}
// A fixed number of runs: the profile grows from run to run, so every timing covers the same runs.
BENCHMARK(BM_AutoplayNormalRun)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
} // namespace zt::bench
