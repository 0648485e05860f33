#pragma once

namespace zt {

class Resources;

// The templates the battle clones: drawn cards, guess marks, result and reward entries, the skill effects
// "AttackEffects/N", and the enemy's attack and heal effects.
void RegisterBattleTemplates(Resources& resources);

inline constexpr int kEffectTemplateCount = 32;

} // namespace zt
