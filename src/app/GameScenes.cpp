/*
 * Connects scene names and resource templates to the functions that build them. Registering a
 * scene only stores its builder under the name that scripts and the host load it by.
 */
#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "collection/DeckScreen.h"
#include "collection/ShopScreen.h"
#include "dungeon/DungeonScreen.h"
#include "dungeon/MissionScreen.h"
#include "platform/SceneRegistry.h"
#include "record/RecordScreen.h"
#include "shell/TopScreen.h"

namespace zt {

void RegisterGameScenes(SceneRegistry& scenes) {
    scenes.Register("Demo", BuildDemoScene);
    scenes.Register("Battle", BuildBattleScene);
    scenes.Register("TutorialBattle", BuildTutorialBattleScene);
    scenes.Register("Top", BuildTopScene);
    scenes.Register("Deck", BuildDeckScene);
    // The scene name and the builder differ here: Pack opens the shop screen.
    scenes.Register("Pack", BuildShopScene);
    scenes.Register("Dungeon", BuildDungeonScene);
    scenes.Register("Mission", BuildMissionScene);
    scenes.Register("Record", BuildRecordScene);
}

void RegisterGameTemplates(Resources& resources) {
    RegisterDemoTemplates(resources);
    RegisterBattleTemplates(resources);
}

// Falls back to Demo when Top is not registered, without checking that Demo is.
std::string FirstSceneName(const SceneRegistry& scenes) {
    return scenes.Find("Top") != nullptr ? "Top" : "Demo";
}

} // namespace zt
