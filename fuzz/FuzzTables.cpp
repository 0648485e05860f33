// Any bytes as the text of one content table, read by the real loader inside a world exactly as the first
// screen reads it; when loading stops, the error screen is built and laid out over the same bytes, and no
// later screen is built at all.
//
// The first byte picks the table (cards, skills, monsters); the rest is its text. The other two tables are
// the shipped ones, so a fuzzed skill or monster table is reached after a good card table.

#include "FuzzHarness.h"
#include "data/CardDatabase.h"
#include "data/CsvReader.h"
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

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace zt {
namespace {

constexpr std::array<const char*, 3> kTables = {CsvReader::kCardTable, CsvReader::kSkillTable,
                                                CsvReader::kMonsterTable};

using fuzz::kSilent;

void LoadTables(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    const std::string fuzzedFile =
        std::string(ZARTUGA_SOURCE_DIR) + "/assets/" + kTables[data[0] % kTables.size()] + ".csv";
    const std::string fuzzedText(reinterpret_cast<const char*>(data + 1), size - 1);

    Log log;
    log.SetConsoleLevel(kSilent);
    log.KeepLines(false);
    FakeClock clock(LocalDate{2026, 12, 22});
    Random random(1);
    Resources resources(log);
    // The shipped folder makes every table name resolve; the reader swaps the fuzzed table's text in.
    resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
    resources.SetFileReader([&](const std::string& file) -> std::optional<std::string> {
        if (file == fuzzedFile) {
            return fuzzedText;
        }
        return ReadFile(file);
    });
    NullAudio audio;
    // Never opened here (no profile in this world), so it never touches the disk.
    SaveStore store("/nonexistent/zartuga-fuzz/save.json", log);
    SceneRegistry scenes;
    scenes.Register("Start", [](World& w) {
        w.CreateObject("CardDatabase").AddComponent<CardDatabase>();
        w.CreateObject("SkillDatabase").AddComponent<SkillDatabase>();
        w.CreateObject("MonsterDatabase").AddComponent<MonsterDatabase>();
        w.CreateObject("CsvReader").AddComponent<CsvReader>();
    });
    // Stands for every screen that reads the tables: it must never be built on tables that did not load.
    scenes.Register("Screen", [](World&) {
        if (!CsvReader::TablesReady()) {
            std::abort();
        }
    });

    World world(
        WorldServices{log, random, clock, resources, audio, store, scenes, "/nonexistent/zartuga-fuzz/"});
    world.LoadSceneNow("Start");
    world.Tick(1.0f / 60.0f);
    world.EnsureLayout();

    const CsvReader* reader = CsvReader::instanceCSVR.Get();
    if (reader == nullptr || !reader->loaded()) {
        std::abort(); // the loader must have run in the first frame, whatever the bytes
    }
    // The notice covers the screen exactly when loading stopped.
    if (reader->loadError().has_value() == (world.Find("TableErrorScreen") == nullptr)) {
        std::abort();
    }
    world.LoadSceneNow("Screen");
    world.Tick(1.0f / 60.0f);
    if (reader->loadError().has_value() && world.Roots().size() != 5) { // the error screen and the four above
        std::abort();
    }
}

} // namespace
} // namespace zt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::LoadTables(data, size);
    return 0;
}
