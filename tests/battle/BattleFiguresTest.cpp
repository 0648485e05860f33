#include "platform/Text.h"
#include "support/BattleFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace zt::test {
namespace {

// The rectangle a centred label's glyphs take, as drawn.
Rect GlyphsOf(const GameObject& label) {
    const Text& text = *label.GetComponent<Text>();
    const Text::Shaped& shaped = text.Shape(label.layout().size.x, label.layout().size.y);
    float width = 0.0f;
    for (const float w : shaped.widths) {
        width = std::max(width, w);
    }
    const float height = shaped.lineHeight * float(shaped.lines.size());
    const Vec2 c = label.CanvasBounds().Center();
    return {c.x - width * 0.5f, c.y - height * 0.5f, width, height};
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.w > 0.0f && i.h > 0.0f;
}

// Every shown object in drawing order: later ones are drawn over earlier ones.
std::map<const GameObject*, int> DrawOrder(World& world) {
    std::map<const GameObject*, int> order;
    const std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        order[&o] = int(order.size());
        for (const auto& c : o.children()) {
            visit(*c);
        }
    };
    for (const GameObject* root : world.Roots()) {
        visit(*root);
    }
    return order;
}

// An overkill leaves the enemy below 0 HP and a lethal hit the player: both figures stop at 0.
TEST(BattleFigures, HpFiguresStopAtZero) {
    BattleFixture b;
    b.f.profile().deckID = {0}; // たいあたり: a plain hit
    b.Open();
    b.MissGuess();
    b.WaitPlay();
    BattleMonster& enemy = b.enemy();
    enemy.HP(1);
    b.driver().Drag(*b.Hand().front(), b.driver().Require("Canvas/FieldCardArea"));
    b.driver().WaitUntil([&] { return enemy.hp <= 0; }, 5);
    ASSERT_LT(enemy.hp, 0);
    EXPECT_EQ(enemy.hpText->text(), "0 / " + std::to_string(enemy.maxHP));

    BattleFixture c;
    BattleManager& cm = c.Open();
    c.MissGuess();
    c.WaitPlay();
    cm.PlayerHP(3);
    c.enemy().Attack(400);
    c.enemy().actionTurn = 1;
    cm.TurnEnd();
    c.driver().WaitUntil([&] { return cm.playerHP <= 0; }, 5);
    ASSERT_LT(cm.playerHP, 0);
    EXPECT_EQ(cm.playerHpText->text(), "0 / " + std::to_string(cm.playerMaxHP));
}

// While the enemy's slash and damage number show, the enemy's stat boxes stay clear of the number, the
// number clear of the player's HP figure and guard, and both of those are drawn over the slash: every figure
// on the screen reads, for a small hit and for a deep floor's.
TEST(BattleFigures, TheEnemysAttackLeavesEveryFigureReadable) {
    for (const int attack : {5, 4321, 2000000}) {
        SCOPED_TRACE(attack);
        BattleFixture b;
        BattleManager& bm = b.Open();
        b.MissGuess();
        b.WaitPlay();
        b.enemy().Attack(attack);
        b.enemy().actionTurn = 1;
        bm.TurnEnd();
        const std::string damage = std::to_string(attack);
        b.driver().WaitUntil(
            [&] {
                const GameObject* number = b.world().FindByPath("EnemyAttack/Damage");
                return number != nullptr && number->GetComponent<Text>()->text() == damage;
            },
            5);
        const GameObject* figure = &bm.playerHpText->gameObject();
        const GameObject* guard = &bm.playerGuardText->gameObject();
        int frames = 0;
        for (GameObject* effect = b.world().FindByPath("EnemyAttack");
             effect != nullptr && !effect->destroyed(); effect = b.world().FindByPath("EnemyAttack")) {
            b.world().EnsureLayout();
            const GameObject& number = *effect->Find("Damage");
            const GameObject& slash = *effect->Find("Slash");
            const Rect shown = GlyphsOf(number);
            for (const char* box : {"Attack", "Guard", "Heal", "Turn"}) {
                const Rect stat =
                    b.driver().Require(std::string("Canvas/EnemyView/BattleMonster/") + box).CanvasBounds();
                EXPECT_FALSE(Overlap(shown, stat)) << box;
            }
            EXPECT_FALSE(Overlap(shown, GlyphsOf(*figure)));
            EXPECT_FALSE(Overlap(shown, GlyphsOf(*guard)));
            const auto order = DrawOrder(b.world());
            for (const GameObject* text : {figure, guard}) {
                EXPECT_GT(order.at(text), order.at(&slash)) << text->name();
                EXPECT_GT(order.at(text), order.at(&number)) << text->name();
            }
            frames += 1;
            b.driver().Wait(1.0 / 30);
        }
        EXPECT_GT(frames, 5);
    }
}

} // namespace
} // namespace zt::test
