// Whole normal-dungeon runs on simulated time through the real battle screen, as `zartuga autoplay` plays
// them.

#include "BenchSetup.h"
#include "autoplay/BattleBot.h"
#include "autoplay/LeaveBattle.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zt::bench {
namespace {

// Plays `runs` whole normal runs in one game, as `zartuga autoplay --runs N` does.
bool PlayNormalRuns(HeadlessGame& game, int runs) {
    for (int i = 0; i < runs; ++i) {
        if (GameData* profile = GameData::instanceGD.Get()) {
            profile->dungeonID = 0;
        }
        game.driver().LoadScene("Battle");
        BattleBot bot(game.driver());
        if (bot.Play().outcome == "stuck") {
            return false;
        }
        LeaveFinishedBattle(game.driver());
    }
    return true;
}

// Peak resident memory in KB of this program run again as a probe playing `runs` runs; negative when the
// probe failed.
long PeakKilobytesOfRuns(int runs) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string probe = "--probe=autoplay";
    const std::string count = std::to_string(runs);
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(probe.c_str()),
                               const_cast<char*>(count.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

// Budget: the peak memory of 2000 runs within 1.3x of 200 runs' (the `x_200` counter). Each figure is a
// fresh process of its own, so neither inherits the other's heap.
void BM_AutoplayPeakMemory(benchmark::State& state) {
    long small = 0;
    long large = 0;
    for (auto _ : state) {
        small = PeakKilobytesOfRuns(200);
        large = PeakKilobytesOfRuns(2000);
        if (small <= 0 || large <= 0) {
            state.SkipWithError("a probe failed");
            return;
        }
    }
    state.counters["MB_200"] = double(small) / 1024.0;
    state.counters["MB_2000"] = double(large) / 1024.0;
    state.counters["x_200"] = double(large) / double(small);
}
BENCHMARK(BM_AutoplayPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

// Budget: at least 200 runs a second on one core, so a thousand-run balance check takes seconds. One game
// serves every run, as in `zartuga autoplay --runs N`: the profile grows from run to run (gold, reward
// cards), and the seed is fixed, so the same runs are timed every time.
void BM_AutoplayNormalRun(benchmark::State& state) {
    HeadlessGame game(nullptr, HeadlessGame::Mode::kAutoplay);
    std::int64_t waves = 0;
    std::int64_t turns = 0;
    for (auto _ : state) {
        if (GameData* profile = GameData::instanceGD.Get()) {
            profile->dungeonID = 0;
        }
        game.driver().LoadScene("Battle");
        BattleBot bot(game.driver());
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
// A fixed number of runs: the profile grows from run to run, so every timing covers the same runs. Real time:
// the saves' waits on the disk count, as they do for the command.
BENCHMARK(BM_AutoplayNormalRun)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A player beyond any real one: every card at a level no player reaches and a large critical bonus, so that
// every floor up to 150 falls in one turn while the deck grows by a reward card per floor. The figure is
// then the cost of playing a floor with a long deck; a real profile's deep floors take more turns, which is
// the game and not the cost of playing it (the `turns_floor` counters tell).
void MakeStrongProfile(GameData& profile) {
    constexpr int kLevel = 200;
    constexpr float kCriticalBonus = 300.0f;
    std::fill(profile.cardLevel.begin(), profile.cardLevel.end(), kLevel);
    profile.criRatio = kCriticalBonus;
    profile.dungeonID = 1;
}

// Budget: flat cost per floor, the floor 150 within 1.5x of floor 10 (the `x_floor10` counters). One deep
// ranking run with a strong profile, the processor time of each floor (from its start to the next one's)
// taken on this thread; each figure is the mean of five floors from the one named, so one long battle does
// not decide it.
void BM_AutoplayRankingFloors(benchmark::State& state) {
    constexpr std::array kFloors{10, 50, 100, 150};
    constexpr int kSpan = 5;
    HeadlessGame game(nullptr, HeadlessGame::Mode::kAutoplay);
    GameData* profile = GameData::instanceGD.Get();
    if (profile == nullptr) {
        state.SkipWithError("no profile");
        return;
    }
    std::vector<double> floorSeconds;
    std::vector<int> floorTurns;
    int deepest = 0;
    for (auto _ : state) {
        MakeStrongProfile(*profile);
        game.driver().LoadScene("Battle");
        BattleBot bot(game.driver());
        const auto* bm = game.driver().Require("Canvas/BattleManager").GetComponent<BattleManager>();
        std::vector<double> starts;
        std::vector<int> startTurns;
        bot.OnWave([&](int wave) {
            starts.resize(std::size_t(std::max(wave, 0)) + 1, -1.0);
            startTurns.resize(starts.size(), -1);
            starts[std::size_t(wave)] = ThreadSeconds();
            startTurns[std::size_t(wave)] = bm != nullptr ? bm->turnNum : 0;
        });
        const RunReport report = bot.Play();
        starts.push_back(ThreadSeconds()); // the last floor ends with the run
        startTurns.push_back(report.turns);
        floorSeconds.assign(starts.size(), 0.0);
        floorTurns.assign(starts.size(), 0);
        for (std::size_t f = 0; f + 1 < starts.size(); ++f) {
            const bool timed = starts[f] >= 0.0 && starts[f + 1] >= 0.0;
            floorSeconds[f] = timed ? starts[f + 1] - starts[f] : 0.0;
            floorTurns[f] = timed ? startTurns[f + 1] - startTurns[f] : 0;
        }
        deepest = report.wave;
        LeaveFinishedBattle(game.driver());
    }
    state.counters["floors"] = deepest;
    const auto mean = [&](int floor, const auto& of) {
        double sum = 0.0;
        int n = 0;
        for (int f = floor; f < floor + kSpan && std::size_t(f) < floorSeconds.size(); ++f) {
            if (floorSeconds[std::size_t(f)] > 0.0) {
                sum += double(of[std::size_t(f)]);
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    const double first = mean(kFloors.front(), floorSeconds);
    for (const int floor : kFloors) {
        const double seconds = mean(floor, floorSeconds);
        state.counters["ms_floor" + std::to_string(floor)] = seconds * 1e3;
        // Deeper floors may take more turns to clear: that is the game, not the cost of playing it.
        state.counters["turns_floor" + std::to_string(floor)] = mean(floor, floorTurns);
        if (floor != kFloors.front()) {
            state.counters["x_floor10_at" + std::to_string(floor)] = first > 0.0 ? seconds / first : 0.0;
        }
    }
    if (deepest < kFloors.back() + kSpan) {
        state.SkipWithError(
            ("the run ended at floor " + std::to_string(deepest) + ", short of the floors timed").c_str());
    }
}
BENCHMARK(BM_AutoplayRankingFloors)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int RunAutoplayProbe(const std::string& runs) {
    HeadlessGame game(nullptr, HeadlessGame::Mode::kAutoplay);
    return PlayNormalRuns(game, std::max(0, std::atoi(runs.c_str()))) ? 0 : 1;
}

} // namespace zt::bench
