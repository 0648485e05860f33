#pragma once

#include "skills/SkillEffect.h"

namespace zt {

// Element skills hit critically when the enemy already has their element. Break skills also try to
// give the element's state; Element skills turn the enemy to their element first.

// Plain: attack only.
class Fire final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Water final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Earth final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class Wind final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Break: also try to give the element's state (fire paralyses, water bleeds, earth weakens, wind delays).
class FireBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class WaterBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class EarthBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class WindBreak final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

// Element: turn the enemy to the skill's element before the hit.
class FireElement final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class WaterElement final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class EarthElement final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

class WindElement final : public SkillEffect {
public:
    using SkillEffect::SkillEffect;
    using SkillEffect::SkillUse;
    int SkillUse(BattleManager& _bm, int _comboCount, float _criRatio) override;
};

} // namespace zt
