#pragma once

#include "app/GameHost.h"

#include <ostream>
#include <string>

namespace zt {

struct AutoplayOptions {
    int runs = 1;
    int dungeon = 0; // 0 normal, 1 ranking
    bool json = false;
    int careerDays = 0; // above 0: a player's career over that many days instead of single runs
    int killTurn = 0;   // above 0: SIGKILL in that turn of the run, after `killSteps` of the player's actions
    int killSteps = 0;
    bool resume = false;    // continue the suspended run through the top screen's offer instead of a new run
    bool daily = false;     // the day's challenge from dungeon select, `runs` days one after the other
    std::string journalDir; // when set, each finished run's journal goes to <journalDir>/run-<N>.json
};

// Plays whole runs headless through the real screens and prints one line (or JSON object) per run and a
// summary. Returns 0, or 1 when a run got stuck (3 when a run to be killed ended first, 4 when there was no
// suspended run to continue, 5 when dungeon select refused the day's attempt, kTablesRefused with the reason
// on `err` when the tables did not load). With `careerDays` it plays a career instead: one line per day.
int RunAutoplay(GameHost& host, const AutoplayOptions& options, std::ostream& out, std::ostream& err);

} // namespace zt
