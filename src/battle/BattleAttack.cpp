// Playing a card: its skill acts on the battle and its effect moves the battle on; and the enemy's action.
#include "battle/AttackEffectScript.h"
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "skills/DamageScript.h"
#include "skills/SkillEffect.h"
#include "skills/SkillRegistry.h"

#include <algorithm>

namespace zt {

void BattleManager::AttackCreate(MonsterCard& card) {
    playerActionTurn = false;
    if (turnEndButton) {
        turnEndButton->gameObject().SetActive(false);
    }
    // The level the card joined the run with (the profile's, as nothing levels a card during a battle).
    const int level = card.level;
    cardPlays[card.id] += 1;
    const Skill* row = skillDatabase ? skillDatabase->Find(card.skillID) : nullptr;
    std::unique_ptr<SkillEffect> skill;
    if (row != nullptr) {
        skill = MakeSkill(row->skillCode, row->skillValue, row->specialEffect, row->effectRatio, level);
    }
    int result = 0;
    bool critical = false;
    const int hpBefore = playerHP;
    if (skill) {
        result = skill->SkillUse(*this, comboCount, runCriRatio);
        critical = skill->criticalFlag;
    } else {
        // Shipped content never gets here (check-content guards it); a broken table still lets the turn go
        // on.
        world().log().Error("スキルが見つかりません: カード " + std::to_string(card.id) + " スキル " +
                            std::to_string(card.skillID));
    }
    const std::string type = row != nullptr ? row->skillType : std::string();
    const bool buff = type == "buff";
    GameObject* parent = buff ? HPView.Get() : monsterImage.Get();
    if (type == "attack") {
        totalDamage += result;
        tmp_turnDamage += result;
    }
    if (parent != nullptr) {
        const std::string effect = "AttackEffects/" + std::to_string(row != nullptr ? row->effectID : 0);
        GameObject& clone = world().Instantiate(effect, parent);
        if (auto* script = clone.GetComponent<AttackEffectScript>()) {
            script->buff = buff;
            script->critical = critical;
            script->damage = result;
        }
    }
    if (playerHP > hpBefore) {
        HealOn(); // whatever the skill, HP that rose is announced over the HP bar
    }
    beforeCritical = critical;
    useSkillID = card.skillID;
    ComboCount(comboCount + 1);
    tmp_combo += 1;
}

void BattleManager::EnemyAttack() {
    if (!battleMonster || runOver_) {
        return;
    }
    const int damage = std::max(0, DamageScript(battleMonster->attack, 1).DamageCalc());
    PlayerGuard(playerGuard - damage);
    if (HPView) {
        // Into the HP bar beneath its figure, so the figure (and the guard after the bar) is drawn over the
        // slash and stays readable.
        GameObject* figure = playerHpText ? &playerHpText->gameObject() : nullptr;
        GameObject* bar = figure != nullptr && figure->parent() != nullptr ? figure->parent() : HPView.Get();
        GameObject& clone = world().Instantiate(enemyAttackObj, bar);
        if (figure != nullptr) {
            clone.SetSiblingIndex(figure->siblingIndex());
        }
        if (auto* script = clone.GetComponent<AttackEffectScript>()) {
            script->damage = damage;
        }
    }
    enemyAttackCount += 1;
}

void BattleManager::EnemyHeal() {
    if (!battleMonster || runOver_) {
        return;
    }
    if (monsterImage) {
        world().Instantiate(healObj, monsterImage.Get());
    }
    BattleMonster& m = *battleMonster;
    m.hp = std::min(m.maxHP, m.hp + m.heal);
    m.SetSlider(m.hpSlider.Get(), m.hp, m.maxHP, m.hpText.Get());
    m.DoubleUpStatus(enemyAttackCount);
}

void BattleManager::DestroyAttackedCard() {
    if (!fieldArea) {
        return;
    }
    for (const auto& c : fieldArea->children()) {
        if (!c->destroyed() && c->GetComponent<BattleCardObj>() != nullptr) {
            world().Destroy(*c);
            return;
        }
    }
}

void BattleManager::HealOn() {
    if (healText) {
        healText->SetActive(true);
    }
}

} // namespace zt
