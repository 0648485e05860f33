#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {
namespace {

GameObject& Box(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect().sizeDelta = size;
    return o;
}

TEST(Layout, AnchorsPivotAndStretchPlaceRectangles) {
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& topBar = Box(canvas, "Top", {0, 200});
    topBar.rect().anchorMin = {0, 1};
    topBar.rect().anchorMax = {1, 1};
    topBar.rect().pivot = {0.5f, 1};
    GameObject& corner = Box(topBar, "Corner", {100, 50});
    corner.rect().anchorMin = corner.rect().anchorMax = {1, 0};
    corner.rect().pivot = {1, 0};
    corner.rect().anchoredPosition = {-10, 10};
    w.EnsureLayout();
    EXPECT_EQ(topBar.CanvasBounds(), (Rect{0, 1720, 1080, 200}));
    EXPECT_EQ(corner.CanvasBounds(), (Rect{970, 1730, 100, 50}));
}

TEST(Layout, RowWithNegativeSpacingOverlapsAndFollowsPreferredSizes) {
    TestWorld t;
    World& w = t.world();
    GameObject& row = w.CreateObject("Row");
    row.rect().sizeDelta = {1000, 300};
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(-80);
    for (int i = 0; i < 3; ++i) {
        Box(row, std::string(1, char('a' + i)), {200, 280});
    }
    // A placeholder with a preferred size takes a card's place.
    GameObject& placeholder = row.CreateChild("Placeholder");
    placeholder.SetSiblingIndex(1);
    auto& le = placeholder.AddComponent<LayoutElement>();
    le.SetPreferredWidth(200);
    le.SetPreferredHeight(280);
    GameObject& hidden = Box(row, "hidden", {200, 280});
    hidden.SetActive(false);
    w.EnsureLayout();
    const float left = -500; // the row's rectangle spans -500..500 around its centre at x 540 on the canvas
    const float xs[] = {0, 120, 240, 360};
    for (std::size_t i = 0; i < 4; ++i) {
        const Rect b = row.child(i)->CanvasBounds();
        EXPECT_FLOAT_EQ(b.x, 540 + left + xs[i]) << i;
        EXPECT_FLOAT_EQ(b.w, 200) << i;
        EXPECT_FLOAT_EQ(b.Top(), 960 + 150) << i; // upper aligned
    }
    EXPECT_EQ(group.PreferredSize(row).x, 4 * 200 - 3 * 80);
    group.SetEnabled(false); // a disabled group leaves the children where they are
    row.child(0)->rect().anchoredPosition = {999, 0};
    w.EnsureLayout();
    EXPECT_FLOAT_EQ(row.child(0)->rect().anchoredPosition.x, 999);
}

// A row longer than a screen's usual places every child the same way, hidden and ignored ones left out.
TEST(Layout, LongColumnPlacesEveryChildInOrder) {
    TestWorld t;
    World& w = t.world();
    GameObject& column = w.CreateObject("Column");
    column.rect().sizeDelta = {100, 1800};
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(2);
    std::vector<GameObject*> placed;
    for (int i = 0; i < 45; ++i) {
        GameObject& item = Box(column, "item" + std::to_string(i), {80, float(10 + i % 3)});
        if (i % 10 == 5) {
            item.SetActive(false);
        } else if (i % 10 == 7) {
            item.AddComponent<LayoutElement>().SetIgnoreLayout(true);
        } else {
            placed.push_back(&item);
        }
    }
    w.EnsureLayout();
    float top = 960 + 900; // the column's upper edge on the canvas
    for (const GameObject* item : placed) {
        const Rect b = item->CanvasBounds();
        EXPECT_FLOAT_EQ(b.Top(), top) << item->name();
        top -= b.h + 2;
    }
    EXPECT_FLOAT_EQ(group.PreferredSize(column).y, 960 + 900 - top - 2);
}

TEST(Layout, GridFillsRowsFromUpperLeft) {
    TestWorld t;
    World& w = t.world();
    GameObject& grid = w.CreateObject("Grid");
    grid.rect().sizeDelta = {640, 1000};
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.SetCellSize({200, 300});
    g.SetSpacing({20, 10});
    g.SetColumns(3);
    for (int i = 0; i < 5; ++i) {
        Box(grid, std::string(1, char('a' + i)), {1, 1});
    }
    w.EnsureLayout();
    const Rect origin = grid.CanvasBounds();
    const Rect e4 = grid.child(4)->CanvasBounds();
    EXPECT_FLOAT_EQ(e4.x, origin.x + 220);
    EXPECT_FLOAT_EQ(e4.Top(), origin.Top() - 310);
    EXPECT_EQ(g.PreferredSize(grid).y, 610);
}

// Between passes only what was marked is laid out again: a row follows its changed children, a moved object
// is hit where it went (the subtree boxes above it follow), and a field that is no rectangle counts at once
// (its setter marks).
TEST(Layout, MarkedSubtreesAreLaidOutAgainWithTheRowsAroundThem) {
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& row = Box(canvas, "Row", {1000, 300});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    GameObject& a = Box(row, "a", {100, 100});
    GameObject& b = Box(row, "b", {100, 100});
    GameObject& c = Box(row, "c", {100, 100});
    GameObject& panel = Box(canvas, "Panel", {10, 10});
    GameObject& button = Box(panel, "Button", {50, 50});
    button.AddComponent<Image>();
    w.EnsureLayout();
    const float rowLeft = std::as_const(a).CanvasBounds().x;
    const auto leftOf = [](const GameObject& o) { return o.CanvasBounds().x; };

    a.rect().sizeDelta = {150, 100};
    w.EnsureLayout();
    EXPECT_FLOAT_EQ(leftOf(b), rowLeft + 150);

    b.SetActive(false);
    w.EnsureLayout();
    EXPECT_FLOAT_EQ(leftOf(c), rowLeft + 150);

    group.SetSpacing(20);
    w.EnsureLayout();
    EXPECT_FLOAT_EQ(leftOf(c), rowLeft + 170);

    c.SetParent(&panel);
    a.rect().sizeDelta = {100, 100};
    w.EnsureLayout();
    EXPECT_FLOAT_EQ(leftOf(a), rowLeft);
    EXPECT_FLOAT_EQ(group.PreferredSize(row).x, 100); // c left the row
    EXPECT_EQ(w.events().HitTest({540, 960}), &button);
    button.rect().anchoredPosition = {300, -400};
    EXPECT_EQ(w.events().HitTest({840, 560}), &button);
    EXPECT_EQ(w.events().HitTest({540, 960}), nullptr);
}

// The kept layout rests on two rules: every change of a layout input marks, and no read does. A mark that
// went missing leaves a stale rectangle on screen; a read that marked would lay the screen out again on every
// frame that looks at it.
TEST(Layout, ReadsMarkNothingAndEverySetterOfALayoutInputMarks) {
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = w.CreateObject("Canvas");
    GameObject& rowObject = Box(canvas, "Row", {600, 100});
    auto& row = rowObject.AddComponent<HorizontalLayoutGroup>();
    auto& fit = rowObject.AddComponent<ContentSizeFitter>();
    GameObject& cell = Box(rowObject, "Cell", {50, 50});
    auto& element = cell.AddComponent<LayoutElement>();
    GameObject& gridObject = Box(canvas, "Grid", {400, 400});
    auto& grid = gridObject.AddComponent<GridLayoutGroup>();
    Box(gridObject, "Tile", {10, 10});
    w.EnsureLayout();
    const std::uint64_t epoch = w.hitEpoch();
    const GameObject& seen = cell;
    static_cast<void>(std::as_const(cell).rect());
    static_cast<void>(cell.layout());
    static_cast<void>(cell.LocalRect());
    static_cast<void>(cell.CanvasBounds());
    static_cast<void>(cell.ContainsCanvasPoint({540, 960}));
    static_cast<void>(seen.toCanvas());
    static_cast<void>(row.spacing() + row.padding().left + grid.spacing().x + element.preferredWidth());
    static_cast<void>(w.events().HitTest({540, 960}));
    EXPECT_FALSE(w.layoutDirty());
    EXPECT_EQ(w.hitEpoch(), epoch);

    const std::vector<std::pair<std::string, std::function<void()>>> setters = {
        {"row spacing", [&] { row.SetSpacing(7); }},
        {"row padding",
         [&] {
             row.SetPadding({1, 2, 3, 4});
         }},
        {"row alignment", [&] { row.SetChildAlignment(TextAnchor::LowerRight); }},
        {"row stretch", [&] { row.SetExpandCrossAxis(true); }},
        {"fitter across", [&] { fit.SetHorizontal(true); }},
        {"fitter down", [&] { fit.SetVertical(true); }},
        {"preferred width", [&] { element.SetPreferredWidth(80); }},
        {"preferred height", [&] { element.SetPreferredHeight(90); }},
        {"left out of the row", [&] { element.SetIgnoreLayout(true); }},
        {"grid cells",
         [&] {
             grid.SetCellSize({60, 60});
         }},
        {"grid spacing",
         [&] {
             grid.SetSpacing({4, 4});
         }},
        {"grid columns", [&] { grid.SetColumns(2); }},
        {"row switched off", [&] { row.SetEnabled(false); }},
    };
    for (const auto& [name, set] : setters) {
        w.EnsureLayout();
        ASSERT_FALSE(w.layoutDirty()) << name;
        set();
        EXPECT_TRUE(w.layoutDirty()) << name;
    }
}

// Canvas transforms come from the parent's on demand; what is not laid out (hidden, or moved to another
// parent since the last pass) stays where the last pass put it, and follows once it is laid out again.
TEST(Layout, CanvasPlacesFollowParentsAndWaitWhileHiddenOrMoved) {
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& card = Box(canvas, "Card", {200, 300});
    GameObject& label = Box(card, "Label", {50, 50});
    GameObject& badge = Box(card, "Badge", {20, 20});
    GameObject& other = Box(canvas, "Other", {100, 100});
    other.rect().anchoredPosition = {-300, 0};
    const auto centre = [](const GameObject& o) { return o.CanvasBounds().Center(); };
    EXPECT_EQ(centre(label), (Vec2{0, 0})); // nothing laid out yet
    w.EnsureLayout();
    EXPECT_EQ(centre(label), (Vec2{540, 960}));

    card.rect().anchoredPosition = {100, 50};
    EXPECT_EQ(centre(label), (Vec2{540, 960})); // as of the last pass
    w.EnsureLayout();
    EXPECT_EQ(centre(label), (Vec2{640, 1010}));
    EXPECT_EQ(centre(badge), (Vec2{640, 1010}));

    badge.SetActive(false);
    card.rect().anchoredPosition = {0, 0};
    w.EnsureLayout();
    EXPECT_EQ(centre(label), (Vec2{540, 960}));
    EXPECT_EQ(centre(badge), (Vec2{640, 1010})); // hidden: not laid out
    badge.SetActive(true);
    w.EnsureLayout();
    EXPECT_EQ(centre(badge), (Vec2{540, 960}));

    label.SetParent(&other); // keeps its canvas place, now relative to the new parent
    EXPECT_EQ(centre(label), (Vec2{540, 960}));
    other.rect().anchoredPosition = {-200, 0};
    EXPECT_EQ(centre(label), (Vec2{540, 960}));
    w.EnsureLayout();
    EXPECT_EQ(centre(label), (Vec2{640, 960}));
}

} // namespace
} // namespace zt::test
