#include "record/HistoryCodec.h"
#include "record/RunLog.h"
#include "support/ServicesFixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zt::test {
namespace {

constexpr int kSavesPerRun = 1000;
constexpr int kKills = 8;

// Run `run` writes the states run * 1000 + i, i = 0..999, into three fields at once, so a file that mixed
// two saves would show it.
int StateOf(int run, int i) {
    return run * kSavesPerRun + i;
}

// Saves the profile 1000 times through the real profile code, logging a run after each save (its reach is the
// state), then leaves without any teardown; the parent kills it long before that, usually. One byte on
// `ready` says the profile is loaded.
[[noreturn]] void SaveLoop(ServicesFixture& f, int run, int ready) {
    f.Open();
    GameData& p = f.profile();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) {
        ::_exit(3);
    }
    for (int i = 0; i < kSavesPerRun; ++i) {
        const int state = StateOf(run, i);
        p.gold = state;
        p.rankingFloor = state;
        p.cardStack[0] = state;
        p.DataSave();
        RunRecord ended;
        ended.reach = state;
        RunLog::instanceRL->Record(std::move(ended));
    }
    ::_exit(0);
}

// The state a save file holds, when it is whole and consistent.
std::optional<int> StateIn(const std::string& bytes) {
    if (!bytes.starts_with("\xEF\xBB\xBF")) {
        return std::nullopt;
    }
    const auto file = nlohmann::json::parse(bytes.substr(3), nullptr, false);
    if (file.is_discarded() || !file.contains("keys") || !file.contains("values")) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < file["keys"].size() && i < file["values"].size(); ++i) {
        values[file["keys"][i].get<std::string>()] = file["values"][i].get<std::string>();
    }
    if (values.size() != 25 || values["gold"] != values["rankingFloor"]) {
        return std::nullopt;
    }
    const int gold = std::stoi(values["gold"]);
    const auto stack = nlohmann::json::parse(values["cardStack"], nullptr, false);
    if (stack.is_discarded() || stack["target"][0] != gold) {
        return std::nullopt;
    }
    return gold;
}

// What a fresh start of the game loads from these bytes.
int GoldLoadedFrom(const std::string& bytes, bool& clean) {
    ServicesFixture g;
    g.WriteSmallTables();
    g.WriteSave(bytes);
    g.Open();
    clean = !g.t.log.Contains("壊れた");
    return g.profile().gold;
}

// The run log's file, when it is whole: its last run's number and reach, and whether the reaches of its runs
// from one child follow each other.
struct HistoryState {
    int lastNumber = 0;
    int lastReach = 0;
    bool consecutive = true;
};

std::optional<HistoryState> HistoryIn(const std::string& path) {
    Log log;
    const auto entries = SaveStore::ReadPairs(path, log);
    if (!entries) {
        return std::nullopt;
    }
    HistoryState state;
    for (const auto& [key, value] : *entries) {
        if (key != "runs") {
            continue;
        }
        const auto runs = nlohmann::json::parse(value, nullptr, false);
        if (runs.is_discarded() || !runs.is_array() || runs.empty()) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto run = DecodeRun(runs[i]);
            if (!run) {
                return std::nullopt;
            }
            const bool sameChild = state.lastReach / kSavesPerRun == run->reach / kSavesPerRun;
            if (i > 0 && sameChild && run->reach != state.lastReach + 1) {
                state.consecutive = false;
            }
            state.lastNumber = run->number;
            state.lastReach = run->reach;
        }
        return state;
    }
    return std::nullopt;
}

// What a fresh start of the game reads from the run log's bytes: the last run's reach.
int ReachLoadedFrom(const std::string& bytes, bool& clean) {
    ServicesFixture g;
    g.WriteSmallTables();
    std::ofstream(RunLog::PathFor(g.t.folder + "save.json"), std::ios::binary) << bytes;
    g.Open();
    clean = !g.t.log.Contains("壊れた");
    const auto& runs = RunLog::instanceRL->history().runs();
    return runs.empty() ? -1 : runs.back().reach;
}

pid_t StartChild(ServicesFixture& f, int run, int& readyEnd) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        SaveLoop(f, run, fds[1]);
    }
    ::close(fds[1]);
    readyEnd = fds[0];
    return child;
}

// The process dies at seeded moments of its saving (a save takes about a millisecond with the sync to disk,
// so the moments spread over the first few hundred saves); whatever is left must be a state that was
// written whole, the live file never goes back, and the game starts from it as if nothing had happened. The
// run log, written between the profile's saves, holds to the same.
TEST(SaveKill, KillingTheGameWhileItSavesLeavesOnlyWholeSaves) {
    ServicesFixture f;
    f.WriteSmallTables();
    const std::string save = f.t.folder + "save.json";
    const std::string history = RunLog::PathFor(save);
    int newestRun = 0;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> microseconds(0, 250000);
    int newest = -1;
    for (int run = 0; run < kKills; ++run) {
        int ready = -1;
        const pid_t child = StartChild(f, run, ready);
        ASSERT_GT(child, 0);
        char byte = 0;
        const bool started = ::read(ready, &byte, 1) == 1;
        ::close(ready);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "run " << run;
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "run " << run;

        const auto live = ReadFile(save);
        ASSERT_TRUE(live) << "run " << run;
        const auto liveState = StateIn(*live);
        ASSERT_TRUE(liveState) << "run " << run;
        EXPECT_GE(*liveState, newest) << "run " << run;
        EXPECT_LE(*liveState, StateOf(run, kSavesPerRun - 1));
        newest = *liveState;
        if (const auto backup = ReadFile(BackupPathFor(save))) {
            const auto backupState = StateIn(*backup);
            ASSERT_TRUE(backupState) << "run " << run;
            EXPECT_LE(*backupState, *liveState);
            bool clean = false;
            EXPECT_EQ(GoldLoadedFrom(*backup, clean), *backupState);
            EXPECT_TRUE(clean);
        }
        bool clean = false;
        EXPECT_EQ(GoldLoadedFrom(*live, clean), *liveState);
        EXPECT_TRUE(clean);
        if (const auto bytes = ReadFile(history)) {
            const auto state = HistoryIn(history);
            ASSERT_TRUE(state) << "run " << run;
            EXPECT_GE(state->lastNumber, newestRun) << "run " << run;
            EXPECT_TRUE(state->consecutive) << "run " << run;
            newestRun = state->lastNumber;
            bool historyClean = false;
            EXPECT_EQ(ReachLoadedFrom(*bytes, historyClean), state->lastReach);
            EXPECT_TRUE(historyClean);
        }
        for (const auto& entry : std::filesystem::directory_iterator(f.t.folder)) {
            EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos);
        }
    }
}

} // namespace
} // namespace zt::test
