// Any bytes as the suspended run's file. The reading must never crash nor hand the battle something it cannot
// go on from: a run it calls ready writes back and reads again as the same run, and the real battle screen
// opens on it and plays its turn's draw; anything else is set aside, and the battle then starts a new run.

#include "FuzzHarness.h"
#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "battle/SuspendedRun.h"
#include "data/CardDatabase.h"
#include "platform/DataFolder.h"
#include "platform/SaveStore.h"
#include "platform/headless/UiDriver.h"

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
    if (found.status == SuspendedRun::Status::Ready) {
        RoundTrip(folder.path(), found.run, tables, log);
    }

    UiDriver driver(world);
    driver.LoadScene("Battle");
    GameObject* controller = driver.Find("Canvas/BattleManager");
    Check(controller != nullptr);
    const BattleManager& bm = *controller->GetComponent<BattleManager>();
    if (found.status == SuspendedRun::Status::Ready) {
        Check(bm.turnNum == found.run.turnNum && bm.waveCount == found.run.waveCount);
    } else {
        Check(bm.turnNum == 0 && !FileExists(path)); // a new run; the file went aside
    }
    driver.Wait(3.0); // the banner, then the turn's first draw (or the new run's first wave)
}

} // namespace
} // namespace zt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::Run(data, size);
    return 0;
}
