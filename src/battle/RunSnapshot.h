#pragma once

#include "battle/EnemyStats.h"
#include "battle/RunFigures.h"
#include "platform/Clock.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// The enemy of the wave as it stands: the table row it came from and every statistic the skills can move.
struct EnemySnapshot : EnemyStats {
    int row = 0;
    int attackCount = 1; // the controller's enemyAttackCount
};

// Everything a run needs to go on exactly from the start of a player turn (after the turn-start step, before
// the draw): what the battle screen shows, what the rules read later, and where the random sequence stands.
// Display objects are rebuilt from it; nothing of an animation is in it, because at that point no animation
// holds state the rules read.
struct RunSnapshot : RunFigures {
    int dungeonID = 0;
    int waveCount = 1;
    int stageCount = 0;
    EnemySnapshot enemy;
    int playerHP = 0;
    int playerMaxHP = 0;
    int playerGuard = 0;
    std::vector<int> deck;       // the battle deck's card ids, in draw order (reward cards at the end)
    std::vector<int> deckLevels; // the level of each of those cards, taken when the card joined the run
    int drawCount = 0;
    std::vector<int> hand; // card ids in the hand's order
    int held = -1;         // the card id in the holder, or -1
    int apCount = 0;
    std::vector<int> killID;
    std::vector<int> rewardCardID;
    int useSkillID = 0;
    bool beforeCritical = false;
    float criRatio = 100.0f; // the profile's when the run began: level-ups in the menus wait for the next run
    int timerMinute = 0;
    float timerSeconds = 0.0f;
    float timerOldSeconds = 0.0f;
    std::string random;           // the random source's engine state
    std::map<int, int> cardPlays; // cards played so far, by card id (for the run log)
    // The day whose challenge the run is; nullopt for the two dungeons' own runs.
    std::optional<LocalDate> dailyDate;
    // The player gave the run up in the menus: it only waits to be ended on the result screen.
    bool givenUp = false;
    int runID = 0;              // the run's number, as the profile counts runs
    int mark = 0;               // the choices the run had made when this snapshot was taken
    std::vector<int> runLevels; // every card's level as the run took it at its start, by card id
};

} // namespace zt
