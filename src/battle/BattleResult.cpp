// How a run ends on the result screen: the floor record, the reward cards and their gold, the doubled reward.
#include "battle/BattleManager.h"
#include "battle/RunSettlement.h"
#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

void BattleManager::Result(bool result) {
    runOver_ = true;
    EndSuspendedRun();
    playerActionTurn = false;
    if (resultPanel) {
        resultPanel->SetActive(true);
    }
    if (!result && battleResultText) {
        battleResultText->SetText("STAGE FAILED");
    }
    if (dungeonID == 1 && battleResultText) {
        battleResultText->SetText("記録: " + std::to_string(waveCount) + "F");
    }
    // The floor record and the reward cards' gold, by the same rules as a suspended run given up.
    Settlement paid;
    if (gameData) {
        paid = SettleRun(world(), *gameData, RunEnd{ending_, dungeonID, waveCount, rewardCardID});
    }
    if (paid.newRecord) {
        NewRecord();
    }
    rewardGold = paid.rewardGold;
    for (const int id : rewardCardID) {
        ShowResultCard(id);
    }
    // The list reads in id order: names are the ids with a leading zero below 10.
    if (getCardsArea) {
        std::vector<GameObject*> cards;
        for (const auto& c : getCardsArea->children()) {
            cards.push_back(c.get());
        }
        std::stable_sort(cards.begin(), cards.end(),
                         [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
        for (std::size_t i = 0; i < cards.size(); ++i) {
            cards[i]->SetSiblingIndex(int(i));
        }
    }
    if (rewardGoldText) {
        rewardGoldText->SetText(std::to_string(rewardGold));
    }
}

void BattleManager::ShowResultCard(int cardID) {
    if (!getCardsArea || !cardDatabase || cardID < 0 || std::size_t(cardID) >= cardDatabase->cards.size()) {
        return;
    }
    const MonsterCard& card = cardDatabase->cards[std::size_t(cardID)];
    GameObject& clone = world().Instantiate(getCardObj, getCardsArea.Get());
    clone.SetName((cardID <= 9 ? "0" : "") + std::to_string(cardID));
    ShowCardFace(clone, card); // its picture at its own size, scaled into the card's window
}

void BattleManager::BestScoreCheck(int score) {
    if (gameData && RaiseRankingFloor(world(), *gameData, score)) {
        NewRecord();
    }
}

void BattleManager::NewRecord() {
    if (newRecordObj) {
        newRecordObj->SetActive(true);
    }
}

void BattleManager::AddShow() {
    if (rewardButton) {
        rewardButton->SetInteractable(false);
    }
    if (GameObject* ads = world().Find("AdmobManager")) {
        ads->SendMessage("ShowReward");
    }
}

void BattleManager::RewardReceive(double /*amount*/) {
    if (!gameData) {
        return;
    }
    for (const int id : rewardCardID) {
        if (id >= 0 && std::size_t(id) < gameData->cardStack.size()) {
            gameData->cardStack[std::size_t(id)] += 1;
        }
        ShowResultCard(id);
    }
    gameData->gold += rewardGold;
    rewardGold *= 2;
    if (rewardGoldText) {
        rewardGoldText->SetText(std::to_string(rewardGold));
        rewardGoldText->SetColor({1, 0, 0, 1});
    }
}

void BattleManager::RetirePanelOn() {
    if (runOver_) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    if (retirePanel) {
        retirePanel->SetActive(true);
        if (GameObject* score = retirePanel->Find("Score")) {
            score->SetActive(gameData && gameData->clearFlag == 1 && dungeonID == 0);
        }
    }
}

void BattleManager::RetirePanelOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    if (retirePanel) {
        retirePanel->SetActive(false);
    }
}

void BattleManager::Retire() {
    if (retirePanel) {
        retirePanel->SetActive(false);
    }
    if (!runOver_) {
        ending_ = RunEnding::Retired;
    }
    StageFailed();
}

} // namespace zt
