/*
 * Checks the skills tied to an element: when they turn critical, which element or state they leave
 * on the enemy, and what its label shows. Each table row sets the enemy's element, arranges the
 * rest, plays one card and compares the enemy afterwards. The last test plays several cards in one
 * battle, because a changed element must carry over to the cards that follow.
 */
#include "skills/SkillBattle.h"

namespace zt::test {
namespace {

using Arrange = void (*)(SkillBattle&);

void AsIs(SkillBattle&) {}

// One play against an enemy of the given element. A plain hit gives 10 and a critical one 20, each
// times the combo. WindElement on a poisoned enemy changes the element, but the label goes on
// showing the state.
struct Row {
    const char* code;
    const char* element; // the enemy's element before the play
    Arrange arrange;
    int combo;
    // Chance of the state in percent, multiplied by the combo. The rows use totals of 0 or 100, so
    // no outcome depends on a random draw: 25 on the fourth card makes 100.
    int effectRatio;
    bool critical;
    int result;
    const char* elementAfter;
    const char* stateAfter; // "" for none
    // An empty label means that the text is not compared, not that it has to be empty.
    const char* label;      // the enemy's state label
    // Stays at 3 unless ディレイ is newly applied, which adds one turn. An enemy already in that state
    // keeps it and stays at 3.
    int actionTurn;
};

// A level-1 card of value 10 with critical ratio 100; the enemy starts at HP 1000, guard 10, no state, acting
// in 3 turns. Every element skill lands on the guard, so the HP afterwards is 1010 minus the result.
const Row kRows[] = {
    {"Fire", "火", AsIs, 1, 0, true, 20, "火", "", "", 3},
    {"Fire", "水", AsIs, 1, 0, false, 10, "水", "", "", 3},
    {"Fire", "水", [](SkillBattle& b) { b.bm.useSkillID = 51; }, 1, 0, true, 20, "水", "", "", 3},
    {"Water", "水", AsIs, 1, 0, true, 20, "水", "", "", 3},
    {"Water", "火", AsIs, 1, 0, false, 10, "火", "", "", 3},
    {"Earth", "土", AsIs, 1, 0, true, 20, "土", "", "", 3},
    {"Earth", "風", AsIs, 1, 0, false, 10, "風", "", "", 3},
    {"Wind", "風", AsIs, 1, 0, true, 20, "風", "", "", 3},
    {"Wind", "", AsIs, 1, 0, false, 10, "", "", "", 3},

    {"FireBreak", "火", AsIs, 1, 100, true, 20, "火", "麻痺", "麻痺", 3},
    {"FireBreak", "水", AsIs, 1, 0, false, 10, "水", "", "", 3},
    {"WaterBreak", "水", AsIs, 1, 100, true, 20, "水", "出血", "出血", 3},
    {"WaterBreak", "火", AsIs, 1, 0, false, 10, "火", "", "", 3},
    {"EarthBreak", "土", AsIs, 4, 25, true, 80, "土", "虚弱", "虚弱", 3}, // the fourth card is certain
    {"EarthBreak", "水", AsIs, 1, 0, false, 10, "水", "", "", 3},
    {"WindBreak", "風", AsIs, 1, 100, true, 20, "風", "ディレイ", "ディレイ", 4},
    {"WindBreak", "水", [](SkillBattle& b) { b.enemy.state = "麻痺"; }, 1, 100, false, 10, "水", "ディレイ",
     "ディレイ", 4},
    {"WindBreak", "水", [](SkillBattle& b) { b.enemy.state = "ディレイ"; }, 1, 100, false, 10, "水",
     "ディレイ", "", 3},
    {"WindBreak", "水", AsIs, 1, 0, false, 10, "水", "", "", 3},

    {"FireElement", "水", AsIs, 1, 0, false, 10, "火", "", "火属性", 3},
    {"FireElement", "火", [](SkillBattle& b) { b.bm.useSkillID = 51; }, 1, 0, true, 20, "火", "", "火属性",
     3},
    {"WaterElement", "水", AsIs, 1, 0, true, 20, "水", "", "水属性", 3},
    {"WaterElement", "土", AsIs, 1, 0, false, 10, "水", "", "水属性", 3},
    {"EarthElement", "土", AsIs, 1, 0, true, 20, "土", "", "土属性", 3},
    {"EarthElement", "水", [](SkillBattle& b) { b.bm.useSkillID = 51; }, 1, 0, true, 20, "土", "", "土属性",
     3},
    // Raised twice: 10 to 20 for the card before, then to 40 for the earth enemy.
    {"EarthElement", "土", [](SkillBattle& b) { b.bm.useSkillID = 51; }, 2, 0, true, 80, "土", "", "土属性",
     3},
    {"EarthElement", "", AsIs, 1, 0, false, 10, "土", "", "土属性", 3},
    {"WindElement", "風", AsIs, 1, 0, true, 20, "風", "", "風属性", 3},
    {"WindElement", "火", [](SkillBattle& b) { b.enemy.state = "毒"; }, 1, 0, false, 10, "風", "毒", "毒", 3},
};

TEST(ElementSkills, CriticalConditionHitAndElementOrStateChange) {
    for (const Row& row : kRows) {
        SkillBattle b;
        b.enemy.element = row.element;
        row.arrange(b);
        // The element must be set before this call, since it decides the critical hit. The Element
        // skills replace it only after that decision: FireElement on a 水 enemy is not critical,
        // though the enemy ends up 火.
        const auto out = b.Play(row.code, row.combo, 10, row.effectRatio);
        SCOPED_TRACE(::testing::Message()
                     << row.code << " against '" << row.element << "' (row " << &row - kRows << ")");
        EXPECT_EQ(out.critical, row.critical);
        EXPECT_EQ(out.result, row.result);
        EXPECT_EQ(b.enemy.guard, 0);
        // Valid because each result in the table is at least 10, enough to use up the guard. A
        // critical EarthBreak on card 4 deals 80, leaving 1010 - 80 = 930.
        EXPECT_EQ(b.enemy.hp, 1010 - row.result);
        EXPECT_EQ(b.enemy.element, row.elementAfter);
        EXPECT_EQ(StateOf(b.enemy), row.stateAfter);
        if (*row.label != '\0') {
            EXPECT_EQ(b.stateText.text(), row.label);
        }
        EXPECT_EQ(b.enemy.actionTurn, row.actionTurn);
    }
}

// FireElement is not critical itself but leaves the enemy 火, so Fire and FireBreak are. Water then
// shows that neither the new element nor the critical hits before it help a skill of another
// element.
TEST(ElementSkills, AnElementChangeMakesTheElementsNextSkillCritical) {
    SkillBattle b;
    EXPECT_FALSE(b.Play("FireElement", 1).critical);
    EXPECT_TRUE(b.Play("Fire", 2).critical);
    EXPECT_TRUE(b.Play("FireBreak", 3).critical);
    EXPECT_FALSE(b.Play("Water", 4).critical);
}

} // namespace
} // namespace zt::test
