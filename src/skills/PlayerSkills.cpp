/*
 * Implements the skills that benefit the player. The purely supportive ones skip the critical
 * raise and use the damage step only as a way to multiply their value by the combo count. The
 * others attack first and then grant the player the same amount, so a critical hit increases both.
 */
#include "skills/PlayerSkills.h"

#include "battle/BattleManager.h"

namespace zt {

int Heal::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    NoCriticalStep();
    const int d = DamageStep(_comboCount);
    // Below full HP this heals; at full HP it raises the maximum instead.
    HealRule(_bm, d);
    return d;
}

int GuardUp::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    NoCriticalStep();
    const int d = DamageStep(_comboCount);
    RaisePlayerGuard(_bm, d);
    return d;
}

int MaxUp::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    NoCriticalStep();
    const int d = DamageStep(_comboCount);
    RaisePlayerMaxHP(_bm, d);
    return d;
}

int EndPoint::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    NoCriticalStep();
    const int d = DamageStep(_comboCount);
    // The effect is the same as MaxUp's; the two differ only in the code that selects them.
    RaisePlayerMaxHP(_bm, d);
    return d;
}

int Blessing::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    NoCriticalStep();
    const int d = DamageStep(_comboCount);
    BlessingRule(_bm, d);
    return d;
}

int Enchant::SkillUse(BattleManager& _bm, int _comboCount, float /*_criRatio*/) {
    NoCriticalStep();
    const int d = DamageStep(_comboCount);
    BlessingRule(_bm, d);
    return d;
}

int Guardy::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    const int d = StandardAttack(_bm, _comboCount);
    // The gain is the whole computed damage, however much of it the enemy's guard absorbed.
    RaisePlayerGuard(_bm, d);
    return d;
}

int Maxim::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    const int d = StandardAttack(_bm, _comboCount);
    RaisePlayerMaxHP(_bm, d);
    return d;
}

// The setter keeps HP at the maximum, so at full HP only the damage lands.
int Bloody::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    const int d = StandardAttack(_bm, _comboCount);
    // HealRule is not used, so the maximum never grows here: with 80 of 100 HP and d of 30 the
    // setter gets 110 and keeps 100.
    _bm.PlayerHP(_bm.playerHP + d);
    return d;
}

} // namespace zt
