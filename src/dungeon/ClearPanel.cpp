#include "dungeon/ClearPanel.h"

#include "collection/MusicManager.h"
#include "data/GameData.h"
#include "platform/World.h"
#include "shell/AdmobScript.h"

namespace zt {

void ClearPanel::Start() {
    gameData = GameData::instanceGD;
    musicManager = MusicManager::instanceMM;
}

void ClearPanel::TopScene() {
    if (GameObject* o = world().Find("AdmobManager")) {
        if (auto* ads = o->GetComponent<AdmobScript>()) {
            // From its turn on, every return asks until one is ready and shown (which sets the counter back
            // to 0); a return with none ready must not let the counter run past its turn for good.
            if (ads->addCount >= 2) {
                ads->interstitialShow();
            }
            ads->addCount += 1;
        }
    }
    AdTopScene();
}

void ClearPanel::AdTopScene() {
    // Either way out leads to the menus, and the menus play the menu tune, never the last map's.
    if (!musicManager) {
        musicManager = MusicManager::instanceMM;
    }
    if (musicManager) {
        musicManager->MenuMusic();
    }
    if (!gameData) {
        gameData = GameData::instanceGD;
    }
    if (gameData) {
        gameData->DataSave();
    }
    world().LoadScene("Dungeon");
}

} // namespace zt
