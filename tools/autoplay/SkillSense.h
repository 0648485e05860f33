#pragma once

#include <string>
#include <vector>

namespace zt {

class BattleManager;
struct Skill;

// What a player reads off a skill's description: the element or state it sets up, the condition that makes it
// critical, and roughly what it is worth. Both bots judge cards through this, in battle and in the deck
// editor.
class SkillSense {
public:
    // The element the skill brands the enemy with ("" for none).
    static std::string ElementSet(const Skill& skill);
    // The element whose enemies this skill hits critically ("" for none).
    static std::string ElementWanted(const Skill& skill);
    // The state the skill rolls for ("" for none).
    static std::string StateSet(const Skill& skill);
    // The state whose enemies this skill hits critically ("" for none).
    static std::string StateWanted(const Skill& skill);
    static bool IsSustain(const Skill& skill);

    // Whether the skill would hit critically if it were played now.
    static bool CriticalNow(const Skill& skill, const BattleManager& bm);

    // How likely the skill is to hit critically over a run with this deck (the skills of its other cards).
    static float CriticalChance(const Skill& skill, const std::vector<const Skill*>& deck);

    // Damage-equivalent worth of one play at combo step 1: the level value, doubled for damage (it is what
    // wins a wave), halved for a random hit, and the state it may land when `stateCounts`.
    static float Worth(const Skill& skill, int level, bool stateCounts);
    // What a deck (its cards' skills and levels) is worth as a whole: each card raised by how often it will
    // hit critically beside the others. The first heal or guard card counts most, as the deep floors hit
    // hard; a third adds little.
    static float DeckWorth(const std::vector<const Skill*>& skills, const std::vector<int>& levels,
                           float criRatio);
    // Whether the skill sets a state that no other card of the deck sets.
    static bool SetsOwnState(const Skill& skill, const std::vector<const Skill*>& deck);
};

} // namespace zt
