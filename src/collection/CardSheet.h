#pragma once

#include "collection/DeckCardFace.h"
#include "collection/StackGauge.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "skills/SkillDescription.h"

#include <string>
#include <utility>

namespace zt {

class HeaderManager;

// What the card detail and the shop detail show alike: name, picture, level, skill with its numbers, copies
// against the next level's need, rarity. `Panel` has the fields both panels declare under the same names.
template <class Panel> void FillCardSheet(Panel& p, const MonsterCard& card) {
    p.selectedMonster = &card;
    p.cardID = card.id;
    if (p.cardName) {
        p.cardName->SetText(card.name);
    }
    if (p.monsterImage) {
        ShowCardPicture(*p.monsterImage, p.cardID);
    }
    p.cardLevel = p.gameData->cardLevel[std::size_t(p.cardID)];
    if (p.levelText) {
        p.levelText->SetText(std::to_string(p.cardLevel));
    }
    const Skill* skill =
        p.skillDatabase && card.skillID >= 0 && std::size_t(card.skillID) < p.skillDatabase->skills.size()
            ? &p.skillDatabase->skills[std::size_t(card.skillID)]
            : nullptr;
    if (skill != nullptr && p.skillName && p.skillDetail) {
        p.skillName->SetText(skill->skillName);
        p.skillDetail->SetText(DescribeSkill(*skill, p.cardLevel, p.gameData->criRatio, 1));
    }
    p.needStackNum = NextLevelStack(p.cardLevel);
    if (p.stackSlider && p.stackNumText) {
        p.SetSlider(*p.stackSlider, p.gameData->cardStack[std::size_t(p.cardID)], p.needStackNum,
                    *p.stackNumText);
    }
    if (p.rarityArea) {
        ShowRarity(*p.rarityArea, p.rarityObj, card.rarity);
    }
}

// Links a panel's fields to the widgets BuildCardSheet made, by the same names the panels share.
template <class Panel> void LinkCardSheet(Panel& p, const CardSheet& sheet) {
    p.cardName = sheet.name;
    p.rarityArea = sheet.rarityArea;
    p.monsterImage = sheet.picture;
    p.levelText = sheet.level;
    p.skillName = sheet.skillName;
    p.skillDetail = sheet.skillDetail;
    p.stackSlider = sheet.gauge;
    p.stackNumText = sheet.gaugeText;
    p.goldValueText = sheet.gold;
}

// What a card's detail popup holds (the fill of ui::DetailPopup): the card's sheet, with the gold line under
// `goldCaption`, linked to the panel, which tells the header of the gold it spends.
inline auto CardSheetFill(std::string goldCaption, Ref<HeaderManager> header) {
    return [goldCaption = std::move(goldCaption), header](GameObject& box, auto& panel) {
        panel.headerManager = header;
        panel.rarityObj = RarityMark(44);
        LinkCardSheet(panel, BuildCardSheet(box, goldCaption));
    };
}

} // namespace zt
