/*
 * Plays single state-related cards against a fresh enemy and checks the hit, the critical flag,
 * the enemy's state and its turn counter. A table covers the fixed cases, and separate tests cover
 * the badge text, the random roll and two cards in a row. The roll is made predictable by seeding
 * the battle's random source and repeating its first draw in a second generator.
 */
#include "platform/Random.h"
#include "skills/SkillBattle.h"

#include <utility>

namespace zt::test {
namespace {

// One play: the first five fields set it up, the last four are the expected outcome.
struct Row {
    const char* code;
    const char* state; // the enemy's state before the play, "" for none
    // In these rows 51 makes the hit critical whatever the state, while 0 leaves it to the card's
    // own condition.
    int useSkillID;
    int combo;
    int effectRatio;
    bool critical;
    int result;
    const char* stateAfter;
    int actionTurn;
};

// A level-1 card of value 10 with critical ratio 100 against a water enemy at HP 1000, guard 10, acting in 3
// turns. A ratio of 100 (or combo times ratio of 100) makes the roll certain, 0 makes it fail.
const Row kRows[] = {
    {"Poison", "", 0, 1, 100, false, 10, "毒", 3},
    {"Poison", "麻痺", 0, 1, 100, false, 10, "毒", 3},
    {"Poison", "麻痺", 0, 1, 0, false, 10, "麻痺", 3},
    {"Poison", "", 51, 1, 0, true, 20, "", 3},
    {"Paralyze", "", 0, 4, 25, false, 40, "麻痺", 3},
    {"Paralyze", "", 0, 1, 0, false, 10, "", 3},
    {"Weakness", "出血", 0, 2, 50, false, 20, "虚弱", 3},
    {"Blood", "", 0, 1, 100, false, 10, "出血", 3},
    {"Delay", "", 0, 1, 100, false, 10, "ディレイ", 4},
    {"Delay", "毒", 0, 1, 100, false, 10, "ディレイ", 4},
    {"Delay", "ディレイ", 0, 1, 100, false, 10, "ディレイ", 3},
    {"Delay", "", 0, 1, 0, false, 10, "", 3},

    {"PoisonCritical", "毒", 0, 1, 100, true, 20, "毒", 3},
    {"PoisonCritical", "", 0, 1, 100, false, 10, "", 3},
    {"PoisonCritical", "", 51, 1, 100, true, 20, "", 3},
    {"ParalyzeCritical", "麻痺", 0, 1, 0, true, 20, "麻痺", 3},
    {"ParalyzeCritical", "毒", 0, 1, 0, false, 10, "毒", 3},
    {"WeaknessCritical", "虚弱", 0, 1, 0, true, 20, "虚弱", 3},
    {"WeaknessCritical", "出血", 0, 1, 0, false, 10, "出血", 3},
    {"BloodCritical", "出血", 0, 2, 0, true, 40, "出血", 3},
    {"BloodCritical", "虚弱", 0, 1, 0, false, 10, "虚弱", 3},
    {"DelayCritical", "ディレイ", 0, 1, 0, true, 20, "ディレイ", 3},
    {"DelayCritical", "麻痺", 0, 1, 0, false, 10, "麻痺", 3},

    {"CleanBreak", "", 0, 1, 0, true, 20, "", 3},
    {"CleanBreak", "毒", 0, 1, 0, false, 10, "", 3},
    {"CleanBreak", "毒", 51, 1, 0, true, 20, "", 3},
};

TEST(StateSkills, CriticalConditionHitAndStateChange) {
    for (const Row& row : kRows) {
        SkillBattle b;
        // An empty string stands for no state, so the optional stays unset instead of holding "".
        if (*row.state != '\0') {
            b.enemy.state = row.state;
        }
        b.bm.useSkillID = row.useSkillID;
        const auto out = b.Play(row.code, row.combo, 10, row.effectRatio);
        // The pointer difference gives the row's index, which tells apart rows with the same code
        // and state.
        SCOPED_TRACE(::testing::Message()
                     << row.code << " against '" << row.state << "' (row " << &row - kRows << ")");
        EXPECT_EQ(out.critical, row.critical);
        EXPECT_EQ(out.result, row.result);
        EXPECT_EQ(b.enemy.guard, 0);
        // Guard 10 absorbs the first 10 points and is used up, so HP ends at 1000 - (result - 10).
        // A result of 40 leaves 970.
        EXPECT_EQ(b.enemy.hp, 1010 - row.result);
        EXPECT_EQ(StateOf(b.enemy), row.stateAfter);
        EXPECT_EQ(b.enemy.actionTurn, row.actionTurn);
    }
}

TEST(StateSkills, CleanBreakShowsTheElementBadgeAgain) {
    SkillBattle b;
    b.enemy.State("毒");
    b.Play("CleanBreak", 1);
    EXPECT_EQ(b.stateText.text(), "水属性");
}

// The first draw the battle's random source will make after seeding.
int FirstDraw(std::uint64_t seed) {
    return Random(seed).Range(0, 100);
}

TEST(StateSkills, TheRollSucceedsBelowComboTimesRatio) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const int draw = FirstDraw(seed);
        for (const bool enough : {false, true}) {
            SkillBattle b;
            // Seeding comes after the battle is built, so draws made during setup cannot shift the
            // sequence.
            b.t.random.Seed(seed);
            // As the second card the chance moves in steps of 2: up to the draw it fails, one step more
            // succeeds.
            const int ratio = enough ? draw / 2 + 1 : draw / 2;
            // For a draw of 37 the ratios are 18 and 19: twice 18 is 36, which fails, and twice 19
            // is 38, which succeeds.
            b.Play("Poison", 2, 10, ratio);
            EXPECT_EQ(StateOf(b.enemy), enough ? "毒" : "") << "draw " << draw << ", ratio " << ratio;
        }
    }
}

TEST(StateSkills, AnEnemyAlreadyInTheStateIsNotRolledFor) {
    const std::pair<const char*, const char*> cases[] = {{"Poison", "毒"}, {"Delay", "ディレイ"}};
    for (const auto& [code, state] : cases) {
        SkillBattle b;
        b.t.random.Seed(3);
        b.enemy.state = state;
        b.Play(code, 1, 10, 50);
        // If the play had rolled, this would be the second draw of seed 3, not the first.
        EXPECT_EQ(b.t.random.Range(0, 100), FirstDraw(3)) << code;
    }
}

TEST(StateSkills, DelayCriticalRightAfterASuccessfulDelay) {
    SkillBattle b;
    b.Play("Delay", 1, 10, 100);
    EXPECT_EQ(b.enemy.actionTurn, 4);
    // The default ratio of 0 rules out a lucky roll, so the critical must come from the state the
    // first card left.
    EXPECT_TRUE(b.Play("DelayCritical", 2).critical);
}

} // namespace
} // namespace zt::test
