/*
 * Fills the panel for one card and carries out its level-up. LoadCardData has FillCardSheet store
 * the card, its level and the copies needed, then works out the gold price and sets the button.
 * LevelUp spends that stored price and calls LoadCardData again to show the next level. DeckIn
 * passes control to DeckManager, which keeps its own selected card.
 */
#include "collection/CardDetailPanel.h"

#include "collection/CardSheet.h"
#include "collection/DeckManager.h"
#include "collection/HeaderManager.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "platform/GameObject.h"

#include <string>

namespace zt {

void CardDetailPanel::Awake() {
    gameData = GameData::instanceGD;
    cardDatabase = CardDatabase::instanceCDB;
    skillDatabase = SkillDatabase::instanceSDB;
    soundManager = SoundManager::instanceSM;
    Expose("Back", [this] { WindowOff(); });
}

void CardDetailPanel::Start() {
    gameObject().SetActive(false);
}

void CardDetailPanel::LoadCardData(const MonsterCard& card) {
    gameObject().SetActive(true);
    FillCardSheet(*this, card);
    // FillCardSheet has just refreshed cardLevel, so the price follows the current level: level 3
    // at rarity 2 costs 3 * 2 * 1000 = 6000.
    needGoldValue = cardLevel * card.rarity * 1000;
    if (goldValueText) {
        goldValueText->SetText(std::to_string(needGoldValue));
    }
    LevelUpChecker(needStackNum, needGoldValue);
}

// FillCardSheet calls this by name on the panel it fills, so the name and parameters must stay as
// they are.
void CardDetailPanel::SetSlider(Slider& slider, int value, int maxValue, Text& text) {
    SetStackGauge(slider, value, maxValue, text);
}

void CardDetailPanel::LevelUpChecker(int _needStackNum, int _needGoldValue) {
    if (levelUpButton) {
        // Levels stop at the profile's cap, which keeps every cost computed from them in range.
        levelUpButton->SetInteractable(gameData->cardStack[std::size_t(cardID)] >= _needStackNum &&
                                       gameData->gold >= _needGoldValue &&
                                       gameData->cardLevel[std::size_t(cardID)] < GameData::kMaxLevel);
    }
}

void CardDetailPanel::LevelUp() {
    if (selectedMonster == nullptr) {
        return;
    }
    const MonsterCard& card = *selectedMonster;
    if (soundManager) {
        soundManager->LevelUpdate();
    }
    GameData& profile = *gameData;
    profile.cardLevel[std::size_t(cardID)] += 1;
    profile.updateCount += 1;
    profile.dailyUpdateCount += 1;
    // The panel below is refilled with this ratio: its critical value must already count this level-up.
    profile.CriCalc();
    // Must come before LoadCardData, which replaces needGoldValue with the next price: after
    // paying 6000 at level 3, a rarity 2 card shows 8000.
    profile.gold -= needGoldValue;
    if (headerManager) {
        headerManager->Gold(profile.gold);
    }
    if (deckManager) {
        // The card's entries in the deck row and the collection show its level and gauge too; they
        // are updated in place.
        deckManager->CardUpDate(cardID, card);
    }
    LoadCardData(card);
    if (headerManager) {
        headerManager->HPLoad();
    }
}

void CardDetailPanel::DeckIn() {
    gameObject().SetActive(false);
    if (deckManager) {
        deckManager->DeckInMethod();
    }
}

void CardDetailPanel::WindowOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    gameObject().SetActive(false);
}

} // namespace zt
