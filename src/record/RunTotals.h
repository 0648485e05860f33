#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <map>

namespace zt {

struct RunRecord;

// What every run ever played adds up to. The log keeps only the latest runs; these never shrink.
struct RunTotals {
    int runs = 0;
    int clears = 0;
    float bestScore = 0.0f;
    int deepestFloor = 0; // ranking dungeon
    int deepestWave = 0;  // normal dungeon
    std::int64_t turns = 0;
    std::int64_t damage = 0;
    int daysPlayed = 0;
    LocalDate lastDay{0, 0, 0}; // the day of the latest run, so a day counts once
    std::map<int, int> plays;   // card id -> times played
    std::map<int, int> taken;   // card id -> times taken as a reward

    void Add(const RunRecord& run);
};

} // namespace zt
