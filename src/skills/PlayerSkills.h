#pragma once

#include "skills/SkillEffect.h"

namespace zt {

// Player-side skills heal, raise the maximum HP or add guard; the last three also attack the enemy's
// guard and give the player as much.

// Player only, never critical.
class Heal final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class GuardUp final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class MaxUp final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class EndPoint final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Blessing final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Enchant final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Attack the guard and gain as much; a critical hit raises both.
class Guardy final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Maxim final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Bloody final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

} // namespace zt
