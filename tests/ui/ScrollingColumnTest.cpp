#include "ui/ScrollingColumn.h"

#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "ui/BuilderFixture.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Rows stack from the top a thumb's gap apart, the column grows with them, and the view scrolls over exactly
// what does not fit.
using ScrollingColumnTest = BuilderTest;

TEST_F(ScrollingColumnTest, RowsStackFromTheTopAndTheViewScrollsOverWhatDoesNotFit) {
    GameObject& content =
        ui::ScrollingColumn(canvas, "List", {0, -74}, {1040, 1162}, "RunList", {20, 20, 12, 12});
    ASSERT_EQ(world.FindByPath("Canvas/List/RunList"), &content);
    GameObject& view = *content.parent();
    EXPECT_NE(view.GetComponent<Mask>(), nullptr);
    EXPECT_TRUE(view.GetComponent<Image>()->raycastTarget()); // drags between the rows reach the view
    auto* scroll = view.GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content(), &content);

    constexpr int kRows = 8;
    constexpr float kRowHeight = 180;
    for (int i = 0; i < kRows; ++i) {
        ui::Node(content, "Row" + std::to_string(i), {0, 0}, {1000, kRowHeight});
    }
    world.EnsureLayout();
    const float height = 12 + 12 + kRows * kRowHeight + (kRows - 1) * ui::kMinTargetGap;
    EXPECT_FLOAT_EQ(content.layout().size.y, height);
    EXPECT_FLOAT_EQ(content.layout().size.x, 1040);
    const Rect viewBounds = view.CanvasBounds();
    for (int i = 0; i < kRows; ++i) {
        const Rect row = content.child(std::size_t(i))->CanvasBounds();
        EXPECT_FLOAT_EQ(row.Top(), viewBounds.Top() - 12 - float(i) * (kRowHeight + ui::kMinTargetGap)) << i;
        EXPECT_FLOAT_EQ(row.Center().x, viewBounds.Center().x) << i; // centred across the column
    }

    scroll->SetNormalizedPosition(1);
    world.EnsureLayout();
    const Rect last = content.child(kRows - 1)->CanvasBounds();
    EXPECT_FLOAT_EQ(last.y, viewBounds.y + 12); // the end of the list at the bottom of the view
}

} // namespace
} // namespace zt::test
