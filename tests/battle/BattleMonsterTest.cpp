/*
 * Checks an enemy's statistics, states, countdown and labels without a battle screen. Each test
 * builds a fresh Enemy in its own TestWorld, feeds it a Monster row and a wave number through
 * MonsterSet, then calls the battle methods directly and compares fields and label texts. The
 * labels are linked before MonsterSet, because the tests read what that call wrote to them with no
 * frame in between.
 */
#include "battle/BattleMonster.h"

#include "data/Monster.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// An enemy with its labels, outside any screen.
struct Enemy {
    TestWorld t;
    BattleMonster* m = nullptr;
    Text* state = nullptr;
    Text* hpText = nullptr;

    Enemy() {
        GameObject& o = t.world().CreateObject("Enemy");
        m = &o.AddComponent<BattleMonster>();
        state = &o.CreateChild("State").AddComponent<Text>();
        hpText = &o.CreateChild("Hp").AddComponent<Text>();
        m->stateText = state->RefAs<Text>();
        m->hpText = hpText->RefAs<Text>();
    }
};

TEST(BattleMonster, StatisticsScaleWithTheWave) {
    Enemy e;
    // Wave 3 multiplies the row's HP, attack, guard and heal: 100, 20, 5 and 10 become 300, 60, 15
    // and 30. The countdown of 2 is not scaled.
    e.m->MonsterSet(3, Monster(7, "スライム", 1, 100, 20, 5, 10, 2, "水"));
    EXPECT_EQ(e.m->hp, 300);
    EXPECT_EQ(e.m->maxHP, 300);
    EXPECT_EQ(e.m->attack, 60);
    EXPECT_EQ(e.m->guard, 15);
    EXPECT_EQ(e.m->heal, 30);
    EXPECT_EQ(e.m->actionTurn, 2);
    EXPECT_EQ(e.hpText->text(), "300 / 300");
    EXPECT_EQ(e.state->text(), "水属性");
    // Card damage of 20 against guard 15: guard 0, HP 295.
    e.m->Guard(e.m->guard - 20);
    // Guard takes the new guard value, here 15 - 20 = -5. The guard stops at 0 and the missing 5
    // comes off HP: 300 - 5 = 295.
    EXPECT_EQ(e.m->guard, 0);
    EXPECT_EQ(e.m->hp, 295);
}

TEST(BattleMonster, StatesActWheneverTheCountdownIsSet) {
    struct Case {
        const char* state;
        int hp, attack, guard, heal;
        int hpAfter, attackAfter, guardAfter, healAfter;
    };
    // Halving rounds up: 7 becomes 4, 61 becomes 31, 9 becomes 5 and 3 becomes 2. By the same rule
    // poison leaves an enemy with 1 HP at 1. The last state changes none of the four values.
    const Case cases[] = {
        {"毒", 7, 10, 10, 10, 4, 10, 10, 10},     {"毒", 1, 10, 10, 10, 1, 10, 10, 10},
        {"麻痺", 50, 61, 10, 10, 50, 31, 10, 10}, {"虚弱", 50, 10, 9, 10, 50, 10, 5, 10},
        {"出血", 50, 10, 10, 3, 50, 10, 10, 2},   {"ディレイ", 50, 10, 10, 10, 50, 10, 10, 10},
    };
    for (const Case& c : cases) {
        Enemy e;
        e.m->MonsterSet(1, Monster(0, "敵", 1, 100, 1, 1, 1, 3, "火"));
        e.m->hp = c.hp;
        e.m->attack = c.attack;
        e.m->guard = c.guard;
        e.m->heal = c.heal;
        e.m->State(std::string(c.state));
        EXPECT_EQ(e.state->text(), c.state);
        EXPECT_EQ(e.state->color(), (Color{0.7f, 0.3f, 0.3f, 1}));
        e.m->ActionTurn(e.m->actionTurn - 1);
        EXPECT_EQ(e.m->hp, c.hpAfter) << c.state;
        EXPECT_EQ(e.m->attack, c.attackAfter) << c.state;
        EXPECT_EQ(e.m->guard, c.guardAfter) << c.state;
        EXPECT_EQ(e.m->heal, c.healAfter) << c.state;
    }
}

TEST(BattleMonster, ActingRestartsTheCountdownAndGrowsTheAttackUnlessParalysed) {
    Enemy e;
    e.m->MonsterSet(2, Monster(0, "敵", 1, 100, 10, 4, 6, 3, "土"));
    e.m->ActionTurn(0);
    // Wave 2 makes the base attack 10 * 2 = 20, so a factor of 3 gives 60, and the countdown goes
    // from 0 back to the row's 3.
    e.m->DoubleUpStatus(3);
    EXPECT_EQ(e.m->actionTurn, 3);
    EXPECT_EQ(e.m->attack, 60);
    e.m->State(std::string("麻痺"));
    e.m->DoubleUpStatus(4);
    EXPECT_EQ(e.m->attack, 20); // held at the base, not a multiple
    e.m->State(std::nullopt);
    EXPECT_EQ(e.state->text(), "土属性"); // the element label comes back
    EXPECT_EQ(e.state->color(), (Color{0.7f, 0.7f, 0.5f, 1}));
}

TEST(BattleMonster, AnyOtherElementShowsNoElement) {
    for (const char* element : {"", "無", "光"}) {
        Enemy e;
        e.m->elementSprits = {"E0", "E1", "E2", "E3", "E4"};
        Image& icon = e.t.world().CreateObject("Icon").AddComponent<Image>();
        e.m->elementIcon = icon.RefAs<Image>();
        e.m->MonsterSet(1, Monster(0, "敵", 1, 10, 1, 1, 1, 1, element));
        EXPECT_EQ(e.state->text(), "無属性") << element;
        EXPECT_EQ(icon.picture(), "E4") << element;
    }
}

} // namespace
} // namespace zt::test
