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
};

// Plays whole runs headless through the real screens and prints one line (or JSON object) per run and a
// summary. Returns 0, or 1 when a run got stuck. With `careerDays` it plays a career instead: one line per
// day.
int RunAutoplay(GameHost& host, const AutoplayOptions& options, std::ostream& out);

} // namespace zt
