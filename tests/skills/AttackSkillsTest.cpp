/*
 * Plays attack cards against one enemy and compares the critical flag, the result and what is left
 * of the enemy's values. Most cases are rows of a table: an Arrange function changes a fresh
 * SkillBattle, Play() uses the card, and the numbers are compared. The value is doubled on a
 * critical hit, then multiplied by the combo, and the damage uses up guard before HP unless the
 * skill ignores guard. RandomAttack has no fixed result, so it is tested by the range of its
 * results over many seeded plays.
 */
#include "skills/SkillBattle.h"

#include <set>

namespace zt::test {
namespace {

using Arrange = void (*)(SkillBattle&);

void AsIs(SkillBattle&) {}
// With 51 as the last used skill, the next attack in the table turns critical whatever its own
// condition says; with 50, Slash stays normal.
void AfterCriticalSkill(SkillBattle& b) {
    b.bm.useSkillID = 51;
}
// Meets both reasons for a critical Assault at once. The value must still be doubled only once,
// giving 20 and not 40.
void GuardlessAfterCriticalSkill(SkillBattle& b) {
    b.enemy.guard = 0;
    b.bm.useSkillID = 51;
}

// Expected enemy values once the hit and any further change are done. AttackBreak and HealBreak
// take the result off attack or heal and stop at 0: attack 20 becomes 10 after a result of 10, and
// attack 5 becomes 0.
struct EnemyAfter {
    int hp, guard, attack, heal;
};

// One play and its outcome. For EightCombo as card 8 the value 10 doubles to 20, times 8 gives
// 160; the guard takes 10 and HP falls by 150 to 850. As card 9 it is not critical, so 90 damage
// leaves HP 920.
struct Row {
    const char* code;
    Arrange arrange;
    int combo;
    bool critical;
    int result;
    EnemyAfter enemy;
};

// A level-1 card of value 10 with critical ratio 100: 10 per combo step, 20 when critical.
// The enemy starts at HP 1000, guard 10, attack 20, heal 15; the player at HP 50 of 50, guard 0.
const Row kRows[] = {
    {"Slash", AsIs, 1, false, 10, {1000, 0, 20, 15}},
    {"Slash", AfterCriticalSkill, 1, true, 20, {990, 0, 20, 15}},
    {"Slash", [](SkillBattle& b) { b.bm.useSkillID = 50; }, 3, false, 30, {980, 0, 20, 15}},

    {"Assault", [](SkillBattle& b) { b.enemy.guard = 0; }, 1, true, 20, {980, 0, 20, 15}},
    {"Assault", AsIs, 1, false, 10, {1000, 0, 20, 15}},
    {"Assault", GuardlessAfterCriticalSkill, 1, true, 20, {980, 0, 20, 15}}, // raised once for both reasons
    {"GuardBreak", AsIs, 1, true, 20, {990, 0, 20, 15}},
    {"GuardBreak", [](SkillBattle& b) { b.enemy.guard = 0; }, 1, false, 10, {990, 0, 20, 15}},

    {"AttackBreak", [](SkillBattle& b) { b.enemy.attack = 0; }, 1, true, 20, {990, 0, 0, 15}},
    {"AttackBreak", AsIs, 1, false, 10, {1000, 0, 10, 15}},
    {"AttackBreak", [](SkillBattle& b) { b.enemy.attack = 5; }, 1, false, 10, {1000, 0, 0, 15}},
    {"HealBreak", [](SkillBattle& b) { b.enemy.heal = 0; }, 1, true, 20, {990, 0, 20, 0}},
    {"HealBreak", AsIs, 2, false, 20, {990, 0, 20, 0}},
    {"HealBreak", AsIs, 1, false, 10, {1000, 0, 20, 5}},

    {"CriticalCombo", [](SkillBattle& b) { b.bm.beforeCritical = true; }, 2, true, 40, {970, 0, 20, 15}},
    {"CriticalCombo", AsIs, 2, false, 20, {990, 0, 20, 15}},
    {"EightCombo", AsIs, 8, true, 160, {850, 0, 20, 15}},
    {"EightCombo", AsIs, 9, false, 90, {920, 0, 20, 15}},
    {"EightCombo", AfterCriticalSkill, 9, true, 180, {830, 0, 20, 15}},

    {"MaximizePower", AsIs, 1, true, 20, {990, 0, 20, 15}},
    {"MaximizePower", [](SkillBattle& b) { b.bm.playerHP = 49; }, 1, false, 10, {1000, 0, 20, 15}},
    {"SamonFire", [](SkillBattle& b) { b.bm.playerHP = 49; }, 1, true, 20, {990, 0, 20, 15}},
    {"SamonFire", AsIs, 1, false, 10, {1000, 0, 20, 15}},
    {"SamonLightning", AsIs, 1, true, 20, {990, 0, 20, 15}},
    {"SamonLightning", [](SkillBattle& b) { b.bm.playerGuard = 1; }, 1, false, 10, {1000, 0, 20, 15}},
    {"ShieldBash", [](SkillBattle& b) { b.bm.playerGuard = 1; }, 1, true, 20, {990, 0, 20, 15}},
    {"ShieldBash", AsIs, 1, false, 10, {1000, 0, 20, 15}},

    // These two ignore the guard.
    {"SameAttack", [](SkillBattle& b) { b.bm.useSkillID = 48; }, 1, true, 20, {980, 10, 20, 15}},
    {"SameAttack", [](SkillBattle& b) { b.bm.useSkillID = 49; }, 1, true, 20, {980, 10, 20, 15}},
    {"SameAttack", [](SkillBattle& b) { b.bm.useSkillID = 47; }, 1, false, 10, {990, 10, 20, 15}},
    {"SameAttack", AfterCriticalSkill, 1, true, 20, {980, 10, 20, 15}},
    {"Charge", AsIs, 2, false, 20, {980, 10, 20, 15}},
    {"Charge", AfterCriticalSkill, 1, true, 20, {980, 10, 20, 15}},
};

TEST(AttackSkills, CriticalConditionHitAndFurtherChange) {
    // Iterating by reference matters: the row number in the trace is the distance from kRows,
    // which a copy would make meaningless. Several rows share a code, so the number tells them
    // apart.
    for (const Row& row : kRows) {
        // A play changes both sides, so each row starts from a new battle.
        SkillBattle b;
        row.arrange(b);
        const auto out = b.Play(row.code, row.combo);
        SCOPED_TRACE(::testing::Message()
                     << row.code << " as card " << row.combo << " (row " << &row - kRows << ")");
        EXPECT_EQ(out.critical, row.critical);
        EXPECT_EQ(out.result, row.result);
        EXPECT_EQ(b.enemy.hp, row.enemy.hp);
        EXPECT_EQ(b.enemy.guard, row.enemy.guard);
        EXPECT_EQ(b.enemy.attack, row.enemy.attack);
        EXPECT_EQ(b.enemy.heal, row.enemy.heal);
    }
}

// A value of -5 on the third card would give -15. It is cut to 0, so the hit can neither heal the
// enemy nor, with AttackBreak, raise its attack.
TEST(AttackSkills, ANegativeValueDealsNothing) {
    for (const char* code : {"Slash", "Assault", "SameAttack", "AttackBreak"}) {
        SkillBattle b;
        EXPECT_EQ(b.Play(code, 3, -5).result, 0) << code;
        EXPECT_EQ(b.enemy.hp, 1000) << code;
        EXPECT_EQ(b.enemy.guard, 10) << code;
        EXPECT_EQ(b.enemy.attack, 20) << code;
    }
}

// Both plays share one battle. The first takes 10 from an attack of 5 and stops at 0, which is the
// very condition the second one checks.
TEST(AttackSkills, AttackBreakToZeroMakesTheNextOneCritical) {
    SkillBattle b;
    b.enemy.attack = 5;
    EXPECT_FALSE(b.Play("AttackBreak", 1).critical);
    EXPECT_TRUE(b.Play("AttackBreak", 2).critical);
}

// Both reasons for a critical Assault hold here, yet the call without a critical ratio skips that
// step: 10 times combo 2 gives 20, and HP drops from 1000 to 980.
TEST(AttackSkills, TheTwoArgumentUseIsAPlainGuardHit) {
    SkillBattle b;
    b.bm.useSkillID = 51;
    b.enemy.guard = 0;
    auto skill = MakeSkill("Assault", 10, "", 0, 1);
    SkillEffect& base = *skill;
    EXPECT_EQ(base.SkillUse(b.bm, 2), 20);
    EXPECT_FALSE(skill->criticalFlag);
    EXPECT_EQ(b.enemy.hp, 980);
}

// Many plays in a row from one seeded source; each must deal a share from 1 to the full damage to the guard.
std::set<int> RandomShares(int value, int combo, int useSkillID) {
    SkillBattle b;
    // The fixed seed makes the drawn shares repeatable, so the exact minimum, maximum and count
    // checked by the caller do not vary between runs.
    b.t.random.Seed(7);
    b.bm.useSkillID = useSkillID;
    std::set<int> seen;
    for (int play = 0; play < 400; ++play) {
        // Refilled before each play and larger than the highest possible hit of 20, so the guard
        // absorbs the whole share and its loss equals the result.
        b.enemy.guard = 100;
        const int r = b.Play("RandomAttack", combo, value).result;
        EXPECT_EQ(b.enemy.guard, 100 - r);
        seen.insert(r);
    }
    return seen;
}

// Full damage is 5 * 2 = 10. Ten distinct results between 1 and 10 mean that every share turned up
// at least once. With the critical step the value becomes 10 and the upper end 20.
TEST(AttackSkills, RandomAttackDealsOneToTheFullDamage) {
    const std::set<int> plain = RandomShares(5, 2, 0);
    EXPECT_EQ(*plain.begin(), 1);
    EXPECT_EQ(*plain.rbegin(), 10);
    EXPECT_EQ(plain.size(), 10u);

    // Drawn after the critical step: a critical hit widens the range.
    const std::set<int> critical = RandomShares(5, 2, 51);
    EXPECT_EQ(*critical.begin(), 1);
    EXPECT_EQ(*critical.rbegin(), 20);
}

// A value of 0 leaves no range to draw from, but the lower bound of 1 still applies, so the guard
// goes from 10 to 9.
TEST(AttackSkills, RandomAttackWithoutDamageStillDealsOne) {
    SkillBattle b;
    const auto out = b.Play("RandomAttack", 1, 0);
    EXPECT_EQ(out.result, 1);
    EXPECT_FALSE(out.critical);
    EXPECT_EQ(b.enemy.guard, 9);
}

} // namespace
} // namespace zt::test
