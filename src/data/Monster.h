#pragma once

#include <string>

namespace zt {

// One enemy of the monster table; the battle multiplies its statistics by the wave number.
struct Monster {
    Monster(int _id, std::string _name, int _rarity, int _maxHP, int _attack, int _guard, int _heal,
            int _actionTurn, std::string _element)
        : id(_id), name(std::move(_name)), rarity(_rarity), maxHP(_maxHP), attack(_attack), guard(_guard),
          heal(_heal), actionTurn(_actionTurn), element(std::move(_element)) {}

    int id;
    std::string name;
    int rarity;
    int maxHP;
    int attack;
    int guard;
    int heal;
    int actionTurn;
    std::string element;
};

} // namespace zt
