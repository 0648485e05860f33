#pragma once

#include "battle/RunFigures.h"
#include "data/DungeonRules.h"

#include <map>
#include <vector>

namespace zt {

// The run as the rules carry it from one player turn to the next: everything of the battle's controller that
// the suspended run keeps as it stands. The snapshot holds it whole beside what lives in other objects (the
// deck's cards, the hand, the enemy's statistics, the timer, the random source), so capturing and resuming a
// run copy it in one assignment, and a field added here only needs its key in the suspended run's one list.
struct RunState : RunFigures {
    int dungeonID = 0;
    int waveCount = 0;
    int stageCount = 0; // the map
    int playerMaxHP = 0;
    int playerHP = 0;
    int playerGuard = 0;
    int drawCount = 0; // the next card's position in the battle deck
    int apCount = 0;
    std::vector<int> killID;       // the defeated monsters' ids
    std::vector<int> rewardCardID; // the reward cards taken
    int useSkillID = 0;            // the skill of the last card played
    bool beforeCritical = false;   // whether the last card played was critical
    // The monster table row of the current enemy, and how often it has attacked.
    int monsterRow = 0;
    int enemyAttackCount = 0;
    // The critical ratio the run plays with: the profile's when the run began.
    float runCriRatio = float(DungeonRules::kBaseCriRatio);
    // Cards played in this run, by card id, for the run log.
    std::map<int, int> cardPlays;

    friend bool operator==(const RunState&, const RunState&) = default;
};

} // namespace zt
