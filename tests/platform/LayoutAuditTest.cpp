#include "platform/headless/LayoutAudit.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

GameObject& Box(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
            Vec2 box) {
    auto& t = Box(parent, name, pos, box).AddComponent<Text>(text, size);
    t.SetRaycastTarget(false);
    return t;
}

GameObject& Target(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = Box(parent, name, pos, size);
    o.AddComponent<Image>();
    o.AddComponent<Button>();
    return o;
}

class LayoutAuditTest : public ::testing::Test {
protected:
    LayoutAuditTest() : canvas(t.world().CreateObject("Canvas")) { canvas.rect().StretchToParent(); }

    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const LayoutFinding& f : AuditLayout(t.world())) {
            paths.push_back(f.path);
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TestWorld t;
    GameObject& canvas;
};

TEST_F(LayoutAuditTest, TextUnderTheFloorIsFoundAsDrawnAfterShrinkingAndScaling) {
    Label(canvas, "Readable", "読める", 31, {0, 800}, {600, 60});
    Label(canvas, "Small", "小さい", 30, {0, 700}, {600, 60});
    // Asked for at 40, but shrunk to fit its box below the floor.
    Label(canvas, "Shrunk", "とても長いラベルの文字列", 40, {0, 600}, {200, 60}).SetBestFit(10);
    // Asked for at 40, but drawn at half that inside a scaled card.
    GameObject& card = Box(canvas, "Card", {0, 400}, {300, 300});
    card.rect().scale = {0.5f, 0.5f};
    Label(card, "Level", "Lv 1", 40, {0, 0}, {300, 60});
    // Running text must be larger than a one-line label.
    Label(canvas, "Body", "一行目の文章です\n二行目の文章です", 36, {0, 0}, {900, 200});
    Label(canvas, "Name", "みずでっ\nぽう", 34, {0, -100}, {900, 120}); // a name broken in two is no sentence
    Label(canvas, "OneLine", "一行の文章", 36, {0, -200}, {900, 60});
    // What is not seen does not count: hidden, fully transparent, blank, off the screen.
    Label(canvas, "Hidden", "隠れている", 10, {0, -300}, {600, 60}).gameObject().SetActive(false);
    Label(canvas, "Clear", "透明", 10, {0, -400}, {600, 60}).gameObject().SetOpacity(0.0f);
    Label(canvas, "Blank", " ", 10, {0, -500}, {600, 60});
    Label(canvas, "Away", "画面の外", 10, {2000, 0}, {600, 60});
    EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas/Body", "Canvas/Card/Level", "Canvas/Shrunk",
                                                 "Canvas/Small"}));
    t.world().EnsureLayout();
    EXPECT_FLOAT_EQ(DrawnTextSize(*t.world().FindByPath("Canvas/Card/Level")), 20.0f);
}

TEST_F(LayoutAuditTest, TargetsMustBeThumbSizedAndAThumbsGapApart) {
    Target(canvas, "Big", {0, 700}, {400, 122});
    Target(canvas, "Short", {0, 400}, {400, 100});
    // Drawn small, hit large: the picture inside a target of full size passes.
    Target(canvas, "Inset", {-300, 0}, {122, 122}).GetComponent<Image>()->SetInset({20, 20});
    // Two targets 10 apart are one finding; 22 apart are none.
    Target(canvas, "Left", {-200, -400}, {150, 150});
    Target(canvas, "Right", {-40, -400}, {150, 150});
    Target(canvas, "FarRight", {132, -400}, {150, 150});
    std::vector<LayoutFinding> findings = AuditLayout(t.world());
    std::vector<std::string> lines;
    for (const LayoutFinding& f : findings) {
        lines.push_back(f.path + ": " + f.problem);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Canvas/Short: target 400 x 100, under 122 x 122",
                                               "Canvas/Left: target 10 px from Canvas/Right, under 22"}));
}

TEST_F(LayoutAuditTest, OnlyTargetsAPressCanReachAreMeasured) {
    Target(canvas, "Covered", {0, 0}, {60, 60});
    // A dimmed popup over the screen takes the presses: what lies under it is out of reach.
    GameObject& shade = canvas.CreateChild("Shade");
    shade.rect().StretchToParent();
    shade.AddComponent<Image>();
    Target(shade, "Close", {0, -300}, {420, 130});
    Target(canvas, "Hidden", {0, 300}, {60, 60}).SetActive(false);
    EXPECT_TRUE(Paths().empty());
    // Large cards side by side need no gap between them.
    shade.SetActive(false);
    t.world().Destroy(*t.world().FindByPath("Canvas/Covered"));
    t.world().Tick(0.0f);
    Target(canvas, "Card0", {-100, 0}, {190, 266});
    Target(canvas, "Card1", {95, 0}, {190, 266});
    EXPECT_TRUE(Paths().empty());
}

TEST(LayoutAudit, RectGapIsTheSpaceBetweenTwoRectangles) {
    struct Case {
        Rect a, b;
        float gap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {30, 0, 10, 10}, 20},  // side by side
        {{0, 0, 10, 10}, {0, -25, 10, 10}, 15}, // one above the other
        {{0, 0, 10, 10}, {5, 5, 10, 10}, 0},    // overlapping
        {{0, 0, 10, 10}, {10, 0, 10, 10}, 0},   // touching
        {{0, 0, 10, 10}, {40, 30, 10, 10}, 30}, // apart both ways: the larger
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(RectGap(c.a, c.b), c.gap);
        EXPECT_FLOAT_EQ(RectGap(c.b, c.a), c.gap);
    }
}

} // namespace
} // namespace zt::test
