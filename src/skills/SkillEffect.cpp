/*
 * Supplies the steps from which the skills build their effect on a battle. The constructor scales
 * the value to the card's level, a critical step may raise it in place, and DamageStep multiplies
 * what is left there by the combo count. The result then reaches the enemy or the player through
 * their setters. Because skillValue carries the critical raise, that step must run before the
 * damage is worked out.
 */
#include "skills/SkillEffect.h"

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/DungeonRules.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "skills/CriDamage.h"
#include "skills/DamageScript.h"
#include "skills/SkillRatio.h"

#include <cstdint>
#include <utility>

namespace zt {

SkillEffect::SkillEffect(int _value, std::string _specialEffect, int _effectRatio, int _cardLevel)
    : skillValue(SkillRatio().SkillRatioCalc(_value, _cardLevel)), specialEffect(std::move(_specialEffect)),
      effectRatio(_effectRatio) {}

// Pure virtual in the class, yet it needs this body because every subclass destructor calls it.
SkillEffect::~SkillEffect() = default;

int SkillEffect::SkillUse(BattleManager& _bm, int _comboCount) {
    return StandardAttack(_bm, _comboCount);
}

int SkillEffect::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    return StandardAttack(_bm, _comboCount);
}

// A skill only runs while a wave's enemy is on the field.
BattleMonster& SkillEffect::Enemy(const BattleManager& bm) {
    return *bm.battleMonster;
}

void SkillEffect::CriticalStep(const BattleManager& bm, float _criRatio, bool condition) {
    if (bm.useSkillID == criticalSkillID) {
        criticalFlag = true;
    }
    if (condition) {
        criticalFlag = true;
    }
    // Truncation happens before the combo multiplies: 5 at a ratio of 50 gives 7, and combo 3 then
    // deals 21, not 22. The flag stays set, so a second call on the same object would raise the
    // value again.
    if (criticalFlag) {
        skillValue = CriDamage().CriDamageCalc(skillValue, _criRatio);
    }
}

void SkillEffect::RaiseCritical(float _criRatio) {
    criticalFlag = true;
    skillValue = CriDamage().CriDamageCalc(skillValue, _criRatio);
}

void SkillEffect::NoCriticalStep() {
    criticalFlag = false;
}

int SkillEffect::DamageStep(int _comboCount) const {
    return DamageScript(skillValue, _comboCount).DamageCalc();
}

void SkillEffect::GuardHit(BattleManager& bm, int d) {
    BattleMonster& enemy = Enemy(bm);
    // May pass a negative guard on purpose: guard 30 against damage 50 hands over -20, and the
    // excess is what comes off HP. Clamping here would lose it.
    enemy.Guard(enemy.guard - d);
}

void SkillEffect::HpHit(BattleManager& bm, int d) {
    BattleMonster& enemy = Enemy(bm);
    enemy.HP(enemy.hp - d);
}

int SkillEffect::StandardAttack(BattleManager& bm, int _comboCount) const {
    const int d = DamageStep(_comboCount);
    GuardHit(bm, d);
    return d;
}

bool SkillEffect::EnemyElementIs(const BattleManager& bm, const char* element) {
    return Enemy(bm).element == element;
}

bool SkillEffect::EnemyStateIs(const BattleManager& bm, const char* state) {
    return Enemy(bm).state == state;
}

bool SkillEffect::StateRoll(BattleManager& bm, int _comboCount, const char* state) const {
    BattleMonster& enemy = Enemy(bm);
    if (enemy.state == state) {
        return false;
    }
    // Widened so that no combo count and ratio from the table can overflow; from 100 on the roll is certain.
    const std::int64_t chance = std::int64_t{_comboCount} * effectRatio;
    // An effect ratio of 20 at combo 3 gives a chance of 60, so rolls below 60 succeed; a chance
    // of 0 never does.
    if (bm.world().random().Range(0, 100) >= chance) {
        return false;
    }
    enemy.State(std::string(state));
    return true;
}

void SkillEffect::DelayRoll(BattleManager& bm, int _comboCount) const {
    // An enemy that is already delayed fails the roll, so repeated delays don't add further turns.
    if (StateRoll(bm, _comboCount, DungeonRules::kDelay)) {
        BattleMonster& enemy = Enemy(bm);
        enemy.ActionTurn(enemy.actionTurn + 1);
    }
}

void SkillEffect::ElementChange(BattleManager& bm, const char* element) {
    BattleMonster& enemy = Enemy(bm);
    enemy.element = element;
    enemy.ElementBadge();
    // The badge took the state label over; a state, if any, must show again.
    enemy.State(enemy.state);
}

void SkillEffect::ClearState(BattleManager& bm) {
    Enemy(bm).State(std::nullopt);
}

void SkillEffect::HealRule(BattleManager& bm, int d) {
    // At 100 of 100 HP a heal of 30 sets the maximum to 130; at 90 of 100 it passes 120 to
    // PlayerHP, with no cap applied here.
    if (bm.playerHP == bm.playerMaxHP) {
        bm.PlayerMaxHP(bm.playerHP + d);
    } else {
        bm.PlayerHP(bm.playerHP + d);
    }
}

void SkillEffect::RaisePlayerMaxHP(BattleManager& bm, int d) {
    bm.PlayerMaxHP(bm.playerMaxHP + d);
}

void SkillEffect::RaisePlayerGuard(BattleManager& bm, int d) {
    bm.PlayerGuard(bm.playerGuard + d);
}

void SkillEffect::BlessingRule(BattleManager& bm, int d) {
    // The maximum goes up before the heal. In the other order, a player at full HP would have d
    // added to the maximum twice.
    RaisePlayerMaxHP(bm, d);
    RaisePlayerGuard(bm, d);
    HealRule(bm, d);
}

} // namespace zt
