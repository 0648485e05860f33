#pragma once

#include <string>

namespace zt {

class BattleManager;
class BattleMonster;

// What fires when a card is played: one subclass per skill code, made fresh for every play and used once.
// A skill reads the battle and the enemy, changes them through their properties, may mark its hit critical
// and returns the number the effect shows. Every skill is put together from the steps below, in this order:
// critical step (or none), state roll or element change, damage step, hits and other changes, result.
class SkillEffect {
public:
    // The skill whose play makes the next card's hit critical.
    static constexpr int criticalSkillID = 51;

    SkillEffect(int _value, std::string _specialEffect, int _effectRatio, int _cardLevel);
    virtual ~SkillEffect() = 0;
    SkillEffect(const SkillEffect&) = delete;
    SkillEffect& operator=(const SkillEffect&) = delete;

    int skillValue;
    std::string specialEffect; // kept from the skill row; no rule reads it
    int effectRatio;           // state chance in percent per combo step
    bool criticalFlag = false;

    // The standard attack without any critical hit. The battle never calls this one.
    virtual int SkillUse(BattleManager& _bm, int _comboCount);
    // What the battle calls for each card played; every skill overrides it.
    virtual int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio);

protected:
    static BattleMonster& Enemy(const BattleManager& bm);

    // Critical after a card with the critical skill, or when `condition` holds; the value is raised once
    // either way.
    void CriticalStep(const BattleManager& bm, float _criRatio, bool condition);
    // Marks the hit critical and raises the value, unconditionally, once per call.
    void RaiseCritical(float _criRatio);
    // Player-side skills never hit critically, not even after the critical skill.
    void NoCriticalStep();

    int DamageStep(int _comboCount) const;
    // Damage beyond the enemy's guard comes off its HP.
    static void GuardHit(BattleManager& bm, int d);
    // Damage straight off the enemy's HP; the guard stays.
    static void HpHit(BattleManager& bm, int d);
    // Damage step, guard hit, the damage as the result: the body most skills end with.
    int StandardAttack(BattleManager& bm, int _comboCount) const;

    static bool EnemyElementIs(const BattleManager& bm, const char* element);
    static bool EnemyStateIs(const BattleManager& bm, const char* state);
    // An enemy already in `state` is not rolled for; any other state is replaced on success. True when
    // applied.
    bool StateRoll(BattleManager& bm, int _comboCount, const char* state) const;
    // The delay roll: a delayed enemy also waits one turn more.
    void DelayRoll(BattleManager& bm, int _comboCount) const;
    // Turns the enemy to `element` and shows the new badge, or the state again if it has one.
    static void ElementChange(BattleManager& bm, const char* element);
    static void ClearState(BattleManager& bm);

    // A heal at full HP raises the maximum instead, so it is never wasted.
    static void HealRule(BattleManager& bm, int d);
    static void RaisePlayerMaxHP(BattleManager& bm, int d);
    static void RaisePlayerGuard(BattleManager& bm, int d);
    // Maximum HP, guard and HP, each by d (the heal lands on the raised maximum).
    static void BlessingRule(BattleManager& bm, int d);
};

} // namespace zt
