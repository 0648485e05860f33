/*
 * Loads the card, skill and monster tables once with the game's own reader, in a world that lasts
 * only as long as the constructor. What the server needs later is copied out as plain numbers and
 * a version hash before that world goes.
 */
#include "server/ContentTables.h"

#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/GameData.h"
#include "data/InitialProfile.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"
#include "server/Secrets.h"

#include <stdexcept>

namespace zt::server {

namespace {

// Everything a game world borrows. The save store is never opened: the server keeps no player profile.
struct Holder {
    // The resources and the store take the log here, so it must be declared before them.
    explicit Holder(const std::string& folder) : resources(log), store("/nonexistent/zartuga-server", log) {
        log.SetConsoleLevel(LogLevel::Error);
        resources.AddFolder(folder);
        world =
            std::make_unique<World>(WorldServices{log, random, clock, resources, audio, store, scenes, "/"});
    }

    Log log;
    Random random{1};
    FakeClock clock;
    Resources resources;
    NullAudio audio;
    SceneRegistry scenes;
    SaveStore store;
    // Declared last and so destroyed first, while the services it borrows still exist.
    std::unique_ptr<World> world;
};

} // namespace

ContentTables::ContentTables(const std::string& resourceFolder) : folder_(resourceFolder) {
    Holder holder(resourceFolder);
    World& w = *holder.world;
    w.CreateObject("CardDatabase").AddComponent<CardDatabase>();
    w.CreateObject("SkillDatabase").AddComponent<SkillDatabase>();
    w.CreateObject("MonsterDatabase").AddComponent<MonsterDatabase>();
    CsvReader& reader = w.CreateObject("CsvReader").AddComponent<CsvReader>();
    w.Tick(0.0f);
    // Throwing leaves no half-filled object behind.
    if (!reader.LoadAll()) {
        throw std::runtime_error("the content tables do not load: " +
                                 (reader.loadError() ? reader.loadError()->Describe() : std::string("?")));
    }
    cardCount_ = int(CardDatabase::instanceCDB->cards.size());
    deckSize_ = int(InitialProfile::Deck().size());
    minLevel_ = InitialProfile::kStartingLevel;
    maxLevel_ = GameData::kMaxLevel;
    std::string texts;
    for (const char* table : {CsvReader::kCardTable, CsvReader::kSkillTable, CsvReader::kMonsterTable}) {
        // A table without text counts as empty. The zero byte marks where each ends: without it,
        // "ab" then "c" would hash like "a" then "bc".
        texts += holder.resources.Text(table).value_or("");
        texts += '\0';
    }
    version_ = Sha256Hex(texts).substr(0, 16);
}

} // namespace zt::server
