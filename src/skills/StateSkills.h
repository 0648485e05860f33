#pragma once

#include "skills/SkillEffect.h"

namespace zt {

// State skills try to put the enemy into a state, hit critically while it is in one, or clear it.

// Try to give the state, then attack.
class Poison final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Paralyze final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Weakness final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Blood final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Delay final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical while the enemy is in the state, which stays.
class PoisonCritical final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class ParalyzeCritical final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class WeaknessCritical final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class BloodCritical final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class DelayCritical final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical against an enemy without state; clears any state.
class CleanBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

} // namespace zt
