#include "collection/CardDetailPanel.h"

#include "collection/DeckCardFace.h"
#include "collection/DeckManager.h"
#include "collection/HeaderManager.h"
#include "collection/SoundManager.h"
#include "collection/StackGauge.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "platform/GameObject.h"
#include "skills/SkillDescription.h"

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
    selectedMonster = &card;
    gameObject().SetActive(true);
    cardID = card.id;
    if (cardName) {
        cardName->SetText(card.name);
    }
    if (monsterImage) {
        ShowCardPicture(*monsterImage, cardID);
    }
    cardLevel = gameData->cardLevel[std::size_t(cardID)];
    if (levelText) {
        levelText->SetText(std::to_string(cardLevel));
    }
    const Skill* skill =
        skillDatabase && card.skillID >= 0 && std::size_t(card.skillID) < skillDatabase->skills.size()
            ? &skillDatabase->skills[std::size_t(card.skillID)]
            : nullptr;
    if (skill != nullptr && skillName && skillDetail) {
        skillName->SetText(skill->skillName);
        skillDetail->SetText(DescribeSkill(*skill, cardLevel, gameData->criRatio, 1));
    }
    needStackNum = NextLevelStack(cardLevel);
    if (stackSlider && stackNumText) {
        SetSlider(*stackSlider, gameData->cardStack[std::size_t(cardID)], needStackNum, *stackNumText);
    }
    if (rarityArea) {
        ShowRarity(*rarityArea, rarityObj, card.rarity);
    }
    needGoldValue = cardLevel * card.rarity * 1000;
    if (goldValueText) {
        goldValueText->SetText(std::to_string(needGoldValue));
    }
    LevelUpChecker(needStackNum, needGoldValue);
}

void CardDetailPanel::SetSlider(Slider& slider, int value, int maxValue, Text& text) {
    SetStackGauge(slider, value, maxValue, text);
}

void CardDetailPanel::LevelUpChecker(int _needStackNum, int _needGoldValue) {
    if (levelUpButton) {
        levelUpButton->SetInteractable(gameData->cardStack[std::size_t(cardID)] >= _needStackNum &&
                                       gameData->gold >= _needGoldValue);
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
    profile.gold -= needGoldValue;
    if (headerManager) {
        headerManager->Gold(profile.gold);
    }
    if (deckManager) {
        deckManager->CardUpDate(cardID, card);
    }
    LoadCardData(card);
    profile.CriCalc();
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
