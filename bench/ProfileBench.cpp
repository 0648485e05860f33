// Loading the content tables and saving the profile: what the first screen and every gold change cost.

#include "BenchSetup.h"
#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/GameData.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"
#include "record/RunLog.h"

#include <benchmark/benchmark.h>

namespace zt::bench {
namespace {

// The three shipped tables read from assets/CSV by the real loader, in a world of their own each time: the
// holders and the loader are built, woken and started exactly as on the first screen.
void BM_LoadTables(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        Log log;
        log.SetConsoleLevel(LogLevel::Error);
        FakeClock clock(LocalDate{2026, 12, 22});
        Random random(1);
        Resources resources(log);
        resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
        NullAudio audio;
        SaveStore store("/nonexistent/zartuga-bench/save.json", log); // no profile here: never opened
        SceneRegistry scenes;
        scenes.Register("Start", [](World& w) {
            w.CreateObject("CardDatabase").AddComponent<CardDatabase>();
            w.CreateObject("SkillDatabase").AddComponent<SkillDatabase>();
            w.CreateObject("MonsterDatabase").AddComponent<MonsterDatabase>();
            w.CreateObject("CsvReader").AddComponent<CsvReader>();
        });
        World world(WorldServices{log, random, clock, resources, audio, store, scenes, "/nonexistent/"});
        world.LoadSceneNow("Start");
        world.Tick(1.0f / 60.0f);
        const CsvReader* reader = CsvReader::instanceCSVR.Get();
        if (reader == nullptr || !reader->loaded() || reader->loadError()) {
            state.SkipWithError("the shipped tables did not load");
            break;
        }
        rows = CardDatabase::instanceCDB->cards.size() + SkillDatabase::instanceSDB->skills.size() +
               MonsterDatabase::instanceMDB->monsters.size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * rows));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMicrosecond);

// Budget: under 1 ms per save. The profile after the first screen, written whole: encoding, the synced write
// of the staged file, the backup hard link, the rename over the live file and the synced folder. The data
// folder is under TMPDIR (default /tmp), so the figure is the disk's as much as the game's: real time is what
// counts.
void BM_DataSave(benchmark::State& state) {
    HeadlessGame game;
    GameData* profile = GameData::instanceGD.Get();
    if (profile == nullptr) {
        state.SkipWithError("the first screen brought no profile");
        return;
    }
    const std::string file = game.host().SaveFilePath();
    for (auto _ : state) {
        profile->gold += 1; // a changed value, as after every purchase
        profile->DataSave();
    }
    if (!FileExists(file) || !FileExists(BackupPathFor(file))) {
        state.SkipWithError("the save or its backup is missing");
    }
}
BENCHMARK(BM_DataSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the end of every run adds: one run into a full run log (500 runs of a levelled deck and a long list
// of reward cards), written whole and synced like the profile. Real time, as above.
void BM_RunLogRecord(benchmark::State& state) {
    HeadlessGame game;
    RunLog* log = RunLog::instanceRL.Get();
    if (log == nullptr) {
        state.SkipWithError("the first screen brought no run log");
        return;
    }
    RunRecord run;
    run.reach = 41;
    run.turns = 80;
    run.totalDamage = 640000;
    run.score = 2.4f;
    run.clearTime = ClearTime{12, 34.5f};
    for (int i = 0; i < 8; ++i) {
        run.deck.push_back({i * 7, 15});
    }
    for (int i = 0; i < 36; ++i) {
        run.rewards.push_back(i % 60);
    }
    while (log->history().runs().size() < RunHistory::kMaxRuns) {
        log->Record(run);
    }
    for (auto _ : state) {
        log->Record(run);
    }
    state.counters["KB"] = double(ReadFile(log->filePath()).value_or("").size()) / 1024.0;
}
BENCHMARK(BM_RunLogRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace zt::bench
