#pragma once

#include "data/DeckSlot.h"
#include "data/DungeonRules.h"
#include "platform/Clock.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// How a run came to its end. A newer build may know endings this one does not: those read as Other and keep
// their code.
enum class RunEnding { Cleared, Failed, Retired, GivenUp, Other };

// The code an ending is stored under, and the word the record screen shows for it.
std::string EndingCode(RunEnding ending);
RunEnding EndingFromCode(const std::string& code);
std::string EndingLabel(RunEnding ending);

struct ClearTime {
    // The longest time the record screen shows ("9999:59"), about a week in battle: what a file holds beyond
    // it is read as that.
    static constexpr int kMaxMinute = 9999;
    static constexpr float kMaxSeconds = 59.999f;

    int minute = 0;
    float seconds = 0.0f;
    friend bool operator==(const ClearTime&, const ClearTime&) = default;
};

// One run that ended, as the run log keeps it.
struct RunRecord {
    int number = 0; // 1 for the player's first run ever; numbers never repeat
    LocalDate date;
    int hour = 0;
    int minute = 0;
    int dungeon = 0; // 0 the normal dungeon, 1 the ranking dungeon
    RunEnding ending = RunEnding::Failed;
    std::string endingCode; // as stored, so an ending of a newer build survives being saved again
    int reach = 0;          // the wave (normal) or floor (ranking) the run ended on
    int turns = 0;
    int totalDamage = 0;
    int turnDamage = 0;
    int maxChain = 0;
    int maxCombo = 0;
    std::optional<float> score; // rated runs only: clears of the normal dungeon
    std::optional<ClearTime> clearTime;
    std::vector<DeckSlot> deck;
    std::vector<int> rewards;       // reward cards taken between waves, in the order taken
    std::map<int, int> plays;       // card id -> cards of it played; goes into the lifetime totals
    int gold = 0;                   // paid by the result screen or the score panel, the doubled reward too
    std::optional<LocalDate> daily; // the day whose challenge the run was (ranking rules, the day's deck)
    nlohmann::json extra = nullptr; // members a newer build wrote, written back as they were

    // Floors rather than waves: the ranking dungeon's runs and the day's challenge, which plays by its rules.
    bool Ranked() const { return dungeon == DungeonRules::kRankingDungeon; }
    // The day's challenge: another deck than the player's, so its floors are kept apart from the ranking
    // dungeon's records.
    bool Daily() const { return daily.has_value(); }
};

} // namespace zt
