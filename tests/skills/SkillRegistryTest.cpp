/*
 * Checks how a skill code becomes a skill object: which codes exist, what a freshly made skill
 * carries and what an unknown code gives. The expected list kCodes is compared with the registry
 * and then used to build each skill once. The last test reads the shipped CSV table and asks for a
 * skill for each data row.
 */
#include "skills/SkillRegistry.h"

#include "data/CsvText.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace zt::test {
namespace {

const std::vector<std::string_view> kCodes = {
    "Slash",
    "Assault",
    "GuardBreak",
    "AttackBreak",
    "HealBreak",
    "CriticalCombo",
    "EightCombo",
    "MaximizePower",
    "SamonFire",
    "SamonLightning",
    "ShieldBash",
    "SameAttack",
    "Charge",
    "RandomAttack",
    "Fire",
    "Water",
    "Earth",
    "Wind",
    "FireBreak",
    "WaterBreak",
    "EarthBreak",
    "WindBreak",
    "FireElement",
    "WaterElement",
    "EarthElement",
    "WindElement",
    "Poison",
    "Paralyze",
    "Weakness",
    "Blood",
    "Delay",
    "PoisonCritical",
    "ParalyzeCritical",
    "WeaknessCritical",
    "BloodCritical",
    "DelayCritical",
    "CleanBreak",
    "Heal",
    "GuardUp",
    "MaxUp",
    "EndPoint",
    "Blessing",
    "Enchant",
    "Guardy",
    "Maxim",
    "Bloody",
};

// Takes its list by value, so the constant kCodes is not reordered. Sorting both sides makes
// registry order irrelevant, while a missing, extra or doubled code still fails the comparison.
std::vector<std::string_view> Sorted(std::vector<std::string_view> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

TEST(SkillRegistry, KnowsExactlyTheGamesCodes) {
    EXPECT_EQ(Sorted(SkillCodes()), Sorted(kCodes));
}

TEST(SkillRegistry, MakesEverySkillWithItsLevelValueAndRowValues) {
    for (std::string_view code : kCodes) {
        const auto skill = MakeSkill(code, 90, "extra", 25, 4);
        ASSERT_NE(skill, nullptr) << code;
        // The level is applied while the skill is made: base 90 at level 4 must already read 116
        // here.
        EXPECT_EQ(skill->skillValue, 116) << code;
        EXPECT_EQ(skill->specialEffect, "extra") << code;
        EXPECT_EQ(skill->effectRatio, 25) << code;
        EXPECT_FALSE(skill->criticalFlag) << code;
    }
}

TEST(SkillRegistry, AnUnknownCodeMakesNothing) {
    // The lookup is exact, so wrong case and a trailing blank must both miss.
    for (std::string_view code : {"", "slash", "Slash ", "SkillEffect", "Cure"}) {
        EXPECT_EQ(MakeSkill(code, 10, "", 0, 1), nullptr) << "'" << code << "'";
    }
}

TEST(SkillRegistry, EveryCodeOfTheShippedSkillTableResolves) {
    std::ifstream file(ZARTUGA_SOURCE_DIR "/assets/CSV/SkillData - data.csv", std::ios::binary);
    if (!file) {
        GTEST_SKIP() << "the skill table is not in assets yet";
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    const auto lines = SplitCsvLines(content);
    // With a header alone the loop below would check nothing and pass.
    ASSERT_GT(lines.size(), 1u);
    // Short lines keep the cells of the line before, as the loader does.
    std::string code;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto cells = SplitCsvCells(lines[i]);
        if (cells.size() > 2) {
            code = std::string(cells[2]);
        }
        EXPECT_NE(MakeSkill(code, 10, "", 0, 1), nullptr) << "line " << i + 1 << ": '" << code << "'";
    }
}

} // namespace
} // namespace zt::test
