// Replaying a run's journal by the rules, as the leaderboard checks a reported run, and committing one
// choice of the player to the suspended run's journal.

#include "BenchSetup.h"
#include "autoplay/BattleBot.h"
#include "battle/BattleManager.h"
#include "battle/RunReplay.h"
#include "data/GameData.h"
#include "platform/AppendFile.h"
#include "platform/FileWriter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace zt::bench {
namespace {

constexpr int kFloors = 30;
constexpr int kJournals = 4;

// Thrown from the bot when the run reaches the floor after the last one timed.
struct Deep {};

// Ranking runs of a strong but not overwhelming player (levels and critical bonus of a long career), cut as
// floor 31 begins: 30 floors with several turns each, the length the leaderboard ranks.
std::vector<RunJournal> ThirtyFloorJournals(int& turns) {
    std::vector<RunJournal> journals;
    HeadlessGame game(nullptr, HeadlessGame::Mode::kAutoplay);
    turns = 0;
    for (int attempt = 0; attempt < 200 && int(journals.size()) < kJournals; ++attempt) {
        GameData& profile = *GameData::instanceGD;
        std::fill(profile.cardLevel.begin(), profile.cardLevel.end(), 12);
        profile.criRatio = 160.0f;
        profile.dungeonID = 1;
        game.driver().LoadScene("Battle");
        BattleBot bot(game.driver());
        const auto* bm = game.driver().Require("Canvas/BattleManager").GetComponent<BattleManager>();
        bot.OnWave([](int wave) {
            if (wave > kFloors) {
                throw Deep{};
            }
        });
        try {
            bot.Play();
        } catch (const Deep&) {
            journals.push_back(bm->journal());
            turns += bm->turnNum;
        }
        game.driver().LoadScene("Dungeon");
        game.driver().Wait(0.1);
    }
    return journals;
}

// Budget: at least 300 thirty-floor replays a second on one core (the `runs/s` counter).
void BM_ReplayThirtyFloors(benchmark::State& state) {
    int turns = 0;
    const std::vector<RunJournal> journals = ThirtyFloorJournals(turns);
    if (int(journals.size()) < kJournals) {
        state.SkipWithError("no run reached floor 30");
        return;
    }
    ReplayTables tables({std::string(ZARTUGA_SOURCE_DIR) + "/assets"});
    std::size_t next = 0;
    int wrong = 0;
    for (auto _ : state) {
        const RunJournal& journal = journals[next++ % journals.size()];
        const ReplayResult r = ReplayRun(journal, tables);
        wrong += r.wave != kFloors + 1 || !r.accepted() ? 1 : 0;
        benchmark::DoNotOptimize(r.wave);
    }
    if (wrong > 0) {
        state.SkipWithError("a replay did not reach floor 31");
    }
    state.counters["runs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns/run"] = double(turns) / double(journals.size());
}
BENCHMARK(BM_ReplayThirtyFloors)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Budget: a choice committed in under 1 ms. `Arg(0)`: the line written, then synced to storage before the
// call returns; `Arg(1)`: written before the call returns (a killed process cannot lose it), synced on the
// writer's thread as the game does. The third figure is the storage itself: one byte appended and synced
// with nothing of ours around it, the floor any synced commit stands on.
void BM_CommitChoice(benchmark::State& state) {
    ScratchFolder folder;
    FileWriter writer;
    const auto file = AppendFile::Create(folder.path() + "run.choices", "{\"runID\":1}",
                                         state.range(0) == 1 ? &writer : nullptr);
    if (!file) {
        state.SkipWithError("no journal file");
        return;
    }
    for (auto _ : state) {
        file->Append("P12");
    }
    file->Sync();
}
BENCHMARK(BM_CommitChoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StorageSyncAlone(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.path() + "bytes";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    for (auto _ : state) {
        const ssize_t ignored = ::write(fd, "x", 1);
        benchmark::DoNotOptimize(ignored);
        ::fdatasync(fd);
    }
    ::close(fd);
}
BENCHMARK(BM_StorageSyncAlone)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace zt::bench
