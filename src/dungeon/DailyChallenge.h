#pragma once

#include "platform/Clock.h"
#include "record/RunRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class CardDatabase;
class SkillDatabase;

// The day's challenge: one run of the ranking dungeon's rules that every player plays the same on the same
// day. Everything of it comes from the date alone, so it can be played offline and checked by the server:
// the seed is a hash of the date's text in fixed-width integer arithmetic (no library hash, no locale), and
// the deck is drawn from the tables by the game's own Mersenne Twister seeded from it. The player's
// collection, levels and critical ratio play no part.
//
// The day is Japan's (UTC+9, Clock::JapanToday), the same for every player wherever he lives; a fixed date
// (`--date`, a script's `date`) fixes it.
//
// The deck is what a player of about two weeks takes in (the career autoplay reaches 70 to 120 level-ups and
// cards of rarity 3 to 5 at levels 4 to 9 by day 14): eight different cards, one of them a player-side card
// (heal, guard, maximum HP) of rarity 2 to 4 so the run can last, the others one of rarity 2, three of
// rarity 3, two of rarity 4 and one of rarity 5, in an order drawn as well. Rarer cards stand at lower
// levels, as copies of them come slower; the critical ratio is that of 70 level-ups.
struct DailyChallenge {
    static constexpr float kCriRatio = 170.0f;
    // The rarities of the seven cards beside the player-side one.
    static constexpr int kRarities[] = {2, 3, 3, 3, 4, 4, 5};
    static constexpr int kSupportMinRarity = 2;
    static constexpr int kSupportMaxRarity = 4;
    static constexpr std::size_t kDeckSize = 8;

    LocalDate date;
    std::uint64_t seed = 0;
    std::vector<DeckSlot> deck;
    float criRatio = kCriRatio;

    static std::uint64_t SeedOf(LocalDate date);
    // The day's challenge from the tables; an empty deck when the tables hold no card at all.
    static DailyChallenge Of(LocalDate date, const CardDatabase& cards, const SkillDatabase& skills);
    // With the registered tables; nullopt while they are not loaded.
    static std::optional<DailyChallenge> Of(LocalDate date);

    // The lowest and highest level a card of `rarity` is drawn at.
    static int MinLevel(int rarity);
    static int MaxLevel(int rarity);
    // A reward card taken during the run joins at this level: the same for everyone, not the player's own.
    static int RewardLevel(int rarity) { return MinLevel(rarity); }

    // The date as the game writes it: "1月4日".
    static std::string DateLabel(LocalDate date);
    // The result screen's line: "今日の挑戦 1月4日 23F", with " 12位" once the board has answered.
    static std::string ResultText(LocalDate date, int floor, std::optional<int> rank = std::nullopt);
    // The text offered for sharing an attempt.
    static std::string ShareText(LocalDate date, int floor);
    // The date as the profile keeps it: 20270104.
    static int DateNumber(LocalDate date) { return date.year * 10000 + date.month * 100 + date.day; }
};

} // namespace zt
