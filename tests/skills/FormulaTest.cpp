/*
 * Pins down the arithmetic behind the cards and the text that displays it. Level value, critical
 * value and damage are tested separately first, then DescribeSkill(), which puts such numbers into
 * a card's detail text. The cases favour results where rounding or clamping shows.
 */
#include "skills/CriDamage.h"
#include "skills/DamageScript.h"
#include "skills/SkillDescription.h"
#include "skills/SkillRatio.h"

#include <climits>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The factor grows by 0.1 per level from 1.0 at level 1, so level 0 gives 0.9. Fractions are cut
// toward zero: 25 at level 2 is 27.5 and becomes 27, and -5 is -5.5 and becomes -5.
TEST(SkillFormula, LevelValueIsSinglePrecisionAndTruncated) {
    struct Case {
        int value, level, expected;
    };
    const Case cases[] = {
        {90, 4, 116}, // 1.3f lies just below 1.3
        {25, 2, 27},  {10, 0, 9}, {10, 1, 10}, {7, 11, 14}, {-5, 2, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkillRatio().SkillRatioCalc(c.value, c.level), c.expected)
            << c.value << " at level " << c.level;
    }
}

// The ratio is a percentage added to the base: 7 with 50 gives 10.5, cut to 10. Computing in
// double would turn the 209 into 210.
TEST(SkillFormula, CriticalValueIsSinglePrecisionAndTruncated) {
    struct Case {
        int base;
        float ratio;
        int expected;
    };
    const Case cases[] = {
        {100, 110.0f, 209}, // 2.1f lies just below 2.1
        {15, 100.0f, 30},
        {10, 0.0f, 10},
        {7, 50.0f, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CriDamage().CriDamageCalc(c.base, c.ratio), c.expected) << c.base << " with " << c.ratio;
    }
}

TEST(SkillFormula, DamageIsTheProductButNeverNegative) {
    EXPECT_EQ(DamageScript(12, 3).DamageCalc(), 36);
    EXPECT_EQ(DamageScript(-4, 3).DamageCalc(), 0);
    EXPECT_EQ(DamageScript(5, 0).DamageCalc(), 0);
    EXPECT_EQ(DamageScript(INT_MAX, 2).DamageCalc(), 0); // wraps to -2 like a 32-bit product
}

// Builds a skill in which only the value, the chance and the detail text vary between cases.
Skill Row(int value, int effectRatio, std::string detail) {
    return Skill(0, "name", "Slash", "attack", value, "", effectRatio, 0, std::move(detail));
}

TEST(SkillDescription, FillsLevelValueChanceAndCriticalValueTimesK) {
    struct Case {
        int value, ratio, level;
        float criRatio;
        int k;
        const char* detail;
        const char* expected;
    };
    // The critical value starts from the level value already cut to 27, so 100 percent gives 54,
    // not 55. The factor k comes last and applies to all three numbers: with 3 they become 81, 90
    // and 162.
    const Case cases[] = {
        {25, 30, 2, 100.0f, 1, "{0}ダメージ、{1}%で毒、会心{2}", "27ダメージ、30%で毒、会心54"},
        {25, 30, 2, 100.0f, 3, "{0}/{1}/{2}", "81/90/162"},
        {25, 30, 2, 100.0f, 0, "{0}/{1}/{2}", "0/0/0"}, // in battle before the first card
        {100, 0, 1, 110.0f, 1, "{2}", "209"},
        {1000, 0, 1, 0.0f, 1000, "{0}", "1000000"}, // no digit grouping
        {5, 10, 1, 100.0f, 1, "{1}{0}{1}", "10510"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeSkill(Row(c.value, c.ratio, c.detail), c.level, c.criRatio, c.k), c.expected)
            << c.detail;
    }
}

TEST(SkillDescription, DoubledBracesAreLiteralAndUnknownPlaceholdersStay) {
    struct Case {
        const char* detail;
        const char* expected;
    };
    // Doubled braces collapse to one, so with value 8 "{{{0}}}" becomes a literal brace, the
    // number and another brace. An unclosed "{0" and a "{ 0}" with a space are copied as they are.
    const Case cases[] = {
        {"{{0}}", "{0}"}, {"{{{0}}}", "{8}"}, {"{3} {x} {0", "{3} {x} {0"}, {"}{", "}{"}, {"{ 0}", "{ 0}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeSkill(Row(8, 0, c.detail), 1, 100.0f, 1), c.expected) << c.detail;
    }
}

} // namespace
} // namespace zt::test
