// Tables damaged the ways a content author or an attacker would, each one a seed of the tables' fuzzer,
// against every way into the game. Every command ends with the table error and exit code 2 (the real
// executable), the window shows the error screen and nothing under it, and none of them changes the player's
// save: the game never reads what it refused.
//
// The window itself needs a display and has no way to stop on its own, so its part runs in this process on
// the offscreen canvas, through the start the window makes: boot, the first screen at once, then frames.
#include "app/GameHost.h"
#include "app/GameScenes.h"
#include "data/CsvReader.h"
#include "platform/DataFolder.h"
#include "platform/SceneRegistry.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "support/OffscreenGame.h"
#include "support/RunGame.h"
#include "support/TestHost.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace zt {
namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* seed; // in fuzz/corpus/tables: the first byte picks the table, the rest is its text
    const char* where;
};

const Damage kDamages[] = {
    {"card-id-row-3", "CardData - data 4行目 1列目"},     // id 1000000 where 2 belongs
    {"card-id-negative", "CardData - data 3行目 1列目"},  // id -1
    {"card-rarity-huge", "CardData - data 6行目 3列目"},  // rarity 1000000000: shop prices overflow
    {"card-empty", "CardData - data 2行目: "},            // no text at all
    {"card-header-only", "CardData - data 2行目: "},      // a header and no row
    {"card-scale-nan", "CardData - data 3行目 5列目"},    // scaleX nan
    {"card-quoted-cell", "CardData - data 12行目 4列目"}, // "10": ten cards loaded before it
    {"card-too-many-cells", "CardData - data 3行目 8列目"},
    {"card-int-overflow", "CardData - data 20行目 7列目"}, // 2147483648
    // The other two tables take the same way out.
    {"skill-id-not-row", "SkillData - data 6行目 1列目"},
    {"monster-id-no-card", "MonsterData - data 7行目 1列目"},
};

constexpr const char* kDate = "2026-12-22";
constexpr const char* kCardLists[] = {"deckID", "cardStack", "cardLevel", "buyCount"};

// The player's save as it stands (each process writes it back as it ends: the same values, so the same text).
std::string SaveText(const fs::path& data) {
    return ReadFile(data / "DefaultCompany.Zartuga.savedata.json").value_or("(no save)");
}

// The shipped tables with the seed's text in place of its table.
void WriteDamagedTables(const fs::path& res, const std::string& seed) {
    fs::create_directories(res / "CSV");
    for (const char* table : {"CardData - data", "SkillData - data", "MonsterData - data"}) {
        const std::string file = std::string(table) + ".csv";
        fs::copy_file(fs::path(ZARTUGA_SOURCE_DIR) / "assets/CSV" / file, res / "CSV" / file);
    }
    const std::string bytes =
        ReadFile(fs::path(ZARTUGA_SOURCE_DIR) / "fuzz/corpus/tables" / seed).value_or("");
    ASSERT_FALSE(bytes.empty()) << seed;
    const std::array<const char*, 3> tables{CsvReader::kCardTable, CsvReader::kSkillTable,
                                            CsvReader::kMonsterTable};
    std::ofstream(res / (std::string(tables[std::uint8_t(bytes[0]) % tables.size()]) + ".csv"),
                  std::ios::binary)
        << bytes.substr(1);
}

std::vector<std::string> GameSceneNames() {
    SceneRegistry scenes;
    RegisterGameScenes(scenes);
    return scenes.Names();
}

// Every command, each script opening one screen.
std::vector<std::vector<std::string>> Commands(const ScratchFolder& folder) {
    std::vector<std::vector<std::string>> commands;
    for (const std::string& scene : GameSceneNames()) {
        commands.push_back({"script", folder.Write("open-" + scene + ".zs", "scene " + scene + "\n")});
    }
    commands.push_back({"shots", folder / "shots", "--scene", "Deck", "--scene", "Battle-reward"});
    commands.push_back({"autoplay", "--runs", "1"});
    commands.push_back({"autoplay", "--runs", "1", "--dungeon", "ranking"});
    commands.push_back({"autoplay", "--career", "1"});
    commands.push_back({"autoplay", "--kill-at", "3"});
    commands.push_back({"autoplay", "--continue"});
    commands.push_back({"check-content"});
    commands.push_back({"check-layout"});
    return commands;
}

// A player's folder as the game leaves it after a first start on the shipped tables.
void StartOnce(const ScratchFolder& folder, const fs::path& data) {
    const ExitOf run = RunGame(
        folder, {"script", folder.Write("top.zs", "scene Top\n"), "--data-dir", data, "--date", kDate});
    ASSERT_EQ(run.code, 0) << run.errors;
}

std::string SavedValue(const fs::path& data, const std::string& key) {
    const auto save = nlohmann::json::parse(SaveText(data).substr(3)); // after the byte-order mark
    for (std::size_t i = 0; i < save["keys"].size(); ++i) {
        if (save["keys"][i] == key) {
            return save["values"][i].get<std::string>();
        }
    }
    return "(none)";
}

class DamagedTables : public ::testing::TestWithParam<Damage> {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_P(DamagedTables, EveryCommandStopsWithTheTableErrorAndLeavesThePlayersSaveAlone) {
    const Damage& damage = GetParam();
    const ScratchFolder folder;
    const fs::path res = folder / "res";
    const fs::path data = folder / "data";
    WriteDamagedTables(res, damage.seed);
    StartOnce(folder, data);
    const std::string before = SaveText(data);
    for (std::vector<std::string> command : Commands(folder)) {
        const std::string shown = command[0] + " " + command.back();
        SCOPED_TRACE(shown);
        command.insert(command.end(), {"--resources", res.string(), "--data-dir", data.string(), "--date",
                                       kDate, "--seed", "1"});
        const ExitOf run = RunGame(folder, command);
        EXPECT_TRUE(run.exited) << run.errors;
        EXPECT_EQ(run.code, 2) << run.output << run.errors;
        EXPECT_NE(run.errors.find(std::string("the tables did not load (") + damage.where), std::string::npos)
            << run.errors;
        EXPECT_TRUE(SaveText(data) == before) << SaveText(data);
    }
}

// The window on the next day: the daily reset saves the profile, with every card's list as the file had it
// (a table that stopped part way is no reason to drop the cards past that point). No screen opens, whatever
// the player or a panel asks for.
TEST_P(DamagedTables, TheWindowShowsTheErrorScreenAloneAndKeepsThePlayersCards) {
    const Damage& damage = GetParam();
    const ScratchFolder folder;
    const fs::path data = folder / "data";
    StartOnce(folder, data);
    std::map<std::string, std::string> lists;
    for (const char* key : kCardLists) {
        lists[key] = SavedValue(data, key);
    }
    HostOptions options = test::TestHostOptions(data, 1, LocalDate{2026, 12, 23});
    options.resourcesDir = folder / "res";
    WriteDamagedTables(options.resourcesDir, damage.seed);
    options.suspendRuns = true;
    options.backgroundSaves = true;
    {
        test::OffscreenGame game;
        ASSERT_EQ(game.Open(options), "");
        World& world = game.host->world();
        world.LoadSceneNow(game.host->FirstScene());
        UiDriver driver(world);
        driver.Wait(1);
        for (const std::string& scene : GameSceneNames()) {
            SCOPED_TRACE(scene);
            world.LoadScene(scene);
            driver.Wait(0.5);
            ASSERT_TRUE(game.platform->WriteCanvas(world, folder / "window.png"));
            EXPECT_EQ(driver.TextOf("TableErrorScreen/Detail").rfind(damage.where, 0), 0u)
                << driver.TextOf("TableErrorScreen/Detail");
            EXPECT_EQ(world.Find("Canvas"), nullptr); // no screen, not even the first one
        }
        game.host->FinishWrites();
    }
    EXPECT_EQ(SavedValue(data, "day"), "23"); // saved on the new day
    for (const char* key : kCardLists) {
        EXPECT_EQ(SavedValue(data, key), lists[key]) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamagedTables, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name = info.param.seed;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace zt
