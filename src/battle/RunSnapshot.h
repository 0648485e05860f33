#pragma once

#include "battle/EnemyStats.h"
#include "battle/RunState.h"
#include "platform/Clock.h"

#include <optional>
#include <string>
#include <vector>

namespace zt {

// Everything a run needs to go on exactly from the start of a player turn (after the turn-start step, before
// the draw): what the battle screen shows, what the rules read later, and where the random sequence stands.
// The controller's run state is in it whole; the rest is what other objects hold. Display objects are rebuilt
// from it; nothing of an animation is in it, because at that point no animation holds state the rules read.
struct RunSnapshot : RunState {
    RunSnapshot() {
        waveCount = 1;
        enemyAttackCount = 1;
    }

    EnemyStats enemy;            // the enemy of the wave as it stands (its table row is monsterRow)
    std::vector<int> deck;       // the battle deck's card ids, in draw order (reward cards at the end)
    std::vector<int> deckLevels; // the level of each of those cards, taken when the card joined the run
    std::vector<int> hand;       // card ids in the hand's order
    int held = -1;               // the card id in the holder, or -1
    int timerMinute = 0;
    float timerSeconds = 0.0f;
    float timerOldSeconds = 0.0f;
    std::string random; // the random source's engine state
    // The day whose challenge the run is; nullopt for the two dungeons' own runs.
    std::optional<LocalDate> dailyDate;
    // The player gave the run up in the menus: it only waits to be ended on the result screen.
    bool givenUp = false;
    int runID = 0;              // the run's number, as the profile counts runs
    int mark = 0;               // the choices the run had made when this snapshot was taken
    std::vector<int> runLevels; // every card's level as the run took it at its start, by card id

    friend bool operator==(const RunSnapshot&, const RunSnapshot&) = default;
};

} // namespace zt
