/*
 * Each method loads one scene by a fixed name; the names shared with the menu bar's table must
 * match it, or the open scene's button is not lit.
 */
#include "shell/MenuManager.h"

#include "platform/World.h"

namespace zt {

void MenuManager::TopScene() {
    world().LoadScene("Top");
}

void MenuManager::DeckScene() {
    world().LoadScene("Deck");
}

void MenuManager::DungeonScene() {
    world().LoadScene("Dungeon");
}

void MenuManager::PackScene() {
    world().LoadScene("Pack");
}

void MenuManager::AchieveScene() {
    world().LoadScene("Mission");
}

void MenuManager::TutorialScene() {
    world().LoadScene("TutorialBattle");
}

} // namespace zt
