// A start of the game on a run log of a million runs (a third of a gigabyte), and on one just under the
// size the log is still read at, beside a start on no log at all. Each start is this program run again as a
// probe (`zartuga_bench --probe=start FOLDER`) that boots headless and opens the first screen, which is when
// the run log is read; the figures are its wall time and peak resident memory.

#include "BenchSetup.h"
#include "record/HistoryCodec.h"
#include "record/RunLog.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zt::bench {
namespace {

constexpr const char* kLogName = "DefaultCompany.Zartuga.history.json";

// A run as the game logs one: a levelled deck and the reward cards of twenty waves, about 330 bytes.
RunRecord TypicalRun() {
    RunRecord run;
    run.date = LocalDate{2027, 1, 4};
    run.hour = 19;
    run.reach = 20;
    run.turns = 53;
    run.totalDamage = 32576;
    run.turnDamage = 2610;
    run.maxChain = 15;
    run.maxCombo = 12;
    run.gold = 7650;
    for (int i = 0; i < 8; ++i) {
        run.deck.push_back({i, 1});
    }
    for (int i = 0; i < 18; ++i) {
        run.rewards.push_back(i % 25);
    }
    return run;
}

// Writes a log of `runs` runs (numbered from 1) in the file format the game writes, without holding it in
// memory; stops early, before `maxBytes`, when that comes first. The file's size.
std::uintmax_t WriteLog(const std::string& path, int runs, std::uintmax_t maxBytes) {
    RunRecord run = TypicalRun();
    run.number = 0;
    // The run's text as it stands inside the file's string value, cut around its number.
    const std::string quoted = nlohmann::json(EncodeRun(run).dump()).dump();
    const std::string inner = quoted.substr(1, quoted.size() - 2);
    const std::string mark = "\\\"number\\\":0";
    const std::size_t at = inner.find(mark) + mark.size() - 1;
    const std::string before = inner.substr(0, at);
    const std::string after = inner.substr(at + 1);
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF{\"keys\":[\"version\",\"lastNumber\",\"totals\",\"runs\"],\"values\":[\"1\",\""
        << runs << "\",\"{\\\"runs\\\":" << runs << "}\",\"[";
    std::uintmax_t size = 120;
    for (int i = 1; i <= runs && size + before.size() + after.size() + 16 < maxBytes; ++i) {
        const std::string number = std::to_string(i);
        out << (i == 1 ? "" : ",") << before << number << after;
        size += before.size() + number.size() + after.size() + 1;
    }
    out << "]\"]}";
    out.close();
    return std::filesystem::file_size(path);
}

struct Start {
    double seconds = -1.0;
    double megabytes = 0.0;
};

// One probe on a fresh folder holding `log` (by a second name, as the start may move it aside), or no log.
Start TimeStart(const std::string& log) {
    const ScratchFolder folder;
    if (!log.empty()) {
        std::filesystem::create_hard_link(log, folder.path() + kLogName);
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string probe = "--probe=start";
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(probe.c_str()),
                               const_cast<char*>(folder.path().c_str()), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return {};
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
            double(usage.ru_maxrss) / 1024.0};
}

// Budget: a start on the log of a million runs within 1 s, and at most 50 MB above a start on no log (the
// `MB_more_huge` counter); the same for a log just under the size still read (`MB_more_under`).
void BM_StartOnHugeRunLog(benchmark::State& state) {
    const ScratchFolder logs;
    const std::string huge = logs.path() + "huge.json";
    const std::string under = logs.path() + "under.json";
    const double hugeMB = double(WriteLog(huge, 1000000, UINTMAX_MAX)) / (1 << 20);
    const double underMB = double(WriteLog(under, 1000000, std::uintmax_t(RunLog::kLargestFile))) / (1 << 20);
    Start none;
    Start big;
    Start near;
    for (auto _ : state) {
        none = TimeStart("");
        big = TimeStart(huge);
        near = TimeStart(under);
        if (none.seconds < 0.0 || big.seconds < 0.0 || near.seconds < 0.0) {
            state.SkipWithError("a probe failed");
            return;
        }
    }
    state.counters["log_MB_huge"] = hugeMB;
    state.counters["log_MB_under"] = underMB;
    state.counters["s_none"] = none.seconds;
    state.counters["s_huge"] = big.seconds;
    state.counters["s_under"] = near.seconds;
    state.counters["MB_none"] = none.megabytes;
    state.counters["MB_more_huge"] = big.megabytes - none.megabytes;
    state.counters["MB_more_under"] = near.megabytes - none.megabytes;
}
BENCHMARK(BM_StartOnHugeRunLog)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int RunStartProbe(const std::string& folder) {
    HostOptions options;
    options.dataDir = folder;
    options.seed = 1;
    options.date = LocalDate{2026, 12, 22};
    options.consoleLevel = LogLevel::Error;
    GameHost host(options);
    UiDriver driver(host.Boot());
    driver.LoadScene(host.FirstScene());
    driver.Frame();
    return RunLog::instanceRL ? 0 : 1;
}

} // namespace zt::bench
