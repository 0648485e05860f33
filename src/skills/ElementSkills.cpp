/*
 * Turns a played element card into a hit on the current enemy. Each skill compares the enemy's
 * element with its own, raises its value when the hit is critical, applies its state roll or
 * element change, and passes the value to StandardAttack, which multiplies it by the combo count
 * and returns the damage. The critical check has to come first, because it reads the element that
 * ElementChange overwrites and raises the value the attack uses.
 */
#include "skills/ElementSkills.h"

#include "battle/BattleManager.h"
#include "data/DungeonRules.h"

namespace zt {

namespace {

// These strings are both compared with the enemy's element and written into it, so they must match
// the element text the enemies carry, character for character.
constexpr const char* kFire = "火";
constexpr const char* kWater = "水";
constexpr const char* kEarth = "土";
constexpr const char* kWind = "風";

} // namespace

int Fire::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kFire));
    return StandardAttack(_bm, _comboCount);
}

int Water::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kWater));
    return StandardAttack(_bm, _comboCount);
}

int Earth::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kEarth));
    return StandardAttack(_bm, _comboCount);
}

int Wind::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kWind));
    return StandardAttack(_bm, _comboCount);
}

int FireBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kFire));
    // The roll's answer is dropped: the attack lands with the same damage whether or not the state
    // takes.
    StateRoll(_bm, _comboCount, DungeonRules::kParalysis);
    return StandardAttack(_bm, _comboCount);
}

int WaterBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kWater));
    StateRoll(_bm, _comboCount, DungeonRules::kBleeding);
    return StandardAttack(_bm, _comboCount);
}

int EarthBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kEarth));
    StateRoll(_bm, _comboCount, DungeonRules::kWeakness);
    return StandardAttack(_bm, _comboCount);
}

int WindBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kWind));
    DelayRoll(_bm, _comboCount);
    return StandardAttack(_bm, _comboCount);
}

int FireElement::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kFire));
    // Done before the critical check, this would make every hit critical, since the enemy would
    // already be fire.
    ElementChange(_bm, kFire);
    return StandardAttack(_bm, _comboCount);
}

int WaterElement::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kWater));
    ElementChange(_bm, kWater);
    return StandardAttack(_bm, _comboCount);
}

// Earth raises its value once for the critical skill before it and once more against an earth enemy, so the
// two together stack.
int EarthElement::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    if (_bm.useSkillID == criticalSkillID) {
        RaiseCritical(_criRatio);
    }
    // A value of 100 at a ratio of 50 becomes 150 after the critical skill and 225 if the enemy is
    // also earth; CriticalStep would stop at 150.
    if (EnemyElementIs(_bm, kEarth)) {
        RaiseCritical(_criRatio);
    }
    ElementChange(_bm, kEarth);
    return StandardAttack(_bm, _comboCount);
}

int WindElement::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyElementIs(_bm, kWind));
    ElementChange(_bm, kWind);
    return StandardAttack(_bm, _comboCount);
}

} // namespace zt
