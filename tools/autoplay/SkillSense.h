#pragma once

#include "data/DungeonRules.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zt {

class BattleManager;
struct Skill;
class SkillDatabase;

// What a player reads off a skill's description: the element or state it sets up, the condition that makes it
// critical, and roughly what it is worth. Both bots judge cards through this, in battle and in the deck
// editor. The description is read once per skill of the table, into small numbers, as the bots judge cards
// many times a turn.
class SkillSense {
public:
    // Elements and states as numbers: 0 is none, the others index the names below.
    static constexpr std::string_view kElements[] = {"", "火", "水", "土", "風"};
    static constexpr std::string_view kStates[] = {"",
                                                   DungeonRules::kPoison,
                                                   DungeonRules::kParalysis,
                                                   DungeonRules::kWeakness,
                                                   DungeonRules::kBleeding,
                                                   DungeonRules::kDelay};

    // The skill codes whose critical condition is not an element or a state.
    enum class Condition : std::uint8_t {
        kNone,
        kAssault,
        kGuardBreak,
        kAttackBreak,
        kHealBreak,
        kCriticalCombo,
        kEightCombo,
        kMaximizePower,
        kSamonFire,
        kSamonLightning,
        kShieldBash,
        kSameAttack,
        kCleanBreak,
    };

    struct Facets {
        std::uint8_t elementSet = 0;    // the element the skill brands the enemy with
        std::uint8_t elementWanted = 0; // the element whose enemies it hits critically
        std::uint8_t stateSet = 0;      // the state it rolls for
        std::uint8_t stateWanted = 0;   // the state whose enemies it hits critically
        Condition condition = Condition::kNone;
        bool sustain = false;       // heals or guards instead of hitting
        bool givesGuard = false;    // leaves the player guarded
        bool threefold = false;     // raises the maximum, the guard and the HP at once
        bool randomHit = false;     // hits for a random share of its value
        bool criticalMaker = false; // makes the next hit critical
        bool sameAttack = false;
    };

    // Reads every skill of the table (none when null); skills from elsewhere are read when asked about.
    explicit SkillSense(const SkillDatabase* table);

    Facets FacetsOf(const Skill& skill) const;
    static Facets Read(const Skill& skill);
    // The element the skill brands the enemy with ("" for none), and so on.
    std::string_view ElementSet(const Skill& skill) const { return kElements[FacetsOf(skill).elementSet]; }
    std::string_view ElementWanted(const Skill& skill) const {
        return kElements[FacetsOf(skill).elementWanted];
    }
    std::string_view StateSet(const Skill& skill) const { return kStates[FacetsOf(skill).stateSet]; }
    std::string_view StateWanted(const Skill& skill) const { return kStates[FacetsOf(skill).stateWanted]; }
    bool IsSustain(const Skill& skill) const { return FacetsOf(skill).sustain; }

    // Whether the skill would hit critically if it were played now.
    bool CriticalNow(const Skill& skill, const BattleManager& bm) const;

    // How likely the skill is to hit critically over a run with this deck (the skills of its other cards).
    float CriticalChance(const Skill& skill, const std::vector<const Skill*>& deck) const;

    // Damage-equivalent worth of one play at combo step 1: the level value, doubled for damage (it is what
    // wins a wave), halved for a random hit, and the state it may land when `stateCounts`.
    float Worth(const Skill& skill, int level, bool stateCounts) const;
    // What a deck (its cards' skills and levels) is worth as a whole: each card raised by how often it will
    // hit critically beside the others. The first heal or guard card counts most, as the deep floors hit
    // hard; a third adds little. Linear in the deck: deep ranking decks are long and judged for every reward.
    float DeckWorth(const std::vector<const Skill*>& skills, const std::vector<int>& levels,
                    float criRatio) const;
    // Whether the skill sets a state that no other card of the deck sets.
    bool SetsOwnState(const Skill& skill, const std::vector<const Skill*>& deck) const;

private:
    struct Census;

public:
    // A deck that grows card by card, scored as DeckWorth scores it, to the same float, in a time that grows
    // with the skills in it rather than its length whenever a card more changes nothing for the others
    // (deep ranking decks gain a card a floor and are judged at every reward).
    class DeckScore {
    public:
        explicit DeckScore(const SkillSense& sense);
        ~DeckScore();
        DeckScore(const DeckScore&) = delete;
        DeckScore& operator=(const DeckScore&) = delete;

        void Add(const Skill& skill, int level, float criRatio);
        float Worth(float criRatio) const;
        // The worth of the deck with one card more.
        float WorthWith(const Skill& skill, int level, float criRatio) const;

    private:
        struct Standing {
            bool ownState = false;
            float critical = 0.0f;
            bool operator==(const Standing&) const = default;
        };
        struct Group {
            const Skill* skill;
            Facets facets;
            Standing standing; // in the deck as it is
        };
        struct Card {
            std::size_t group;
            float plain; // its worth without the state it may land
            float owned; // with it
        };
        Standing StandingOf(const Group& g, const Census& census) const;
        static float Term(const Card& card, const Standing& standing, float criRatio);
        std::size_t GroupOf(const Skill& skill);
        float WithSustain(float value, const float* extra) const;

        const SkillSense* sense_;
        std::unique_ptr<Census> census_;
        std::vector<Group> groups_;
        std::vector<Card> cards_;    // the cards that hit, in deck order
        std::vector<float> sustain_; // the others' worth, from the largest down
        float hits_ = 0.0f;          // the hitting cards' terms added in deck order
        float criRatio_ = 0.0f;
    };

private:
    float CriticalChance(const Skill& skill, const Facets& f, const Census& deck) const;
    float Worth(const Skill& skill, const Facets& f, int level, bool stateCounts) const;

    struct Known {
        const Skill* skill;
        Facets facets;
    };
    std::vector<Known> known_; // by skill id
};

} // namespace zt
