#pragma once

#include <cstdint>

namespace zt {

// Damage of an attack multiplied by a ratio (a card's combo count, or 1 for the enemy). A negative product
// deals nothing.
class DamageScript {
public:
    DamageScript(int _attack, int _ratio) : attack(_attack), ratio(_ratio) {}

    int attack;
    int ratio;
    int damage = 0; // DamageCalc returns the damage and leaves this alone

    int DamageCalc() const {
        // The product wraps like the 32-bit product it stands for instead of being undefined on overflow.
        const auto product = static_cast<std::uint32_t>(attack) * static_cast<std::uint32_t>(ratio);
        const auto value = static_cast<std::int32_t>(product);
        return value < 0 ? 0 : value;
    }
};

} // namespace zt
