#pragma once

#include <string>

namespace zt {

// One card of the card table. `num` and `level` are written by the battle into the shared record.
struct MonsterCard {
    MonsterCard(int _id, std::string _name, int _rarity, int _skillID, float _scaleX, float _scaleY, int _num)
        : id(_id), name(std::move(_name)), rarity(_rarity), skillID(_skillID), scaleX(_scaleX),
          scaleY(_scaleY), num(_num) {}

    int id;
    std::string name;
    int rarity;
    int skillID;
    float scaleX;
    float scaleY;
    int num;
    int level = 0;
};

} // namespace zt
