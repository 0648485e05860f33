#include "tools/autoplay/SkillSense.h"

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/Skill.h"
#include "skills/SkillRatio.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zt {

namespace {

struct Setup {
    std::string_view code;
    const char* value;
};

// Skill code -> element or state, as the descriptions tell.
constexpr std::array kElementWanted{
    Setup{"Fire", "火"},  Setup{"FireBreak", "火"},  Setup{"FireElement", "火"},
    Setup{"Water", "水"}, Setup{"WaterBreak", "水"}, Setup{"WaterElement", "水"},
    Setup{"Earth", "土"}, Setup{"EarthBreak", "土"}, Setup{"EarthElement", "土"},
    Setup{"Wind", "風"},  Setup{"WindBreak", "風"},  Setup{"WindElement", "風"},
};
constexpr std::array kElementSet{Setup{"FireElement", "火"}, Setup{"WaterElement", "水"},
                                 Setup{"EarthElement", "土"}, Setup{"WindElement", "風"}};
constexpr std::array kStateSet{
    Setup{"Poison", "毒"},       Setup{"Paralyze", "麻痺"},   Setup{"Weakness", "虚弱"},
    Setup{"Blood", "出血"},      Setup{"Delay", "ディレイ"},  Setup{"FireBreak", "麻痺"},
    Setup{"WaterBreak", "出血"}, Setup{"EarthBreak", "虚弱"}, Setup{"WindBreak", "ディレイ"},
};
constexpr std::array kStateWanted{Setup{"PoisonCritical", "毒"}, Setup{"ParalyzeCritical", "麻痺"},
                                  Setup{"WeaknessCritical", "虚弱"}, Setup{"BloodCritical", "出血"},
                                  Setup{"DelayCritical", "ディレイ"}};
// What landing the state is worth besides the hit, in damage at combo step 1: poison halves the enemy's HP
// at every turn end, paralysis stops its attack from growing; the others wear a value down.
constexpr std::array<std::pair<std::string_view, float>, 5> kStateWorth{
    {{"毒", 130}, {"麻痺", 90}, {"ディレイ", 50}, {"虚弱", 35}, {"出血", 35}}};

// Skill 51 makes the next hit critical.
constexpr int kCriticalMaker = 51;

template <std::size_t N> std::string Lookup(const std::array<Setup, N>& table, const std::string& code) {
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Setup& s) { return s.code == code; });
    return found != table.end() ? found->value : "";
}

bool GivesGuard(const Skill& s) {
    return s.skillCode == "GuardUp" || s.skillCode == "Blessing" || s.skillCode == "Enchant" ||
           s.skillCode == "Guardy";
}

bool AnyOther(const Skill& self, const std::vector<const Skill*>& deck, auto&& test) {
    return std::any_of(deck.begin(), deck.end(), [&](const Skill* s) { return s != &self && test(*s); });
}

// How often the skill's own condition holds over a run, given the rest of the deck.
float OwnConditionChance(const Skill& skill, const std::vector<const Skill*>& deck) {
    const std::string& code = skill.skillCode;
    if (const std::string element = SkillSense::ElementWanted(skill); !element.empty()) {
        // Every element brands about a fifth of the enemies; a card that brands it makes most hits count.
        const bool branded =
            AnyOther(skill, deck, [&](const Skill& s) { return SkillSense::ElementSet(s) == element; });
        return branded ? 0.5f : 0.2f;
    }
    if (const std::string state = SkillSense::StateWanted(skill); !state.empty()) {
        const bool applied =
            AnyOther(skill, deck, [&](const Skill& s) { return SkillSense::StateSet(s) == state; });
        return applied ? 0.5f : 0.03f;
    }
    const bool guarded = AnyOther(skill, deck, GivesGuard);
    if (code == "Assault" || code == "GuardBreak") {
        return 0.5f;
    }
    if (code == "HealBreak") {
        return 0.4f;
    }
    if (code == "AttackBreak") {
        return 0.2f;
    }
    if (code == "EightCombo") {
        return 0.95f;
    }
    if (code == "CriticalCombo") {
        return 0.35f;
    }
    if (code == "MaximizePower") {
        return 0.3f;
    }
    if (code == "SamonFire") {
        return 0.65f;
    }
    if (code == "SamonLightning") {
        return guarded ? 0.35f : 0.9f;
    }
    if (code == "ShieldBash") {
        return guarded ? 0.6f : 0.05f;
    }
    if (code == "CleanBreak") {
        return AnyOther(skill, deck, [](const Skill& s) { return !SkillSense::StateSet(s).empty(); }) ? 0.4f
                                                                                                      : 0.7f;
    }
    if (code == "SameAttack") {
        return AnyOther(skill, deck, [](const Skill& s) { return s.skillCode == "SameAttack"; }) ? 0.5f
                                                                                                 : 0.0f;
    }
    return 0.0f;
}

} // namespace

std::string SkillSense::ElementSet(const Skill& skill) {
    return Lookup(kElementSet, skill.skillCode);
}

std::string SkillSense::ElementWanted(const Skill& skill) {
    return Lookup(kElementWanted, skill.skillCode);
}

std::string SkillSense::StateSet(const Skill& skill) {
    return Lookup(kStateSet, skill.skillCode);
}

std::string SkillSense::StateWanted(const Skill& skill) {
    return Lookup(kStateWanted, skill.skillCode);
}

bool SkillSense::IsSustain(const Skill& skill) {
    return skill.skillType == "buff";
}

bool SkillSense::CriticalNow(const Skill& skill, const BattleManager& bm) {
    if (IsSustain(skill)) {
        return false;
    }
    if (bm.useSkillID == kCriticalMaker) {
        return true;
    }
    const BattleMonster* enemy = bm.battleMonster.Get();
    if (enemy == nullptr) {
        return false;
    }
    if (const std::string element = ElementWanted(skill); !element.empty()) {
        return enemy->element == element;
    }
    if (const std::string state = StateWanted(skill); !state.empty()) {
        return enemy->state == state;
    }
    const std::string& code = skill.skillCode;
    if (code == "Assault") {
        return enemy->guard <= 0;
    }
    if (code == "GuardBreak") {
        return enemy->guard > 0;
    }
    if (code == "AttackBreak") {
        return enemy->attack == 0;
    }
    if (code == "HealBreak") {
        return enemy->heal == 0;
    }
    if (code == "CriticalCombo") {
        return bm.beforeCritical;
    }
    if (code == "EightCombo") {
        return bm.comboCount <= 8;
    }
    if (code == "MaximizePower") {
        return bm.playerHP == bm.playerMaxHP;
    }
    if (code == "SamonFire") {
        return bm.playerHP < bm.playerMaxHP;
    }
    if (code == "SamonLightning") {
        return bm.playerGuard <= 0;
    }
    if (code == "ShieldBash") {
        return bm.playerGuard > 0;
    }
    if (code == "SameAttack") {
        return bm.useSkillID == 48 || bm.useSkillID == 49;
    }
    if (code == "CleanBreak") {
        return !enemy->state.has_value();
    }
    return false;
}

float SkillSense::CriticalChance(const Skill& skill, const std::vector<const Skill*>& deck) {
    if (IsSustain(skill)) {
        return 0;
    }
    const bool maker = AnyOther(skill, deck, [](const Skill& s) { return s.skillID == kCriticalMaker; });
    const float own = OwnConditionChance(skill, deck);
    const float afterMaker = maker ? 0.12f : 0.0f;
    return own + (1 - own) * afterMaker;
}

bool SkillSense::SetsOwnState(const Skill& skill, const std::vector<const Skill*>& deck) {
    const std::string state = StateSet(skill);
    return !state.empty() && !AnyOther(skill, deck, [&](const Skill& s) { return StateSet(s) == state; });
}

float SkillSense::Worth(const Skill& skill, int level, bool stateCounts) {
    const float value = float(SkillRatio().SkillRatioCalc(skill.skillValue, level));
    if (IsSustain(skill)) {
        // Blessing and Enchant raise the maximum, the guard and the HP at once.
        const bool threefold = skill.skillCode == "Blessing" || skill.skillCode == "Enchant";
        return threefold ? value * 2 : value;
    }
    float worth = skill.skillCode == "RandomAttack" ? value : value * 2;
    if (const std::string state = StateSet(skill); stateCounts && !state.empty()) {
        const auto found = std::find_if(kStateWorth.begin(), kStateWorth.end(),
                                        [&](const auto& s) { return s.first == state; });
        // Worth scales with the chance of landing it, which the table sets per combo step.
        worth += found->second * float(skill.effectRatio) / 10.0f * (float(level) + 9) / 10.0f;
    }
    return worth;
}

} // namespace zt

namespace zt {

float SkillSense::DeckWorth(const std::vector<const Skill*>& skills, const std::vector<int>& levels,
                            float criRatio) {
    constexpr float kSustainWeights[] = {3.5f, 1.5f};
    constexpr float kLaterSustain = 0.3f;
    std::vector<float> sustain;
    float value = 0;
    for (std::size_t i = 0; i < skills.size() && i < levels.size(); ++i) {
        const float worth = Worth(*skills[i], levels[i], SetsOwnState(*skills[i], skills));
        if (IsSustain(*skills[i])) {
            sustain.push_back(worth);
            continue;
        }
        value += worth * (1 + CriticalChance(*skills[i], skills) * criRatio / 100);
    }
    std::sort(sustain.rbegin(), sustain.rend());
    for (std::size_t i = 0; i < sustain.size(); ++i) {
        value += sustain[i] * (i < std::size(kSustainWeights) ? kSustainWeights[i] : kLaterSustain);
    }
    return value;
}

} // namespace zt
