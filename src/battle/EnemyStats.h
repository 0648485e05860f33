#pragma once

#include <optional>
#include <string>

namespace zt {

// The enemy's figures that the skills and its own action move: held by the battle's enemy and kept as they
// are in a suspended run, so both always name the same ones.
struct EnemyStats {
    int id = 0;
    int hp = 0;
    int maxHP = 0;
    int baseMaxHP = 0;
    int baseAttack = 0;
    int baseGuard = 0;
    int baseHeal = 0;
    int attack = 0;
    int guard = 0;
    int heal = 0;
    int baseActionTurn = 0;
    int actionTurn = 0;
    std::string element;
    std::optional<std::string> state;

    friend bool operator==(const EnemyStats&, const EnemyStats&) = default;
};

} // namespace zt
