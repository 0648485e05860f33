/*
 * Each skill here resolves one attack in a fixed order: the critical decision first, then any
 * change to the enemy's state, then the standard attack, whose result is returned. The first group
 * passes false as its extra critical condition and rolls for a state. The second makes the enemy's
 * present state that condition and rolls for nothing. The shared steps come from the SkillEffect
 * base class, so these overrides hold only the order and the choice of state.
 */
#include "skills/StateSkills.h"

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/DungeonRules.h"

namespace zt {

namespace {

// The rolls and the critical checks share these names, so a state given by one skill is the one
// its critical counterpart looks for.
constexpr const char* kPoison = DungeonRules::kPoison;
constexpr const char* kParalysis = DungeonRules::kParalysis;
constexpr const char* kWeakness = DungeonRules::kWeakness;
constexpr const char* kBleeding = DungeonRules::kBleeding;
constexpr const char* kDelay = DungeonRules::kDelay;

} // namespace

int Poison::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    StateRoll(_bm, _comboCount, kPoison);
    return StandardAttack(_bm, _comboCount);
}

int Paralyze::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    StateRoll(_bm, _comboCount, kParalysis);
    return StandardAttack(_bm, _comboCount);
}

int Weakness::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    StateRoll(_bm, _comboCount, kWeakness);
    return StandardAttack(_bm, _comboCount);
}

int Blood::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    StateRoll(_bm, _comboCount, kBleeding);
    return StandardAttack(_bm, _comboCount);
}

int Delay::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, false);
    // Delay has its own roll, which takes no state name, though DelayCritical still checks for
    // kDelay like its siblings.
    DelayRoll(_bm, _comboCount);
    return StandardAttack(_bm, _comboCount);
}

int PoisonCritical::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyStateIs(_bm, kPoison));
    return StandardAttack(_bm, _comboCount);
}

int ParalyzeCritical::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyStateIs(_bm, kParalysis));
    return StandardAttack(_bm, _comboCount);
}

int WeaknessCritical::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyStateIs(_bm, kWeakness));
    return StandardAttack(_bm, _comboCount);
}

int BloodCritical::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyStateIs(_bm, kBleeding));
    return StandardAttack(_bm, _comboCount);
}

int DelayCritical::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    CriticalStep(_bm, _criRatio, EnemyStateIs(_bm, kDelay));
    return StandardAttack(_bm, _comboCount);
}

int CleanBreak::SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) {
    // The state must be read before ClearState: after it, an enemy that came in poisoned would
    // look stateless and meet the critical condition.
    CriticalStep(_bm, _criRatio, !Enemy(_bm).state.has_value());
    ClearState(_bm);
    return StandardAttack(_bm, _comboCount);
}

} // namespace zt
