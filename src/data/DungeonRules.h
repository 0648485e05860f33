#pragma once

#include <array>
#include <string_view>

namespace zt {

// The shape of the two dungeons and the player's side of a battle: rules every run shares, so the battle,
// the suspended run's checks, the screens, the bots and the leaderboard's replays read them here and never
// spell them out again. Neither the content tables nor the settings file hold them: a table edit must not
// move where the dungeon ends, and a player must not set his own rules.
struct DungeonRules {
    // The dungeons by id, as the profile, the run's journal and the run log keep them.
    static constexpr int kNormalDungeon = 0;
    static constexpr int kRankingDungeon = 1;

    // A map is this many waves; the wave after its last opens the next map.
    static constexpr int kWavesPerMap = 10;
    // The normal dungeon ends at its last battle, the wave after its fourth map, on a fifth map of its own.
    static constexpr int kNormalLastWave = 41;
    static constexpr int kNormalMapCount = 5;
    // The ranking dungeon never ends: its maps come round again after the fourth.
    static constexpr int kRankingMapCount = 4;
    // Far beyond any floor a run reaches; a file or a report that claims more is refused.
    static constexpr int kMaxRankingFloor = 1'000'000;

    // Each map draws its monsters from its own rows of the monster table; the last battle has the row after
    // the four maps' rows.
    static constexpr int kMonstersPerMap = 13;
    static constexpr int kMonsterMapCount = 4;
    static constexpr int kLastBattleRow = kMonsterMapCount * kMonstersPerMap;

    // Every run begins with the player at this HP, which is also the most it holds until a skill raises it.
    static constexpr int kPlayerStartHP = 500;

    // The states a skill can put on the enemy, by the names the tables, the skills' texts and the suspended
    // run use.
    static constexpr const char* kPoison = "毒";
    static constexpr const char* kParalysis = "麻痺";
    static constexpr const char* kWeakness = "虚弱";
    static constexpr const char* kBleeding = "出血";
    static constexpr const char* kDelay = "ディレイ";
    static constexpr std::array<std::string_view, 5> kStates{kPoison, kParalysis, kWeakness, kBleeding,
                                                             kDelay};

    // The critical ratio, in percent: this before any card's level-up, one more for each level-up done.
    static constexpr int kBaseCriRatio = 100;
    static constexpr float CriRatioAfter(int levelUps) { return float(levelUps + kBaseCriRatio); }

    // The gold a run's reward cards bring at its end: nothing for the first, then 50 more for each card
    // than for the one before (0, 50, 100...).
    static constexpr int RewardCardsGold(int cards) { return 25 * cards * (cards - 1); }

    static constexpr int MapCount(int dungeonID) {
        return dungeonID == kNormalDungeon ? kNormalMapCount : kRankingMapCount;
    }
    // The highest wave a run of the dungeon can stand at.
    static constexpr int LastWave(int dungeonID) {
        return dungeonID == kNormalDungeon ? kNormalLastWave : kMaxRankingFloor;
    }
    // The wave that ends the dungeon when its enemy falls: the normal dungeon's last battle.
    static constexpr bool IsLastBattle(int dungeonID, int wave) {
        return dungeonID == kNormalDungeon && wave == kNormalLastWave;
    }
    static constexpr bool IsMapsLastWave(int wave) { return wave % kWavesPerMap == 0; }
};

} // namespace zt
