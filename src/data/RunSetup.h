#pragma once

#include "data/DeckSlot.h"
#include "data/DungeonRules.h"
#include "platform/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// What a new run takes in: the dungeon's rules, the deck with each card's level, the critical ratio, and for
// a run every player must play alike, the seed and the day. An ordinary run takes the profile's deck, levels
// and ratio and goes on with the random sequence as it stands; the day's challenge brings its own.
struct RunSetup {
    int dungeonID = 0; // 0 the normal dungeon's rules, 1 the ranking dungeon's
    std::vector<DeckSlot> deck;
    float criRatio = float(DungeonRules::kBaseCriRatio);
    std::optional<std::uint64_t> seed;  // reseeds the random source as the run opens
    std::optional<LocalDate> dailyDate; // the day whose challenge this run is
    std::string issuedRun; // the leaderboard's id of the run it handed `seed` out for; empty: none

    bool Daily() const { return dailyDate.has_value(); }
};

} // namespace zt
