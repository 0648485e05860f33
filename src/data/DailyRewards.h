#pragma once

#include <array>

namespace zt {

// What the day's challenge pays, all in one place. A header rather than the settings file: these are rules
// every player shares (the daily board compares the same run), not a player's preference, and a value a
// player could edit would be a reward he sets himself. Kept small beside the two dungeons (a run of 20
// waves there pays about 8000 for its reward cards, a clear 32000 to 50000), so the daily run adds to a day
// without becoming the way to progress.
struct DailyRewards {
    // Paid for ending the day's attempt, however far it went.
    static constexpr int kTakingPart = 300;

    struct Band {
        int floor; // reached at least this floor
        int gold;  // paid on top of taking part; only the deepest band reached pays
    };
    static constexpr std::array<Band, 5> kBands{{{10, 200}, {20, 500}, {30, 900}, {40, 1400}, {60, 2000}}};

    // The whole payment for an attempt that ended on `floor`.
    static constexpr int Gold(int floor) {
        int band = 0;
        for (const Band& b : kBands) {
            if (floor >= b.floor) {
                band = b.gold;
            }
        }
        return kTakingPart + band;
    }
};

} // namespace zt
