#pragma once

#include "data/CsvReader.h"

#include <vector>

namespace zt {

class CardDatabase;
class MonsterDatabase;
class SkillDatabase;

// The ranges within which the game's arithmetic on table values stays meaningful, with headroom for the sums
// and products the rules make (a monster's statistics times the wave number, a skill value times its level
// ratio, prices from rarity).
struct ContentLimits {
    static constexpr int kMaxRarity = 10;
    static constexpr float kMaxPictureSide = 4096.0f;
    static constexpr int kMinNum = 2;
    static constexpr int kMaxNum = 14;
    static constexpr int kMaxSkillValue = 99999;
    static constexpr int kMaxEffectRatio = 100;
    static constexpr int kMaxEffectID = 9999;
    static constexpr int kMaxMonsterStat = 1000000;
    static constexpr int kMaxActionTurn = 99;
};

// Every rule the screens rely on when they index by table values: no table is empty, card and skill ids equal
// their rows, a card's skill names a skill row, an enemy's id names a card picture, and numbers lie within
// ContentLimits.
// Each broken rule names its table, line and cell as a loading error does. The loader refuses tables that
// break any of them, and check-content lists them all.
std::vector<TableLoadError> CheckContentRules(const CardDatabase& cards, const SkillDatabase& skills,
                                              const MonsterDatabase& monsters);

} // namespace zt
