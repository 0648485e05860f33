/*
 * Keeps the latest runs in a capped queue and adds each one to lifetime totals, which dropping a
 * run does not reduce. Append numbers, totals, stores and trims in that order, while Restore
 * replaces the whole state. The queue is oldest first, and the latest and weekly queries rely on
 * it. Pointers and references handed out last until their run is dropped or Restore is called.
 */
#include "record/RunHistory.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

namespace zt {

namespace {

// Counts read from a file may stand anywhere up to the top of int: they stop there instead of wrapping.
void AddCapped(int& count, int more) {
    // Added in 64 bits, so the sum cannot overflow before the clamp: INT_MAX + 5 comes out as
    // INT_MAX.
    count = int(std::clamp<std::int64_t>(std::int64_t(count) + more, INT_MIN, INT_MAX));
}

void AddCapped(std::int64_t& sum, int more) {
    // With no wider type to add in, the sum freezes once it is within about INT_MAX of either end.
    sum = sum > INT64_MAX - INT_MAX || sum < INT64_MIN - INT_MIN ? sum : sum + more;
}

} // namespace

void RunTotals::Add(const RunRecord& run) {
    AddCapped(runs, 1);
    AddCapped(clears, run.ending == RunEnding::Cleared ? 1 : 0);
    if (run.score && *run.score > bestScore) {
        bestScore = *run.score;
    }
    // The day's challenge is played with its own deck: its floors are no record of the player's.
    if (!run.Daily()) {
        int& deepest = run.Ranked() ? deepestFloor : deepestWave;
        deepest = std::max(deepest, run.reach);
    }
    AddCapped(turns, run.turns);
    AddCapped(damage, run.totalDamage);
    // Compared with the last day only, so runs must come in date order: two on Monday and one on
    // Tuesday add two days.
    if (run.date != lastDay) {
        AddCapped(daysPlayed, 1);
        lastDay = run.date;
    }
    for (const auto& [id, count] : run.plays) {
        AddCapped(plays[id], count);
    }
    for (const int id : run.rewards) {
        AddCapped(taken[id], 1);
    }
}

const RunRecord& RunHistory::Append(RunRecord run) {
    // A number at the top of int (a hostile file) stays there rather than wrap to a number already used.
    lastNumber_ = lastNumber_ < INT_MAX ? lastNumber_ + 1 : lastNumber_;
    run.number = lastNumber_;
    // Has to come before the move below, which empties `run`.
    totals_.Add(run);
    runs_.push_back(std::move(run));
    while (runs_.size() > kMaxRuns) {
        runs_.pop_front();
    }
    return runs_.back();
}

bool RunHistory::AddGold(int number, int gold) {
    for (RunRecord& run : runs_) {
        if (run.number == number) {
            // The totals count no gold, so only the record changes.
            run.gold += gold;
            return true;
        }
    }
    return false;
}

const RunRecord* RunHistory::Find(int number) const {
    for (const RunRecord& run : runs_) {
        if (run.number == number) {
            return &run;
        }
    }
    return nullptr;
}

void RunHistory::Restore(RunTotals totals, std::vector<RunRecord> runs, int lastNumber) {
    totals_ = std::move(totals);
    // Of 520 runs, the first 20 are skipped, being the oldest.
    const std::size_t skip = runs.size() > kMaxRuns ? runs.size() - kMaxRuns : 0;
    runs_.assign(std::make_move_iterator(runs.begin() + std::ptrdiff_t(skip)),
                 std::make_move_iterator(runs.end()));
    lastNumber_ = lastNumber;
    for (const RunRecord& run : runs_) {
        // With 7 stored but a run numbered 9 kept, the next run gets 10, not a number in use.
        lastNumber_ = std::max(lastNumber_, run.number);
    }
}

std::vector<const RunRecord*> RunHistory::Latest(std::size_t count) const {
    std::vector<const RunRecord*> out;
    const std::size_t first = runs_.size() > count ? runs_.size() - count : 0;
    for (std::size_t i = first; i < runs_.size(); ++i) {
        out.push_back(&runs_[i]);
    }
    return out;
}

LocalDate WeekStart(LocalDate date) {
    using namespace std::chrono;
    const sys_days day{detail::ToCalendar(date)};
    const weekday wd{day};
    // Weekday subtraction gives 0 to 6, so a Sunday goes back six days and a Monday none.
    return detail::FromCalendar(year_month_day{day - (wd - Monday)});
}

std::vector<WeekBest> RunHistory::Weekly(std::size_t count) const {
    if (runs_.empty() || count == 0) {
        return {};
    }
    std::vector<WeekBest> weeks(count);
    const LocalDate last = WeekStart(runs_.back().date);
    for (std::size_t i = 0; i < count; ++i) {
        // For a count of 8, index 0 lies 49 days before `last` and index 7 is `last` itself.
        weeks[i].monday = AddDays(last, -7 * int(count - 1 - i));
    }
    for (const RunRecord& run : runs_) {
        const LocalDate monday = WeekStart(run.date);
        const auto week =
            std::find_if(weeks.begin(), weeks.end(), [&](const WeekBest& w) { return w.monday == monday; });
        // Runs older than the window match no week and are passed over.
        if (week != weeks.end() && !run.Daily()) {
            int& best = run.Ranked() ? week->ranking : week->normal;
            best = std::max(best, run.reach);
        }
    }
    // Weeks before the first run kept say nothing.
    const LocalDate first = WeekStart(runs_.front().date);
    weeks.erase(weeks.begin(), std::find_if(weeks.begin(), weeks.end(),
                                            [&](const WeekBest& w) { return w.monday >= first; }));
    return weeks;
}

std::vector<std::pair<int, int>> TopCounts(const std::map<int, int>& counts, std::size_t count) {
    std::vector<std::pair<int, int>> out(counts.begin(), counts.end());
    // The map yields ids in ascending order and a stable sort keeps that among equals: {3: 5, 7:
    // 9, 8: 5} cut to two gives 7, then 3.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > count) {
        out.resize(count);
    }
    return out;
}

} // namespace zt
