#include "ui/DeckRow.h"

#include "platform/Text.h"
#include "ui/BuilderFixture.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The panel's pieces under the names the screens and the bots look for, and the area the cards go in where
// the screen asked for it, inside the panel.
using DeckRowTest = BuilderTest;

TEST_F(DeckRowTest, TitleAndHintOnTheTopLineAndTheCardsAreaUnderThem) {
    GameObject& area =
        ui::DeckRow(canvas, {0, 660}, {1040, 270}, {"出撃デッキ", {-340, 105}, {320, 50}},
                    {"デッキの入れ替えは「デッキ」から", {150, 105}, {700, 50}}, {0, -22}, {1020, 180});
    ASSERT_EQ(world.FindByPath("Canvas/DeckPanel/DeckArea"), &area);
    UiDriver& ui = t.driver();
    EXPECT_EQ(ui.TextOf("Canvas/DeckPanel/Title"), "出撃デッキ");
    EXPECT_EQ(ui.TextOf("Canvas/DeckPanel/Hint"), "デッキの入れ替えは「デッキ」から");
    EXPECT_EQ(area.childCount(), 0u); // the screen gives it its row or grid, and the cards

    world.EnsureLayout();
    const Rect panel = world.FindByPath("Canvas/DeckPanel")->CanvasBounds();
    const Rect title = world.FindByPath("Canvas/DeckPanel/Title")->CanvasBounds();
    const Rect hint = world.FindByPath("Canvas/DeckPanel/Hint")->CanvasBounds();
    const Rect cards = area.CanvasBounds();
    EXPECT_EQ(cards, (Rect{panel.Center().x - 510, panel.Center().y - 22 - 90, 1020, 180}));
    EXPECT_FLOAT_EQ(title.Center().y, hint.Center().y);
    // The title reads from the panel's left, the hint ends at its right, however long each is.
    EXPECT_EQ(world.FindByPath("Canvas/DeckPanel/Title")->GetComponent<Text>()->alignment(),
              TextAnchor::MiddleLeft);
    EXPECT_EQ(world.FindByPath("Canvas/DeckPanel/Hint")->GetComponent<Text>()->alignment(),
              TextAnchor::MiddleRight);
    for (const Rect& r : {title, hint, cards}) {
        EXPECT_EQ(r.Intersect(panel), r); // inside the panel
    }
    EXPECT_LE(cards.Top(), title.y);
}

} // namespace
} // namespace zt::test
