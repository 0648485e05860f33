// Cold start to the first drawn frame, beside an empty SDL window's first frame. Each start is this program
// run again as a probe (`zartuga_bench --probe=game|window FOLDER`) under SDL's dummy video and audio
// drivers; the probe writes one byte to its standard output once its first frame is drawn, and the time until
// that byte arrives is the figure. Tearing down afterwards is not timed.

#include "BenchSetup.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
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

// What `zartuga play` does up to its first frame, on the offscreen canvas since the dummy driver has no
// window for the game: settings, font, sound device, boot, the first screen, one frame updated and drawn. A
// fresh data folder makes it the player's very first start.
int GameProbe(const std::string& folder) {
    HostOptions options;
    options.dataDir = folder;
    options.consoleLevel = LogLevel::Error;
    GameHost host(options);
    std::string error;
    const auto canvas = OffscreenCanvas::Open(host.settings().font_path, host.log(), error);
    if (!canvas) {
        std::fprintf(stderr, "probe: %s\n", error.c_str());
        return 1;
    }
    const auto slot = std::make_shared<ResourceSlot>();
    host.SetAudio(SdlAudio::Open(canvas->session(), slot, host.log()));
    World& world = host.Boot();
    slot->resources = &host.resources();
    canvas->Attach(world, host.resources());
    world.LoadSceneNow(host.FirstScene());
    world.Tick(0.0f); // the window loop's first frame has had no time yet
    canvas->Draw(world);
    ReportFirstFrame();
    return 0;
}

// The least a game on SDL does before its first frame: a window as the game asks for it, its renderer (the
// accelerated one when there is one), the canvas's logical size, one cleared frame presented.
int WindowProbe() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        return 1;
    }
    int code = 1;
    {
        const WindowPtr window(SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                                960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        RendererPtr renderer;
        if (window) {
            renderer.reset(
                SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
            if (!renderer) {
                renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
            }
        }
        if (renderer) {
            SDL_RenderSetLogicalSize(renderer.get(), int(World::kCanvasWidth), int(World::kCanvasHeight));
            SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer.get());
            SDL_RenderPresent(renderer.get());
            ReportFirstFrame();
            code = 0;
        } else {
            std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        }
    }
    SDL_Quit();
    return code;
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

// Budget: the game's first frame within 2x of an empty window's (the `x_empty` counter of the game case).
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const bool game = state.range(0) != 0;
    const char* kind = game ? "game" : "window";
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = TimeProbe(kind);
        if (seconds < 0.0) {
            state.SkipWithError("the probe did not draw its first frame");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.SetLabel(game ? "game" : "empty window");
    if (game && state.iterations() > 0) {
        constexpr int kWindows = 5;
        double windows = 0.0;
        for (int i = 0; i < kWindows; ++i) {
            windows += TimeProbe("window");
        }
        const double mean = total / double(state.iterations());
        state.counters["empty_ms"] = windows / kWindows * 1e3;
        state.counters["x_empty"] = windows > 0.0 ? mean / (windows / kWindows) : 0.0;
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
