#pragma once

#include "record/RunRecord.h"
#include "record/RunTotals.h"

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace zt {

// The best reach of one calendar week (Monday to Sunday), per dungeon; 0 where the week had no such run.
struct WeekBest {
    LocalDate monday;
    int normal = 0;
    int ranking = 0;
};

// The latest runs, oldest first, and the lifetime totals of every run ever added.
class RunHistory {
public:
    static constexpr std::size_t kMaxRuns = 500;

    const std::deque<RunRecord>& runs() const { return runs_; }
    const RunTotals& totals() const { return totals_; }
    int lastNumber() const { return lastNumber_; }

    // Numbers the run after the last one, adds it to the totals and drops the oldest runs beyond the cap.
    const RunRecord& Append(RunRecord run);
    // Adds gold paid after the run was logged (the doubled reward); false when the run is no longer kept.
    bool AddGold(int number, int gold);
    const RunRecord* Find(int number) const;
    // As read from a file: the runs are kept as they are (the newest kMaxRuns of them).
    void Restore(RunTotals totals, std::vector<RunRecord> runs, int lastNumber);

    // The newest `count` runs, oldest first.
    std::vector<const RunRecord*> Latest(std::size_t count) const;
    // The last `count` weeks up to the week of the newest run, oldest first; empty without runs.
    std::vector<WeekBest> Weekly(std::size_t count) const;

private:
    std::deque<RunRecord> runs_;
    RunTotals totals_;
    int lastNumber_ = 0;
};

// The Monday of the week a day falls in.
LocalDate WeekStart(LocalDate date);
// The `count` largest counts, largest first (the lower card id first among equals).
std::vector<std::pair<int, int>> TopCounts(const std::map<int, int>& counts, std::size_t count);

} // namespace zt
