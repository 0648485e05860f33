/*
 * Shows the player's gold and critical ratio in the header, taking both from GameData at Start and
 * leaving the labels untouched when there is none.
 */
#include "collection/HeaderManager.h"

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/SaveValueText.h"

#include <string>

namespace zt {

void HeaderManager::CriRatio(float value) {
    criRatio = value;
    if (criRatioText) {
        criRatioText->SetText("+" + FormatSaveFloat(value) + "%");
    }
}

// The value is shown but not written into gameData, so a new amount has to be in gameData->gold
// before the call. With gameData set, each call also saves, the one from Start included.
void HeaderManager::Gold(int value) {
    gold = value;
    if (goldText) {
        goldText->SetText(std::to_string(value));
    }
    if (gameData) {
        gameData->DataSave();
    }
}

void HeaderManager::Start() {
    gameData = GameData::instanceGD;
    if (!gameData) {
        return;
    }
    Gold(gameData->gold);
    HPLoad();
}

void HeaderManager::HPLoad() {
    if (gameData) {
        CriRatio(gameData->criRatio);
    }
}

void HeaderManager::ShowCredit() {
    if (creditPanel) {
        creditPanel->SetActive(true);
    }
}

} // namespace zt
