/*
 * Puts numbers on skills and decks and tells whether a skill would hit critically in the present
 * battle. Skill codes become facets through the tables at the top, mostly ahead of time in the
 * constructor. A Census counts the facets of a deck, from which CriticalChance judges what the
 * other cards contribute. DeckWorth rates a whole deck in one go; DeckScore keeps a running sum as
 * cards are added, and its WorthWith rates one more card without keeping it. The two ways must
 * share formula, weights and order of addition to give equal results.
 */
#include "autoplay/SkillSense.h"

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/Skill.h"
#include "data/SkillDatabase.h"
#include "skills/SkillRatio.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace zt {

namespace {

// The values start at 1, because Lookup returns 0 for a code that is not in the table and callers
// test for that.
struct Setup {
    std::string_view code;
    std::uint8_t value; // an index into SkillSense::kElements or kStates
};

// Skill code -> element or state, as the descriptions tell.
constexpr std::uint8_t kFire = 1, kWater = 2, kEarth = 3, kWind = 4;
constexpr std::uint8_t kPoison = 1, kParalysis = 2, kWeakness = 3, kBlood = 4, kDelay = 5;
constexpr std::array kElementWanted{
    Setup{"Fire", kFire},   Setup{"FireBreak", kFire},   Setup{"FireElement", kFire},
    Setup{"Water", kWater}, Setup{"WaterBreak", kWater}, Setup{"WaterElement", kWater},
    Setup{"Earth", kEarth}, Setup{"EarthBreak", kEarth}, Setup{"EarthElement", kEarth},
    Setup{"Wind", kWind},   Setup{"WindBreak", kWind},   Setup{"WindElement", kWind},
};
// These codes also stand in kElementWanted: such a card wants the very element it sets, which is
// why a census has to tell a card's own skill from the others.
constexpr std::array kElementSet{Setup{"FireElement", kFire}, Setup{"WaterElement", kWater},
                                 Setup{"EarthElement", kEarth}, Setup{"WindElement", kWind}};
// The four Break codes have two sides: FireBreak, for one, wants the fire element and sets
// paralysis.
constexpr std::array kStateSet{
    Setup{"Poison", kPoison},    Setup{"Paralyze", kParalysis},  Setup{"Weakness", kWeakness},
    Setup{"Blood", kBlood},      Setup{"Delay", kDelay},         Setup{"FireBreak", kParalysis},
    Setup{"WaterBreak", kBlood}, Setup{"EarthBreak", kWeakness}, Setup{"WindBreak", kDelay},
};
constexpr std::array kStateWanted{Setup{"PoisonCritical", kPoison}, Setup{"ParalyzeCritical", kParalysis},
                                  Setup{"WeaknessCritical", kWeakness}, Setup{"BloodCritical", kBlood},
                                  Setup{"DelayCritical", kDelay}};
// What landing the state is worth besides the hit, in damage at combo step 1, by state: poison halves the
// enemy's HP at every turn end, paralysis stops its attack from growing; the others wear a value down.
constexpr std::array<float, 6> kStateWorth{0, 130, 90, 35, 35, 50};

using Condition = SkillSense::Condition;
// A condition added here needs a case in both CriticalNow and CriticalChance; without one it
// counts as not met.
constexpr std::array<std::pair<std::string_view, Condition>, 12> kConditions{{
    {"Assault", Condition::kAssault},
    {"GuardBreak", Condition::kGuardBreak},
    {"AttackBreak", Condition::kAttackBreak},
    {"HealBreak", Condition::kHealBreak},
    {"CriticalCombo", Condition::kCriticalCombo},
    {"EightCombo", Condition::kEightCombo},
    {"MaximizePower", Condition::kMaximizePower},
    {"SamonFire", Condition::kSamonFire},
    {"SamonLightning", Condition::kSamonLightning},
    {"ShieldBash", Condition::kShieldBash},
    {"SameAttack", Condition::kSameAttack},
    {"CleanBreak", Condition::kCleanBreak},
}};

// Skill 51 makes the next hit critical.
constexpr int kCriticalMaker = 51;

template <std::size_t N> std::uint8_t Lookup(const std::array<Setup, N>& table, std::string_view code) {
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Setup& s) { return s.code == code; });
    return found != table.end() ? found->value : 0;
}

std::string_view ElementOf(const BattleMonster& enemy) {
    return enemy.element;
}

bool HasState(const BattleMonster& enemy, std::uint8_t state) {
    return enemy.state.has_value() && *enemy.state == SkillSense::kStates[state];
}

} // namespace

// How many cards of a deck have each facet, and how many cards share each skill: "another card of the deck
// has it" is then a subtraction instead of a walk over the deck for every card.
struct SkillSense::Census {
    // Slot 0 of both arrays gathers the cards without the facet, so a count may be read only for a
    // non-zero index.
    std::array<int, std::size(kElements)> elementSet{};
    std::array<int, std::size(kStates)> stateSet{};
    int anyState = 0;
    int guard = 0;
    int sameAttack = 0;
    int makers = 0;
    // Keyed by address: cards share a skill only when they point to the same Skill object.
    std::unordered_map<const Skill*, int> copies;

    Census() = default;
    Census(const SkillSense& sense, const std::vector<const Skill*>& deck) {
        copies.reserve(deck.size());
        for (const Skill* s : deck) {
            Add(*s, sense.FacetsOf(*s));
        }
    }

    void Add(const Skill& s, const Facets& f) {
        ++elementSet[f.elementSet];
        ++stateSet[f.stateSet];
        anyState += f.stateSet != 0 ? 1 : 0;
        guard += f.givesGuard ? 1 : 0;
        sameAttack += f.sameAttack ? 1 : 0;
        makers += f.criticalMaker ? 1 : 0;
        ++copies[&s];
    }

    // Whether a card of another skill than `self` has the facet, given how many cards have it and whether
    // `self` has it.
    bool Other(const Skill& self, int having, bool selfHas) const {
        // Cards of the skill itself must not count as help. If three cards set fire and two of
        // them are copies of `self`, 3 - 2 leaves one other; if only those two set it, none is
        // left. A skill without the facet has nothing to subtract.
        if (!selfHas) {
            return having > 0;
        }
        const auto found = copies.find(&self);
        return having - (found != copies.end() ? found->second : 0) > 0;
    }
};

SkillSense::SkillSense(const SkillDatabase* table) {
    // Without a table nothing is read ahead, and FacetsOf reads each skill when asked.
    if (table == nullptr) {
        return;
    }
    for (const Skill& skill : table->skills) {
        if (skill.skillID < 0 || skill.skillID > 10000) {
            continue; // read when asked about
        }
        // The vector is indexed by skill id, so ids that do not occur leave entries with a null
        // skill, which FacetsOf never matches.
        if (known_.size() <= std::size_t(skill.skillID)) {
            known_.resize(std::size_t(skill.skillID) + 1, Known{nullptr, {}});
        }
        // When an id occurs twice, the first skill keeps the entry; the other is told apart by its
        // address and read on demand.
        if (known_[std::size_t(skill.skillID)].skill == nullptr) {
            known_[std::size_t(skill.skillID)] = Known{&skill, Read(skill)};
        }
    }
}

SkillSense::Facets SkillSense::Read(const Skill& skill) {
    Facets f;
    const std::string_view code = skill.skillCode;
    f.elementSet = Lookup(kElementSet, code);
    f.elementWanted = Lookup(kElementWanted, code);
    f.stateSet = Lookup(kStateSet, code);
    f.stateWanted = Lookup(kStateWanted, code);
    for (const auto& [name, condition] : kConditions) {
        if (name == code) {
            f.condition = condition;
        }
    }
    // Sustain comes from the skill's type and not its code. It decides nearly everything later:
    // such cards never hit critically and are weighed by rank instead of being summed.
    f.sustain = skill.skillType == "buff";
    f.givesGuard = code == "GuardUp" || code == "Blessing" || code == "Enchant" || code == "Guardy";
    f.threefold = code == "Blessing" || code == "Enchant";
    f.randomHit = code == "RandomAttack";
    f.criticalMaker = skill.skillID == kCriticalMaker;
    f.sameAttack = code == "SameAttack";
    return f;
}

SkillSense::Facets SkillSense::FacetsOf(const Skill& skill) const {
    const auto id = std::size_t(skill.skillID);
    // The address is compared as well as the id, so a copy or a different skill with the same id
    // is read afresh instead of getting stored facets that may not fit it.
    if (skill.skillID >= 0 && id < known_.size() && known_[id].skill == &skill) {
        return known_[id].facets;
    }
    return Read(skill);
}

bool SkillSense::CriticalNow(const Skill& skill, const BattleManager& bm) const {
    const Facets f = FacetsOf(skill);
    if (f.sustain) {
        return false;
    }
    // Comes before the look at the enemy, so after the critical maker a hitting skill counts as
    // critical whatever its own condition says.
    if (bm.useSkillID == kCriticalMaker) {
        return true;
    }
    const BattleMonster* enemy = bm.battleMonster.Get();
    if (enemy == nullptr) {
        return false;
    }
    // A wanted element settles the answer at once; the wanted state and the condition are looked
    // at only when there is none.
    if (f.elementWanted != 0) {
        return ElementOf(*enemy) == kElements[f.elementWanted];
    }
    if (f.stateWanted != 0) {
        return HasState(*enemy, f.stateWanted);
    }
    switch (f.condition) {
    case Condition::kAssault:
        return enemy->guard <= 0;
    case Condition::kGuardBreak:
        return enemy->guard > 0;
    case Condition::kAttackBreak:
        return enemy->attack == 0;
    case Condition::kHealBreak:
        return enemy->heal == 0;
    case Condition::kCriticalCombo:
        return bm.beforeCritical;
    case Condition::kEightCombo:
        return bm.comboCount <= 8;
    case Condition::kMaximizePower:
        return bm.playerHP == bm.playerMaxHP;
    case Condition::kSamonFire:
        return bm.playerHP < bm.playerMaxHP;
    case Condition::kSamonLightning:
        return bm.playerGuard <= 0;
    case Condition::kShieldBash:
        return bm.playerGuard > 0;
    case Condition::kSameAttack:
        return bm.useSkillID == 48 || bm.useSkillID == 49;
    case Condition::kCleanBreak:
        return !enemy->state.has_value();
    case Condition::kNone:
        break;
    }
    return false;
}

// How often the skill's own condition holds over a run, given the rest of the deck, then how often the
// critical maker before it makes up for it.
float SkillSense::CriticalChance(const Skill& skill, const Facets& f, const Census& deck) const {
    if (f.sustain) {
        return 0;
    }
    float own = 0.0f;
    // The same precedence as in CriticalNow: element, then state, then condition. The two have to
    // stay in step, or the estimate would rate another rule than the one played by.
    if (f.elementWanted != 0) {
        // Every element brands about a fifth of the enemies; a card that brands it makes most hits count.
        const bool branded =
            deck.Other(skill, deck.elementSet[f.elementWanted], f.elementSet == f.elementWanted);
        own = branded ? 0.5f : 0.2f;
    } else if (f.stateWanted != 0) {
        const bool applied = deck.Other(skill, deck.stateSet[f.stateWanted], f.stateSet == f.stateWanted);
        own = applied ? 0.5f : 0.03f;
    } else {
        // Guard from other cards cuts both ways: it lowers the chance of kSamonLightning, which
        // needs the player without guard, and raises that of kShieldBash, which needs it.
        const bool guarded = deck.Other(skill, deck.guard, f.givesGuard);
        switch (f.condition) {
        case Condition::kAssault:
        case Condition::kGuardBreak:
            own = 0.5f;
            break;
        case Condition::kHealBreak:
            own = 0.4f;
            break;
        case Condition::kAttackBreak:
            own = 0.2f;
            break;
        case Condition::kEightCombo:
            own = 0.95f;
            break;
        case Condition::kCriticalCombo:
            own = 0.35f;
            break;
        case Condition::kMaximizePower:
            own = 0.3f;
            break;
        case Condition::kSamonFire:
            own = 0.65f;
            break;
        case Condition::kSamonLightning:
            own = guarded ? 0.35f : 0.9f;
            break;
        case Condition::kShieldBash:
            own = guarded ? 0.6f : 0.05f;
            break;
        case Condition::kCleanBreak:
            // The condition wants an enemy without a state, so other cards that set one lower the
            // chance.
            own = deck.Other(skill, deck.anyState, f.stateSet != 0) ? 0.4f : 0.7f;
            break;
        case Condition::kSameAttack:
            own = deck.Other(skill, deck.sameAttack, f.sameAttack) ? 0.5f : 0.0f;
            break;
        case Condition::kNone:
            break;
        }
    }
    const bool maker = deck.Other(skill, deck.makers, f.criticalMaker);
    const float afterMaker = maker ? 0.12f : 0.0f;
    // The maker helps only where the skill's own condition fails. With 0.5 of its own and a maker
    // in the deck the result is 0.5 + 0.5 * 0.12 = 0.56, so it never passes 1.
    return own + (1 - own) * afterMaker;
}

// Counts the whole deck on every call; code that rates many cards of one deck builds a single
// Census and uses the other overload.
float SkillSense::CriticalChance(const Skill& skill, const std::vector<const Skill*>& deck) const {
    return CriticalChance(skill, FacetsOf(skill), Census(*this, deck));
}

bool SkillSense::SetsOwnState(const Skill& skill, const std::vector<const Skill*>& deck) const {
    const Facets f = FacetsOf(skill);
    const Census census(*this, deck);
    // More copies of the same skill do not take the state away from it, only a different skill
    // that sets the same one. The facet is known to be there from the first test, hence `true`.
    return f.stateSet != 0 && !census.Other(skill, census.stateSet[f.stateSet], true);
}

float SkillSense::Worth(const Skill& skill, int level, bool stateCounts) const {
    return Worth(skill, FacetsOf(skill), level, stateCounts);
}

float SkillSense::Worth(const Skill& skill, const Facets& f, int level, bool stateCounts) const {
    const float value = float(SkillRatio().SkillRatioCalc(skill.skillValue, level));
    if (f.sustain) {
        // A sustain skill ends here, so `stateCounts` has no effect on it. With a value of 50, a
        // threefold one is worth 100 and any other 50.
        return f.threefold ? value * 2 : value;
    }
    float worth = f.randomHit ? value : value * 2;
    if (stateCounts && f.stateSet != 0) {
        // Worth scales with the chance of landing it, which the table sets per combo step.
        worth += kStateWorth[f.stateSet] * float(skill.effectRatio) / 10.0f * (float(level) + 9) / 10.0f;
    }
    return worth;
}

float SkillSense::DeckWorth(const std::vector<const Skill*>& skills, const std::vector<int>& levels,
                            float criRatio) const {
    constexpr float kSustainWeights[] = {3.5f, 1.5f};
    constexpr float kLaterSustain = 0.3f;
    // Counts every skill passed in, while the loop below stops at the shorter of the two lists.
    const Census census(*this, skills);
    std::vector<float> sustain;
    float value = 0;
    for (std::size_t i = 0; i < skills.size() && i < levels.size(); ++i) {
        const Skill& skill = *skills[i];
        const Facets f = FacetsOf(skill);
        const bool ownState = f.stateSet != 0 && !census.Other(skill, census.stateSet[f.stateSet], true);
        const float worth = Worth(skill, f, levels[i], ownState);
        if (f.sustain) {
            sustain.push_back(worth);
            continue;
        }
        // The critical ratio is a percentage on top: with a chance of 0.5 and a ratio of 50 the
        // card counts 1.25 times its worth.
        value += worth * (1 + CriticalChance(skill, f, census) * criRatio / 100);
    }
    // Sorting through reverse iterators puts the largest first, so the best sustain card gets the
    // highest weight. Worths of 100, 60 and 40 add 350 + 90 + 12 = 452.
    std::sort(sustain.rbegin(), sustain.rend());
    for (std::size_t i = 0; i < sustain.size(); ++i) {
        value += sustain[i] * (i < std::size(kSustainWeights) ? kSustainWeights[i] : kLaterSustain);
    }
    return value;
}

SkillSense::DeckScore::DeckScore(const SkillSense& sense)
    : sense_(&sense), census_(std::make_unique<Census>()) {}

// Defined here because the owned Census is a complete type only in this file.
SkillSense::DeckScore::~DeckScore() = default;

// What the rest of the deck does for the cards of one skill: whether they set a state of their own, and how
// often they hit critically.
SkillSense::DeckScore::Standing SkillSense::DeckScore::StandingOf(const Group& g,
                                                                  const Census& census) const {
    const bool ownState =
        g.facets.stateSet != 0 && !census.Other(*g.skill, census.stateSet[g.facets.stateSet], true);
    return {ownState, sense_->CriticalChance(*g.skill, g.facets, census)};
}

float SkillSense::DeckScore::Term(const Card& card, const Standing& standing, float criRatio) {
    // Both worths were worked out when the card was made, so a change in the deck only selects
    // between them and no skill value is calculated again.
    const float worth = standing.ownState ? card.owned : card.plain;
    return worth * (1 + standing.critical * criRatio / 100);
}

std::size_t SkillSense::DeckScore::GroupOf(const Skill& skill) {
    // Returns an index rather than a reference, as adding a group may move the others in memory. A
    // new group has a default standing until Add refreshes it.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].skill == &skill) {
            return i;
        }
    }
    groups_.push_back(Group{&skill, sense_->FacetsOf(skill), {}});
    return groups_.size() - 1;
}

void SkillSense::DeckScore::Add(const Skill& skill, int level, float criRatio) {
    const Facets f = sense_->FacetsOf(skill);
    // The card has to be counted before any standing is worked out, since its arrival may alter
    // what the others are worth.
    census_->Add(skill, f);
    if (f.sustain) {
        // Kept from the largest down, as the worth weighs them in that order.
        const float worth = sense_->Worth(skill, f, level, false);
        sustain_.insert(std::upper_bound(sustain_.begin(), sustain_.end(), worth, std::greater<>()), worth);
    } else {
        const std::size_t group = GroupOf(skill);
        cards_.push_back(
            Card{group, sense_->Worth(skill, f, level, false), sense_->Worth(skill, f, level, true)});
    }
    // A guard card changes what some hitting cards are worth, so the sustain cards are counted here too.
    bool changed = criRatio != criRatio_;
    // Goes through all groups even after a change is found, because each standing must be brought
    // up to date before the terms are summed.
    for (Group& g : groups_) {
        const Standing now = StandingOf(g, *census_);
        changed = changed || now != g.standing;
        g.standing = now;
    }
    criRatio_ = criRatio;
    if (changed) {
        // Card by card in deck order, as DeckWorth adds them, so both come to the same float.
        hits_ = 0;
        for (const Card& c : cards_) {
            hits_ += Term(c, groups_[c.group].standing, criRatio);
        }
    } else if (!f.sustain) {
        // No standing moved, so the earlier terms still hold and only the new card, last in deck
        // order, is added.
        hits_ += Term(cards_.back(), groups_[cards_.back().group].standing, criRatio);
    }
}

float SkillSense::DeckScore::WithSustain(float value, const float* extra) const {
    // The same weights as in DeckWorth; changing one place alone would make the two disagree.
    constexpr float kSustainWeights[] = {3.5f, 1.5f};
    constexpr float kLaterSustain = 0.3f;
    std::size_t i = 0;
    const auto add = [&](float worth) {
        value += worth * (i < std::size(kSustainWeights) ? kSustainWeights[i] : kLaterSustain);
        ++i;
    };
    bool extraAdded = extra == nullptr;
    for (const float worth : sustain_) {
        // Merges the extra worth in at its rank without touching the kept list, pushing smaller
        // ones down a weight. With 100 and 40 kept and 60 extra, the 60 gets 1.5 and the 40 drops
        // to 0.3. An equal worth goes after the kept one, as in Add.
        if (!extraAdded && *extra > worth) {
            add(*extra);
            extraAdded = true;
        }
        add(worth);
    }
    if (!extraAdded) {
        // Reached when the extra is no larger than any kept worth, or when none is kept.
        add(*extra);
    }
    return value;
}

float SkillSense::DeckScore::Worth(float criRatio) const {
    // Standings do not depend on the ratio, so another ratio needs only a new sum of the terms.
    // The kept sum stays as it is.
    if (criRatio != criRatio_) {
        float hits = 0;
        for (const Card& c : cards_) {
            hits += Term(c, groups_[c.group].standing, criRatio);
        }
        return WithSustain(hits, nullptr);
    }
    return WithSustain(hits_, nullptr);
}

// Adding a card to a long deck seldom changes what the others do for each other; when it does not, the
// card-by-card sum is the one kept plus the card's own term.
float SkillSense::DeckScore::WorthWith(const Skill& skill, int level, float criRatio) const {
    const Facets f = sense_->FacetsOf(skill);
    // A copy, so the trial card leaves the kept score alone. The standings it would cause go into
    // a local list with the same indices as `groups_`.
    Census census = *census_;
    census.Add(skill, f);
    bool changed = criRatio != criRatio_;
    std::vector<Standing> standings;
    standings.reserve(groups_.size() + 1);
    for (const Group& g : groups_) {
        standings.push_back(StandingOf(g, census));
        changed = changed || standings.back() != g.standing;
    }
    if (f.sustain) {
        const float worth = sense_->Worth(skill, f, level, false);
        float hits = hits_;
        // A sustain card adds no term of its own here, but it can still change those of the
        // hitting cards, for example by giving guard.
        if (changed) {
            hits = 0;
            for (const Card& c : cards_) {
                hits += Term(c, standings[c.group], criRatio);
            }
        }
        return WithSustain(hits, &worth);
    }
    // The group index is one past the end and must not be used for a look-up; the card's standing
    // is handed to Term directly instead.
    const Card card{groups_.size(), sense_->Worth(skill, f, level, false),
                    sense_->Worth(skill, f, level, true)};
    Standing own;
    std::size_t group = groups_.size();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].skill == &skill) {
            group = i;
        }
    }
    if (group < groups_.size()) {
        own = standings[group];
    } else {
        // The skill is new to the deck, so a temporary group is enough to work out its standing
        // from the census that already includes it.
        own = StandingOf(Group{&skill, f, {}}, census);
    }
    float hits = hits_;
    if (changed) {
        hits = 0;
        for (const Card& c : cards_) {
            hits += Term(c, standings[c.group], criRatio);
        }
    }
    // The new card's term goes last, where Add would place it, so the trial gives the same float
    // as adding the card and asking for Worth.
    return WithSustain(hits + Term(card, own, criRatio), nullptr);
}

} // namespace zt
