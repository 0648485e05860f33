/*
 * Fills the shop's card panel, prices one more copy and passes a purchase on. LoadCardData opens
 * the panel, computes the price and lets GoldChecker set the button; CardBuy hands that same price
 * to ShopManager and then loads the card again.
 */
#include "collection/ShopDetailPanel.h"

#include "collection/CardSheet.h"
#include "collection/ShopManager.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "platform/GameObject.h"

#include <string>

namespace zt {

void ShopDetailPanel::Awake() {
    gameData = GameData::instanceGD;
    cardDatabase = CardDatabase::instanceCDB;
    skillDatabase = SkillDatabase::instanceSDB;
    soundManager = SoundManager::instanceSM;
    Expose("Back", [this] { WindowOff(); });
}

void ShopDetailPanel::Start() {
    gameObject().SetActive(false);
}

void ShopDetailPanel::LoadCardData(const MonsterCard& card) {
    gameObject().SetActive(true);
    FillCardSheet(*this, card);
    // Rarity 3 with 2 copies already bought: 3 * (100 * 2 + 100) = 900.
    needGoldValue = card.rarity * (100 * gameData->buyCount[std::size_t(cardID)] + 100);
    if (goldValueText) {
        goldValueText->SetText(std::to_string(needGoldValue));
    }
    GoldChecker();
}

void ShopDetailPanel::SetSlider(Slider& slider, int value, int maxValue, Text& text) {
    SetStackGauge(slider, value, maxValue, text);
}

void ShopDetailPanel::GoldChecker() {
    if (levelUpButton) {
        // Gold equal to the price is enough.
        levelUpButton->SetInteractable(gameData->gold >= needGoldValue);
    }
}

void ShopDetailPanel::CardBuy() {
    if (shopManager) {
        shopManager->Buy(cardID, needGoldValue);
    }
    if (selectedMonster != nullptr) {
        // The purchase raised the buy count and took gold, so price and button must be worked out
        // again.
        LoadCardData(*selectedMonster);
    }
}

void ShopDetailPanel::WindowOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    gameObject().SetActive(false);
}

} // namespace zt
