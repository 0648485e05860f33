// The card and skill detail popups, with the numbers a skill would have if played now.
#include "battle/BattleManager.h"
#include "data/CardDatabase.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "skills/SkillDescription.h"

namespace zt {

// Card ids double as positions in the card table, so an id outside it, like an unknown skill,
// gives an empty text. k is the combo count the numbers are worked out for.
std::string BattleManager::FillSkillDetail(int cardID, int skillID, int k) const {
    const Skill* row = skillDatabase ? skillDatabase->Find(skillID) : nullptr;
    if (row == nullptr || !cardDatabase || cardID < 0 || std::size_t(cardID) >= cardDatabase->cards.size()) {
        return std::string();
    }
    // As the card plays: with the level it joined the run with and the run's critical ratio.
    const int level = cardDatabase->cards[std::size_t(cardID)].level;
    return DescribeSkill(*row, level, runCriRatio, k);
}

// Despite its name, _cardID is a skill id: it goes to the skill table, while the card's own id
// comes from the record.
void BattleManager::CardDetailOn(MonsterCard& card, int _cardID) {
    DetailOff();
    selectedCard = &card;
    if (cardDetailPanel) {
        cardDetailPanel->SetActive(true);
    }
    const Skill* row = skillDatabase ? skillDatabase->Find(_cardID) : nullptr;
    if (cardName) {
        cardName->SetText(card.name);
    }
    if (cardSkillName) {
        cardSkillName->SetText(row != nullptr ? row->skillName : std::string());
    }
    if (cardSkillDetail) {
        cardSkillDetail->SetText(FillSkillDetail(card.id, _cardID, comboCount));
    }
    if (decisionButton) {
        // Read once, when the popup opens. CardDecision tests playerActionTurn again, so a popup
        // left open into another phase cannot play a card.
        decisionButton->SetInteractable(playerActionTurn);
    }
}

void BattleManager::SkillDetailOn(int _monsterID, int _cardID) {
    DetailOff();
    if (skillDetailPanel) {
        skillDetailPanel->SetActive(true);
    }
    const Skill* row = skillDatabase ? skillDatabase->Find(_cardID) : nullptr;
    if (skillName) {
        skillName->SetText(row != nullptr ? row->skillName : std::string());
    }
    // The description only reads the tables; a run no one watches has no one to read it.
    if (skillDetail && world().cosmeticEffects()) {
        skillDetail->SetText(FillSkillDetail(_monsterID, _cardID, comboCount));
    }
}

void BattleManager::DetailOff() {
    if (cardDetailPanel) {
        cardDetailPanel->SetActive(false);
    }
    SkillDetailOff();
}

void BattleManager::SkillDetailOff() {
    if (skillDetailPanel) {
        skillDetailPanel->SetActive(false);
    }
}

} // namespace zt
