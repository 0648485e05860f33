// Any bytes as the suspended run's file. The reading must never crash nor hand the battle something it cannot
// go on from: a run it calls ready writes back and reads again as the same run, and the real battle screen
// opens on it and plays its turn's draw; anything else is set aside, and the battle then starts a new run.

#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "battle/SuspendedRun.h"
#include "data/CardDatabase.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "shell/ProcessServices.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zt {
namespace {

constexpr LogLevel kSilent = static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1);

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-fuzz-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern + "/";
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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
    Folder folder;
    Log log;
    log.SetConsoleLevel(kSilent);
    const std::string path = folder.path() + "run.json";
    std::ofstream(path, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);

    FakeClock clock(LocalDate{2026, 12, 22});
    Random random(1);
    Resources resources(log);
    resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
    RegisterBattleTemplates(resources);
    NullAudio audio;
    SaveStore save(folder.path() + "save.json", log);
    SaveStore suspended(path, log, KeepBackup::No);
    SceneRegistry scenes;
    scenes.Register("Start", [](World& w) { BuildProcessServices(w); });
    scenes.Register("Battle", BuildBattleScene);
    World world(WorldServices{log, random, clock, resources, audio, save, scenes, folder.path(), nullptr,
                              &suspended});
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
