/*
 * Shows two cards side by side and, on confirmation, has DeckManager trade them. OpenChangePanel
 * fills side 0 from DeckManager's selectedMonster and side 1 from the card passed in, whose id it
 * keeps. CardChange hands that id to DeckManager::ChangeDeckCard, while WindowOff closes without
 * touching the deck.
 */
#include "collection/CardChangePanel.h"

#include "collection/DeckCardFace.h"
#include "collection/DeckManager.h"
#include "collection/SoundManager.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "platform/GameObject.h"
#include "skills/SkillDescription.h"

#include <string>

namespace zt {

void CardChangePanel::Awake() {
    Expose("Back", [this] { WindowOff(); });
}

void CardChangePanel::Start() {
    gameData = GameData::instanceGD;
    soundManager = SoundManager::instanceSM;
    skillDatabase = SkillDatabase::instanceSDB;
    gameObject().SetActive(false);
}

void CardChangePanel::OpenChangePanel(const MonsterCard& card) {
    gameObject().SetActive(true);
    if (deckManager && deckManager->selectedMonster != nullptr) {
        DetailLoad(0, *deckManager->selectedMonster);
    }
    DetailLoad(1, card);
    // Only this id is kept for CardChange; the other half of the trade stays in DeckManager as
    // selectedMonster.
    targetID = card.id;
}

void CardChangePanel::DetailLoad(int side, const MonsterCard& card) {
    const std::size_t s = std::size_t(side);
    if (rarityArea[s]) {
        ShowRarity(*rarityArea[s], rarityObj, card.rarity);
    }
    if (cardName[s]) {
        cardName[s]->SetText(card.name);
    }
    if (monsterImage[s]) {
        ShowCardPicture(*monsterImage[s], card.id);
    }
    // Levels are stored by card id, so gameData must be linked and the id must lie within
    // cardLevel.
    const int level = gameData->cardLevel[std::size_t(card.id)];
    if (levelText[s]) {
        levelText[s]->SetText(std::to_string(level));
    }
    // skillID is used as a row: with 50 skills, 0 to 49 pass, while -1 or 50 ends here with name,
    // picture and level already set.
    if (!skillDatabase || card.skillID < 0 || std::size_t(card.skillID) >= skillDatabase->skills.size()) {
        return;
    }
    const Skill& skill = skillDatabase->skills[std::size_t(card.skillID)];
    if (skillNameText[s]) {
        skillNameText[s]->SetText(skill.skillName);
    }
    if (skillDetailText[s]) {
        skillDetailText[s]->SetText(DescribeSkill(skill, level, gameData->criRatio, 1));
    }
}

void CardChangePanel::CardChange() {
    if (soundManager) {
        soundManager->Equip();
    }
    if (deckManager) {
        deckManager->ChangeDeckCard(targetID);
    }
    gameObject().SetActive(false);
}

void CardChangePanel::WindowOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    gameObject().SetActive(false);
}

} // namespace zt
