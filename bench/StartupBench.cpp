// Cold start to the first presented frame in a real window, beside an empty window's. Each start is this
// program run again as a probe (`zartuga_bench --probe=game|window FOLDER`); the probe writes one byte to its
// standard output once its first frame is presented, and the time until that byte arrives is the figure.
// The two kinds are started by turns, so a machine that gets busier weighs on both alike. Tearing down
// afterwards is not timed. A window needs a display: run the benchmarks under `xvfb-run` on a machine
// without one.

#include "BenchSetup.h"
#include "platform/Log.h"
#include "platform/sdl/SdlGame.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zt::bench {
namespace {

void ReportFirstFrame() {
    std::fputc('d', stdout);
    std::fflush(stdout);
}

// What `zartuga play` does up to its first frame, in its order: settings, window and renderer with the
// font, sound device, boot, the first screen, one frame updated, drawn and presented. A fresh data folder
// makes it the player's very first start.
int GameProbe(const std::string& folder) {
    HostOptions options;
    options.dataDir = folder;
    options.consoleLevel = LogLevel::Error;
    GameHost host(options);
    std::string error;
    const auto game = SdlGame::Create(WindowOptionsFrom(host.settings(), false), host.log(), error);
    if (!game) {
        std::fprintf(stderr, "probe: %s\n", error.c_str());
        return 1;
    }
    host.SetAudio(game->MakeAudio());
    World& world = host.Boot();
    game->Attach(world, host.resources());
    world.LoadSceneNow(host.FirstScene());
    world.Tick(0.0f); // the window loop's first frame has had no time yet
    game->DrawAndPresent(world);
    ReportFirstFrame();
    return 0;
}

// The least a game on SDL does before its first frame: a window as the game asks for it, its renderer (the
// accelerated one when there is one), the canvas's logical size, one cleared frame presented.
int WindowProbe() {
    std::string error;
    const auto window = EmptyWindow::Open(error);
    if (!window) {
        std::fprintf(stderr, "probe: %s\n", error.c_str());
        return 1;
    }
    SDL_SetRenderDrawColor(window->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(window->renderer());
    SDL_RenderPresent(window->renderer());
    ReportFirstFrame();
    return 0;
}

// Seconds from starting the probe until it reports its first frame; negative when it never did.
double TimeProbe(const char* kind) {
    const ScratchFolder folder;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string probe = std::string("--probe=") + kind;
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(probe.c_str()),
                               const_cast<char*>(folder.path().c_str()), nullptr};
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char byte = 0;
    const bool drawn = spawned == 0 && ::read(pipeEnds[0], &byte, 1) == 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0) {
        ::waitpid(child, &status, 0);
    }
    return drawn && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

// Budget: the game's first frame within 2x of an empty window's (the `x_empty` counter). Each iteration
// starts an empty window, then the game; the time of the game's start is the iteration's.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("a cold start needs a window: run the benchmarks under xvfb-run");
        return;
    }
    double games = 0.0;
    double windows = 0.0;
    for (auto _ : state) {
        const double window = TimeProbe("window");
        const double game = TimeProbe("game");
        if (window < 0.0 || game < 0.0) {
            state.SkipWithError("a probe did not present its first frame");
            return;
        }
        state.SetIterationTime(game);
        games += game;
        windows += window;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["game_ms"] = games / n * 1e3;
    state.counters["empty_ms"] = windows / n * 1e3;
    state.counters["x_empty"] = windows > 0.0 ? games / windows : 0.0;
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int RunStartupProbe(std::string_view kind, const std::string& folder) {
    if (kind == "game") {
        return GameProbe(folder);
    }
    if (kind == "window") {
        return WindowProbe();
    }
    std::fprintf(stderr, "probe: unknown kind %.*s\n", int(kind.size()), kind.data());
    return 2;
}

} // namespace zt::bench
