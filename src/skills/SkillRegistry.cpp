/*
 * Turns a skill code from the data into a fresh skill object. One static table pairs each code
 * with a function that constructs the matching class; MakeSkill searches it and SkillCodes lists
 * it. A new skill therefore needs its class header included here, a line in the table and a higher
 * count in the assertion.
 */
#include "skills/SkillRegistry.h"

#include "skills/AttackSkills.h"
#include "skills/ElementSkills.h"
#include "skills/PlayerSkills.h"
#include "skills/StateSkills.h"

#include <iterator>
#include <span>
#include <utility>

namespace zt {

namespace {

using Factory = std::unique_ptr<SkillEffect> (*)(int, std::string, int, int);

struct Entry {
    // Points at the string literal made by the SKILL macro, so the views SkillCodes hands out stay
    // valid for the whole run.
    std::string_view code;
    Factory make;
};

// Gives every class a plain function of one signature, since a constructor's address can't be
// stored in the table.
template <class T>
std::unique_ptr<SkillEffect> Make(int value, std::string specialEffect, int effectRatio, int level) {
    return std::make_unique<T>(value, std::move(specialEffect), effectRatio, level);
}

// The class name is the code the skill table uses.
// clang-format off
#define SKILL(Name) Entry{#Name, &Make<Name>}
// clang-format on

std::span<const Entry> Table() {
    // Static storage is required because the returned span only refers to the array.
    static constexpr Entry table[] = {
        SKILL(Slash),
        SKILL(Assault),
        SKILL(GuardBreak),
        SKILL(AttackBreak),
        SKILL(HealBreak),
        SKILL(CriticalCombo),
        SKILL(EightCombo),
        SKILL(MaximizePower),
        SKILL(SamonFire),
        SKILL(SamonLightning),
        SKILL(ShieldBash),
        SKILL(SameAttack),
        SKILL(Charge),
        SKILL(RandomAttack),

        SKILL(Fire),
        SKILL(Water),
        SKILL(Earth),
        SKILL(Wind),
        SKILL(FireBreak),
        SKILL(WaterBreak),
        SKILL(EarthBreak),
        SKILL(WindBreak),
        SKILL(FireElement),
        SKILL(WaterElement),
        SKILL(EarthElement),
        SKILL(WindElement),

        SKILL(Poison),
        SKILL(Paralyze),
        SKILL(Weakness),
        SKILL(Blood),
        SKILL(Delay),
        SKILL(PoisonCritical),
        SKILL(ParalyzeCritical),
        SKILL(WeaknessCritical),
        SKILL(BloodCritical),
        SKILL(DelayCritical),
        SKILL(CleanBreak),

        SKILL(Heal),
        SKILL(GuardUp),
        SKILL(MaxUp),
        SKILL(EndPoint),
        SKILL(Blessing),
        SKILL(Enchant),
        SKILL(Guardy),
        SKILL(Maxim),
        SKILL(Bloody),
    };
    // Catches a line dropped or added without adjusting the count, but not a duplicate that
    // replaces another entry.
    static_assert(std::size(table) == 46, "every skill behaviour of the game has one line");
    return table;
}

#undef SKILL

} // namespace

std::unique_ptr<SkillEffect> MakeSkill(std::string_view code, int value, std::string specialEffect,
                                       int effectRatio, int cardLevel) {
    for (const Entry& entry : Table()) {
        if (entry.code == code) {
            // The string is moved only on a match, right before returning, so the loop never reads
            // it afterwards.
            return entry.make(value, std::move(specialEffect), effectRatio, cardLevel);
        }
    }
    // An unknown code gives null, which the caller has to check before using the skill.
    return nullptr;
}

std::vector<std::string_view> SkillCodes() {
    std::vector<std::string_view> codes;
    for (const Entry& entry : Table()) {
        codes.push_back(entry.code);
    }
    return codes;
}

} // namespace zt
