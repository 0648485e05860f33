/*
 * Checks the cards that change the player's HP, maximum HP or guard, some of which also hit the
 * enemy. Each row loads the player's values into a new battle, plays one card and compares both
 * sides. Cards that only support never turn critical here, even after skill 51, while the
 * attacking ones do and pass the doubled result on as the gain.
 */
#include "skills/SkillBattle.h"

namespace zt::test {
namespace {

struct Player {
    int hp, maxHP, guard;
};

// Guardy with value 8 after skill 51 doubles to 16: the player gains 16 guard, and the enemy loses
// its 10 guard and 6 HP, ending at 994.
struct Row {
    const char* code;
    Player before;
    int useSkillID;
    int value;
    bool critical;
    int result;
    // Healing stops at the maximum, so Heal takes 25 of 30 only to 30. Blessing raises the maximum
    // before it heals, which is why 30 of 30 becomes 40 of 40. Bloody at full HP leaves the
    // maximum alone, unlike Heal.
    Player after;
    int enemyHP, enemyGuard;
};

// A level-1 card as the first of a turn with critical ratio 100; the enemy starts at HP 1000, guard 10.
const Row kRows[] = {
    // At full HP a heal raises the maximum instead.
    {"Heal", {30, 30, 0}, 0, 10, false, 10, {30, 40, 0}, 1000, 10},
    {"Heal", {25, 30, 0}, 0, 10, false, 10, {30, 30, 0}, 1000, 10},
    {"Heal", {25, 30, 0}, 51, 10, false, 10, {30, 30, 0}, 1000, 10},
    {"GuardUp", {50, 50, 5}, 0, 10, false, 10, {50, 50, 15}, 1000, 10},
    {"GuardUp", {50, 50, 0}, 51, 10, false, 10, {50, 50, 10}, 1000, 10},
    {"MaxUp", {25, 30, 0}, 0, 10, false, 10, {25, 40, 0}, 1000, 10},
    {"MaxUp", {30, 30, 0}, 51, 10, false, 10, {30, 40, 0}, 1000, 10},
    {"EndPoint", {25, 30, 0}, 0, 10, false, 10, {25, 40, 0}, 1000, 10},
    {"Blessing", {25, 30, 0}, 0, 10, false, 10, {35, 40, 10}, 1000, 10},
    {"Blessing", {30, 30, 2}, 51, 10, false, 10, {40, 40, 12}, 1000, 10},
    {"Blessing", {30, 30, 0}, 0, 0, false, 0, {30, 30, 0}, 1000, 10},
    {"Enchant", {25, 30, 0}, 0, 10, false, 10, {35, 40, 10}, 1000, 10},

    {"Guardy", {50, 50, 0}, 0, 10, false, 10, {50, 50, 10}, 1000, 0},
    {"Guardy", {50, 50, 0}, 51, 8, true, 16, {50, 50, 16}, 994, 0},
    {"Maxim", {25, 30, 0}, 0, 10, false, 10, {25, 40, 0}, 1000, 0},
    {"Maxim", {25, 30, 0}, 51, 10, true, 20, {25, 50, 0}, 990, 0},
    {"Bloody", {20, 50, 0}, 0, 10, false, 10, {30, 50, 0}, 1000, 0},
    {"Bloody", {20, 50, 0}, 51, 10, true, 20, {40, 50, 0}, 990, 0},
    {"Bloody", {45, 50, 0}, 0, 10, false, 10, {50, 50, 0}, 1000, 0},
    {"Bloody", {50, 50, 0}, 0, 10, false, 10, {50, 50, 0}, 1000, 0},
};

TEST(PlayerSkills, CriticalHitAndPlayerGain) {
    for (const Row& row : kRows) {
        SkillBattle b;
        b.bm.playerHP = row.before.hp;
        b.bm.playerMaxHP = row.before.maxHP;
        b.bm.playerGuard = row.before.guard;
        // Set for each row, with 0 where no earlier skill should influence the critical step.
        b.bm.useSkillID = row.useSkillID;
        const auto out = b.Play(row.code, 1, row.value);
        SCOPED_TRACE(::testing::Message() << row.code << " (row " << &row - kRows << ")");
        EXPECT_EQ(out.critical, row.critical);
        EXPECT_EQ(out.result, row.result);
        EXPECT_EQ(b.bm.playerHP, row.after.hp);
        EXPECT_EQ(b.bm.playerMaxHP, row.after.maxHP);
        EXPECT_EQ(b.bm.playerGuard, row.after.guard);
        EXPECT_EQ(b.enemy.hp, row.enemyHP);
        EXPECT_EQ(b.enemy.guard, row.enemyGuard);
    }
}

// Gains are multiplied by the card's place in the turn: 5 * 3 heals 10 HP up to 25, and 5 * 4 adds
// 20 guard. HP starts at 10 so that the heal stays clear of the maximum and shows in full.
TEST(PlayerSkills, TheGainFollowsTheCombo) {
    SkillBattle b;
    b.bm.playerHP = 10;
    EXPECT_EQ(b.Play("Heal", 3, 5).result, 15);
    EXPECT_EQ(b.bm.playerHP, 25);
    EXPECT_EQ(b.Play("GuardUp", 4, 5).result, 20);
    EXPECT_EQ(b.bm.playerGuard, 20);
}

} // namespace
} // namespace zt::test
