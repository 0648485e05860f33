#include "BenchSetup.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    // The start-up and memory benchmarks run this program again as their probes.
    constexpr std::string_view kProbe = "--probe=";
    if (argc == 3 && std::string_view(argv[1]) == "--probe=autoplay") {
        return zt::bench::RunAutoplayProbe(argv[2]);
    }
    if (argc == 3 && std::string_view(argv[1]) == "--probe=start") {
        return zt::bench::RunStartProbe(argv[2]);
    }
    if (argc == 3 && std::string_view(argv[1]).starts_with(kProbe)) {
        return zt::bench::RunStartupProbe(std::string_view(argv[1]).substr(kProbe.size()), argv[2]);
    }
    // No sound card needed, for the probes too: they inherit this. The offscreen figures need no display
    // either; the window figures take the one there is (`xvfb-run` gives one) and are skipped without.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
