#include "ui/RatingRows.h"

#include "platform/headless/LayoutAudit.h"
#include "ui/BuilderFixture.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::test {
namespace {

// The fields every rating panel names alike.
struct RatingPanel {
    Ref<Text> clearTurnText, totalDamageText, turnDamageText, maxChainText, maxComboText;
    Ref<Image> clearTurnScoreImage, totalDamageScoreImage, turnDamageScoreImage, maxChainScoreImage,
        maxComboScoreImage;
};

const ui::RatingRowsLook kLook{36, {-250, 380}, {120, 300}, {340, 70}, "Rating/1", 84};

class RatingRowsTest : public BuilderTest {
protected:
    GameObject& box = ui::Node(canvas, "Box", {0, 0}, {900, 700});
};

// The bots and the screens find the lines by these names, in this order.
TEST_F(RatingRowsTest, FiveLinesOfCaptionFigureAndMarkNamedAfterTheirCaptions) {
    RatingPanel panel;
    const float next = ui::RatingRows(box, panel, 280, kLook);
    std::vector<std::string> names;
    for (const auto& child : box.children()) {
        names.push_back(child->name());
    }
    const std::vector<std::string> expected = {
        "ターン数Caption",           "ターン数",           "ターン数Mark",
        "総ダメージCaption",         "総ダメージ",         "総ダメージMark",
        "最大ターンダメージCaption", "最大ターンダメージ", "最大ターンダメージMark",
        "最大チェインCaption",       "最大チェイン",       "最大チェインMark",
        "最大コンボCaption",         "最大コンボ",         "最大コンボMark"};
    EXPECT_EQ(names, expected);
    EXPECT_FLOAT_EQ(next, 280 - 5 * 84.0f);

    // Each panel field is the figure or the mark of its own line.
    const std::vector<std::pair<Text*, Image*>> linked = {
        {panel.clearTurnText.Get(), panel.clearTurnScoreImage.Get()},
        {panel.totalDamageText.Get(), panel.totalDamageScoreImage.Get()},
        {panel.turnDamageText.Get(), panel.turnDamageScoreImage.Get()},
        {panel.maxChainText.Get(), panel.maxChainScoreImage.Get()},
        {panel.maxComboText.Get(), panel.maxComboScoreImage.Get()}};
    for (std::size_t i = 0; i < linked.size(); ++i) {
        const auto& [figure, mark] = linked[i];
        ASSERT_NE(figure, nullptr) << i;
        ASSERT_NE(mark, nullptr) << i;
        EXPECT_EQ(&figure->gameObject(), box.child(3 * i + 1));
        EXPECT_EQ(&mark->gameObject(), box.child(3 * i + 2));
        EXPECT_EQ(figure->text(), "0");
        EXPECT_EQ(mark->picture(), "Rating/1");
        EXPECT_FALSE(mark->raycastTarget()); // a tap on the panel goes to its buttons
    }
}

// Laid out, the lines stand a step apart, and in each the caption, the figure and the mark sit side by side
// without touching: what the look says is what the screen shows.
TEST_F(RatingRowsTest, LinesAreAStepApartAndTheirPiecesSideBySide) {
    const ui::RatingRowsBuilt built = ui::BuildRatingRows(box, 280, kLook);
    world.EnsureLayout();
    const Rect origin = box.CanvasBounds();
    const float centreY = origin.y + origin.h * 0.5f;
    for (std::size_t i = 0; i < ui::kRatingRowCount; ++i) {
        const Rect caption = box.child(3 * i)->CanvasBounds();
        const Rect figure = built.rows[i].value->gameObject().CanvasBounds();
        const Rect mark = built.rows[i].mark->gameObject().CanvasBounds();
        const float y = 280 - 84.0f * float(i);
        for (const Rect& r : {caption, figure, mark}) {
            EXPECT_FLOAT_EQ(r.Center().y, centreY + y) << i;
        }
        EXPECT_LE(caption.Right(), figure.x) << i;
        EXPECT_LE(figure.Right(), mark.x) << i;
        EXPECT_FLOAT_EQ(mark.w, 70);
        EXPECT_FLOAT_EQ(mark.h, 70);
    }
    EXPECT_TRUE(AuditLayout(world).empty()); // every figure readable
}

} // namespace
} // namespace zt::test
