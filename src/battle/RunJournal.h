#pragma once

#include "record/RunRecord.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// One thing the player did that the rules answer: a guess, a card played (from the hand or the holder), a
// card put in the holder, the turn ended, a reward taken, retiring. Nothing else a player does moves the run.
struct RunChoice {
    enum class Kind { Higher, Lower, Play, PlayHeld, Hold, TurnEnd, Reward, Retire };
    Kind kind = Kind::Higher;
    int card = -1; // the card id (Play, PlayHeld, Hold) or the candidate's position 0..2 (Reward)
    int wave = 0;  // Retire: the wave and the turn it came in, where a replay retires too
    int turn = 0;

    // "H", "L", "P12", "F12", "K12", "E", "R1", "X5.17": short, so a commit is a few bytes.
    std::string Text() const;
    // nullopt for anything Text never writes.
    static std::optional<RunChoice> Parse(std::string_view text);

    friend bool operator==(const RunChoice&, const RunChoice&) = default;
};

// The whole run from its start: what it began with and every choice in order. With the tables the run
// played on, it is all a replay needs to come to the same end (the random source starts from the seed and
// draws only inside the rules). The leaderboard takes it as JSON (`ToJson`); the suspended run keeps it too.
struct RunJournal {
    static constexpr int kFormat = 1;

    std::string run;                // the run's id: the local run number, or the id the leaderboard gave it
    std::uint64_t seed = 0;         // what the run's random source was seeded with at its start
    bool offline = true;            // the game drew the seed itself (no leaderboard handed it out)
    std::string content;            // ContentVersion of the tables the run played on
    int dungeon = 0;                // 0 normal, 1 ranking
    std::vector<DeckSlot> deck;     // the deck taken in, each card with its level at the start
    std::vector<int> levels;        // every card's level at the start: a reward card joins at its own
    float criRatio = 100.0f;        // the critical ratio the run plays with
    std::optional<LocalDate> daily; // the day whose challenge the run is, or none
    std::vector<RunChoice> choices;

    nlohmann::json ToJson() const;
    // Every field checked for presence, type and range (not against the tables: the replay does that);
    // nullopt with a short reason otherwise.
    static std::optional<RunJournal> FromJson(const nlohmann::json& json, std::string& why);
};

} // namespace zt
