#pragma once

#include "battle/RunFigures.h"
#include "record/RunRecord.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class GameData;

// What a run that ended brings the profile, all at once: the reward cards it took, the gold it paid, the
// ranking floor it reached, a clear with its score; and the run log's record of it. It is written into the
// suspended run first, then applied to the profile (saved in one write, marked with the run's number), then
// logged, then the suspended run goes: a kill between any two of those steps leaves the next start to finish
// them, and no step is ever done twice.
struct RunEnd {
    RunEnding ending = RunEnding::Failed;
    int gold = 0;
    std::vector<int> cards;
    int floor = 0; // the ranking dungeon's wave reached, else 0
    bool cleared = false;
    float score = 0.0f;
    RunFigures figures; // of the clear, for the best-score record
    int clearMinute = 0;
    float clearSeconds = 0.0f;
    std::optional<LocalDate> daily; // the day's challenge this run was, which it ends with its floor
    int dailyFloor = 0;
    nlohmann::json record; // the run log's entry (HistoryCodec)

    nlohmann::json ToJson() const;
    static std::optional<RunEnd> FromJson(const nlohmann::json& json);
};

// Applies the end of run `runID` to the profile and saves it, unless that run's end was applied already
// (false then; the profile is left alone).
bool ApplyRunEnd(GameData& profile, int runID, const RunEnd& end);

} // namespace zt
