#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// The enemy of the wave as it stands: the table row it came from and every statistic the skills can move.
struct EnemySnapshot {
    int row = 0;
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
    int attackCount = 1; // the controller's enemyAttackCount
};

// Everything a run needs to go on exactly from the start of a player turn (after the turn-start step, before
// the draw): what the battle screen shows, what the rules read later, and where the random sequence stands.
// Display objects are rebuilt from it; nothing of an animation is in it, because at that point no animation
// holds state the rules read.
struct RunSnapshot {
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
    int turnNum = 0;
    int totalDamage = 0;
    int tmp_turnDamage = 0;
    int turnDamage = 0;
    int tmp_combo = 0;
    int maxCombo = 0;
    int tmp_chain = 0;
    int maxChain = 0;
    float criRatio = 100.0f; // the profile's when the run began: level-ups in the menus wait for the next run
    int timerMinute = 0;
    float timerSeconds = 0.0f;
    float timerOldSeconds = 0.0f;
    std::string random;           // the random source's engine state
    std::map<int, int> cardPlays; // cards played so far, by card id (for the run log)
    // The player gave the run up in the menus: it only waits to be ended on the result screen.
    bool givenUp = false;
};

} // namespace zt
