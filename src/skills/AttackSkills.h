#pragma once

#include "skills/SkillEffect.h"

namespace zt {

// The attack skills only damage the enemy; they differ in when they hit critically and in where the
// damage lands.

// Critical only after the critical skill; the damage lands on the guard first.
class Slash final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical against an enemy without guard.
class Assault final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical while the enemy still has guard.
class GuardBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical against an enemy without attack; lowers its attack by the damage.
class AttackBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical against an enemy without heal; lowers its heal by the damage.
class HealBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical right after a critical hit.
class CriticalCombo final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical up to the eighth card of a turn.
class EightCombo final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical at full player HP.
class MaximizePower final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical below full player HP.
class SamonFire final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical while the player has no guard.
class SamonLightning final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical while the player has guard.
class ShieldBash final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Critical right after one of its two partner skills; ignores the guard.
class SameAttack final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Ignores the guard.
class Charge final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Deals a random share of its damage.
class RandomAttack final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

} // namespace zt
