#include "battle/CardAreaSpaceAdjustment.h"
#include "support/BattleFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

std::vector<GameObject*> CardsOf(GameObject& row) {
    std::vector<GameObject*> cards;
    for (const auto& c : row.children()) {
        if (!c->destroyed()) {
            cards.push_back(c.get());
        }
    }
    return cards;
}

// Every card of the row lies inside `view` as drawn; where the row fits at `spacing`, the cards stand exactly
// that far apart.
void ExpectRowInside(GameObject& row, const GameObject& view, float spacing) {
    row.world().EnsureLayout();
    const Rect seen = view.CanvasBounds();
    const std::vector<GameObject*> cards = CardsOf(row);
    constexpr float kRounding = 0.01f;
    float widths = 0.0f;
    for (const GameObject* card : cards) {
        const Rect r = card->CanvasBounds();
        EXPECT_GE(r.x, seen.x - kRounding) << cards.size() << " cards";
        EXPECT_LE(r.Right(), seen.Right() + kRounding) << cards.size() << " cards";
        widths += r.w;
    }
    const Padding& pad = row.GetComponent<HorizontalLayoutGroup>()->padding();
    const float padding = pad.left + pad.right;
    const bool fits = widths + spacing * float(cards.size() - 1) <= seen.w - padding + kRounding;
    if (fits && cards.size() > 1) {
        EXPECT_NEAR(cards[1]->CanvasBounds().x - cards[0]->CanvasBounds().Right(), spacing, kRounding)
            << cards.size() << " cards";
    }
}

// A hand of 1 to 14 cards, made by the battle's own card factory and sorted into the hand as a draw phase
// ends: the spacing of 5 stands while five cards fit the hand's row, and every larger hand is drawn
// whole inside the row, no card cut at its right edge.
TEST(CardRow, EveryHandFitsItsRow) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    GameObject& hand = *bm.handArea;
    const GameObject& view = *hand.parent(); // "HandArea", the window the hand scrolls in
    ASSERT_TRUE(CardsOf(hand).empty());
    std::size_t next = 0;
    for (std::size_t n = 1; n <= 14; ++n) {
        while (CardsOf(hand).size() < n) {
            bm.MakeCardObject(bm.battleDeck[next++ % bm.battleDeck.size()], hand);
        }
        bm.HandSort(hand);
        const float byCount = n <= 5 ? 5.0f : (n == 6 ? -16.0f : -30.0f);
        ExpectRowInside(hand, view, byCount);
    }
}

// The draw row of a long chain keeps its cards on the draw panel too.
TEST(CardRow, EveryChainFitsTheDrawRow) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    GameObject& row = *bm.cardArea;
    std::size_t next = 0;
    for (std::size_t n = CardsOf(row).size() + 1; n <= 30; ++n) {
        bm.MakeCardObject(bm.battleDeck[next++ % bm.battleDeck.size()], row);
        bm.cardAreaAdjuster->SpaceAjustment();
        ExpectRowInside(row, row, n < 19 ? -80.0f : (n <= 27 ? -90.0f : -95.0f));
    }
}

} // namespace
} // namespace zt::test
