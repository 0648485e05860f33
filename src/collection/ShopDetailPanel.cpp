#include "collection/ShopDetailPanel.h"

#include "collection/DeckCardFace.h"
#include "collection/ShopManager.h"
#include "collection/SoundManager.h"
#include "collection/StackGauge.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "platform/GameObject.h"
#include "skills/SkillDescription.h"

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
    if (skillDatabase && card.skillID >= 0 && std::size_t(card.skillID) < skillDatabase->skills.size()) {
        const Skill& skill = skillDatabase->skills[std::size_t(card.skillID)];
        if (skillName && skillDetail) {
            skillName->SetText(skill.skillName);
            skillDetail->SetText(DescribeSkill(skill, cardLevel, gameData->criRatio, 1));
        }
    }
    needStackNum = NextLevelStack(cardLevel);
    if (stackSlider && stackNumText) {
        SetSlider(*stackSlider, gameData->cardStack[std::size_t(cardID)], needStackNum, *stackNumText);
    }
    if (rarityArea) {
        ShowRarity(*rarityArea, rarityObj, card.rarity);
    }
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
        levelUpButton->SetInteractable(gameData->gold >= needGoldValue);
    }
}

void ShopDetailPanel::CardBuy() {
    if (shopManager) {
        shopManager->Buy(cardID, needGoldValue);
    }
    if (selectedMonster != nullptr) {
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
