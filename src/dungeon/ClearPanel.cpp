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
            if (ads->addCount == 2) {
                ads->interstitialShow();
            }
            ads->addCount += 1;
        }
    }
    if (!musicManager) {
        musicManager = MusicManager::instanceMM;
    }
    if (musicManager) {
        musicManager->MenuMusic();
    }
    AdTopScene();
}

void ClearPanel::AdTopScene() {
    if (!gameData) {
        gameData = GameData::instanceGD;
    }
    if (gameData) {
        gameData->DataSave();
    }
    world().LoadScene("Dungeon");
}

} // namespace zt
