// Any bytes as the suspended run's snapshot. The reading must never crash nor hand the battle something it
// cannot go on from: a snapshot it calls ready writes back and reads again as the same run, and the real
// battle screen opens on it (beside a journal of the run's start, as the profile names it) and plays its
// turn's draw; anything else goes aside, and the run goes on from its journal's start.

#include "FuzzHarness.h"
#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "battle/SuspendedRun.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "platform/AppendFile.h"
#include "platform/DataFolder.h"
#include "platform/SaveStore.h"
#include "platform/headless/UiDriver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace zt {
namespace {

using fuzz::Check;
using fuzz::kSilent;

// The ready run written again must read as itself.
void RoundTrip(const std::string& folder, const RunSnapshot& run, const RunTables& tables, Log& log) {
    const std::string path = folder + "again.json";
    {
        SaveStore store(path, log, KeepBackup::No);
        Check(SuspendedRun::Write(store, run));
    }
    SaveStore again(path, log, KeepBackup::No);
    const SuspendedRun::Found found = SuspendedRun::Read(again, tables);
    Check(found.status == SuspendedRun::Status::Ready);
    Check(found.run.deck == run.deck && found.run.hand == run.hand && found.run.random == run.random &&
          found.run.enemy.hp == run.enemy.hp && found.run.timerSeconds == run.timerSeconds &&
          found.run.cardPlays == run.cardPlays);
}

void Run(const std::uint8_t* data, std::size_t size) {
    const fuzz::Folder folder;
    Log log;
    log.SetConsoleLevel(kSilent);
    const std::string path = folder.path() + "run.json";
    std::ofstream(path, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);

    fuzz::GameServices services(log);
    RegisterBattleTemplates(services.resources);
    services.scenes.Register("Battle", BuildBattleScene);
    SaveStore save(folder.path() + "save.json", log);
    SaveStore suspended(path, log, KeepBackup::No);
    World world(services.For(save, folder.path(), &suspended));
    world.LoadSceneNow("Start");
    world.Tick(1.0f / 60.0f);
    Check(CardDatabase::instanceCDB && !CardDatabase::instanceCDB->cards.empty());

    const RunTables tables = SuspendedRun::TablesOf();
    SaveStore probe(path, log, KeepBackup::No);
    const SuspendedRun::Found found = SuspendedRun::Read(probe, tables);
    const bool ready = found.status == SuspendedRun::Status::Ready;
    if (ready) {
        RoundTrip(folder.path(), found.run, tables, log);
    }
    // The run's journal: its start as the snapshot tells it, the run the profile names.
    RunJournal journal;
    journal.run = "1";
    journal.content = "0000000000000000";
    journal.levels.assign(tables.cardCount, 1);
    journal.deck = {{0, 1}};
    int runID = 1;
    if (ready) {
        runID = found.run.runID;
        journal.levels = found.run.runLevels;
        journal.dungeon = found.run.dungeonID;
        journal.deck.clear();
        const std::size_t takenIn =
            found.run.deck.size() - std::min(found.run.deck.size(), found.run.rewardCardID.size());
        for (std::size_t i = 0; i < takenIn; ++i) {
            journal.deck.push_back({found.run.deck[i], found.run.deckLevels[i]});
        }
    }
    Check(AppendFile::Create(
              SuspendedRun::ChoicesPath(path),
              SuspendedRun::HeaderLine(journal, runID, SuspendedRun::FolderName(folder.path()))) != nullptr);
    GameData::instanceGD->runID = runID;
    GameData::instanceGD->lastRunID = runID;

    UiDriver driver(world);
    driver.LoadScene("Battle");
    GameObject* controller = driver.Find("Canvas/BattleManager");
    Check(controller != nullptr);
    const BattleManager& bm = *controller->GetComponent<BattleManager>();
    if (ready && found.run.mark == 0) {
        Check(bm.turnNum == found.run.turnNum && bm.waveCount == found.run.waveCount);
    } else {
        Check(bm.turnNum == 0 && bm.waveCount == 1); // the run from its journal's start
    }
    driver.Wait(3.0); // the banner, then the turn's first draw (or the new run's first wave)
}

} // namespace
} // namespace zt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::Run(data, size);
    return 0;
}
