#pragma once

#include "platform/Clock.h"

#include <optional>

namespace zt {

class GameData;
class SaveStore;
class World;
struct RunSnapshot;

// One attempt a day at the day's challenge, as the profile records it. Starting marks the day's attempt
// begun and saves at once, so closing the game can only continue it (the suspended run) or end it, never
// start it again; the result screen marks it finished with its floor. A suspended daily run of an earlier day
// is ended, not continued: it is marked given up, so whoever opens it next shows its result screen (its gold,
// its run log entry) as for any run given up.
class DailyAttempt {
public:
    enum class State { None = 0, Started = 1, Finished = 2 };

    // How far the attempt of `day` has come; None for a day without one.
    static State On(const GameData& profile, LocalDate day);
    // The floor `day`'s finished attempt ended on.
    static std::optional<int> Floor(const GameData& profile, LocalDate day);
    // False, changing nothing, when `day` has had its attempt already.
    static bool Begin(GameData& profile, LocalDate day);
    // Records the end of `day`'s attempt and writes it to the save at once (only the attempt's keys are
    // written, as the ranking record is). An attempt of an earlier day than the profile's latest changes
    // nothing of it.
    static void Finish(GameData& profile, SaveStore& store, LocalDate day, int floor);
    // Marks `run` given up when it is a daily run of another day than `today`; true when it did.
    static bool EndIfStale(World& world, RunSnapshot& run, LocalDate today);

    static constexpr const char* kRefusedNotice = "今日の挑戦は1日1回です。また明日挑戦してください";
    static constexpr const char* kStaleNote = "日付が変わったので、この挑戦はここで終わりです";
};

} // namespace zt
