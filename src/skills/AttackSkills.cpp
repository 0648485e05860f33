/*
 * Gives each attack skill its own condition for a critical hit and its own target for the damage.
 * CriticalStep runs first because it may raise skillValue, from which the damage step then works.
 * StandardAttack sends that damage at the guard, while a few skills spell the steps out to hit HP
 * directly or to alter the amount. The returned number is the damage computed, not what the enemy
 * lost.
 */
#include "skills/AttackSkills.h"

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace zt {

int Slash::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    return StandardAttack(_bm, _comboCount);
}

int Assault::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    // The guard is read before the hit lands, so the blow that breaks a guard gets no bonus from
    // this condition.
    CriticalStep(_bm, _criRatio, Enemy(_bm).guard <= 0);
    return StandardAttack(_bm, _comboCount);
}

int GuardBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, Enemy(_bm).guard > 0);
    return StandardAttack(_bm, _comboCount);
}

int AttackBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, Enemy(_bm).attack == 0);
    const int d = StandardAttack(_bm, _comboCount);
    BattleMonster& enemy = Enemy(_bm);
    // The full d comes off the attack even when the guard absorbed the hit: attack 30 and d 12
    // hand the setter 18.
    enemy.Attack(enemy.attack - d);
    return d;
}

int HealBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, Enemy(_bm).heal == 0);
    const int d = StandardAttack(_bm, _comboCount);
    BattleMonster& enemy = Enemy(_bm);
    enemy.Heal(enemy.heal - d);
    return d;
}

int CriticalCombo::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, _bm.beforeCritical);
    return StandardAttack(_bm, _comboCount);
}

// Reads the battle's own combo counter, not the multiplier it was handed.
int EightCombo::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, _bm.comboCount <= 8);
    return StandardAttack(_bm, _comboCount);
}

int MaximizePower::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    // Equality is the exact opposite of SamonFire's test below the maximum: at 100 of 100 this one
    // holds, at 99 the other does.
    CriticalStep(_bm, _criRatio, _bm.playerHP == _bm.playerMaxHP);
    return StandardAttack(_bm, _comboCount);
}

int SamonFire::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, _bm.playerHP < _bm.playerMaxHP);
    return StandardAttack(_bm, _comboCount);
}

int SamonLightning::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, _bm.playerGuard <= 0);
    return StandardAttack(_bm, _comboCount);
}

int ShieldBash::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, _bm.playerGuard > 0);
    return StandardAttack(_bm, _comboCount);
}

int SameAttack::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    // The two skills of the table that this one follows up.
    const bool afterPartner = _bm.useSkillID == 48 || _bm.useSkillID == 49;
    // At this point useSkillID still names the card played before. It holds one ID, so a partner
    // and the critical skill can't both apply, and the value is raised once at most.
    CriticalStep(_bm, _criRatio, afterPartner);
    const int d = DamageStep(_comboCount);
    // StandardAttack would go through the guard, so the damage step and the HP hit are called
    // separately.
    HpHit(_bm, d);
    return d;
}

int Charge::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    const int d = DamageStep(_comboCount);
    HpHit(_bm, d);
    return d;
}

// Deals a random share from 1 to the full damage; drawn after the critical step, so a critical hit widens it.
int RandomAttack::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    const int d = DamageStep(_comboCount);
    // The upper bound is exclusive, hence d + 1: d of 5 draws from 1 to 5. With d of 0 the range
    // would be empty, so the skill deals 1 without a draw.
    const int r = d == 0 ? 1 : _bm.world().random().Range(1, d + 1);
    GuardHit(_bm, r);
    return r;
}

} // namespace zt
