/*
 * Checks the store of shaped texts that a World keeps, so that labels with equal input share one
 * result. Text::Shape looks there before it measures; the tests see this by counting calls to the
 * world's measure function or by reading the size of textShapes(). They cover a hit, a miss for
 * each changed input, the clearing on a new measure, and the upper limit.
 */
#include "platform/TextShapes.h"

#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace zt::test {
namespace {

// With best fit on, Shape may settle on a font size other than the 40 given here, so the shaped
// size is part of what the tests compare.
Text& Label(World& w, const std::string& name, const std::string& text) {
    Text& label = w.CreateObject(name).AddComponent<Text>(text, 40.0f);
    label.SetBestFit(10.0f);
    return label;
}

// A second label with the same text in the same box takes the kept lines, which are what shaping gives.
TEST(TextShapes, ALabelLikeAnotherTakesItsLinesWithoutMeasuring) {
    TestWorld t;
    World& w = t.world();
    int measured = 0;
    // The measure is set before anything is shaped, because setting one empties the store.
    w.SetTextMeasure([&measured](std::string_view text, float size) {
        ++measured;
        return ApproximateTextWidth(text, size);
    });
    // Taken as a copy, so the comparison below does not depend on what later shaping does to the
    // label or the store.
    const Text::Shaped first = Label(w, "A", "火の玉を放つ大魔法").Shape(120, 60);
    // Proves that the counter is really wired in; otherwise the zero expected below would mean
    // nothing.
    ASSERT_GT(measured, 0);
    ASSERT_GT(first.lines.size(), 1u);
    measured = 0;
    const Text::Shaped& second = Label(w, "B", "火の玉を放つ大魔法").Shape(120, 60);
    EXPECT_EQ(measured, 0);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.widths, first.widths);
    EXPECT_EQ(second.fontSize, first.fontSize);
    EXPECT_EQ(second.lineHeight, first.lineHeight);
}

// The width belongs to the Shape call and not to the label, so the last case changes nothing on
// the label and passes 200 instead of 120.
struct ChangeCase {
    const char* what;
    void (*change)(Text&);
    float width;
};

// Everything the lines depend on keeps them apart: each change below shapes the label anew.
TEST(TextShapes, AnythingTheLinesDependOnShapesAnew) {
    const ChangeCase cases[] = {
        {"text", [](Text& l) { l.SetText("水の刃"); }, 120},
        {"font size", [](Text& l) { l.SetFontSize(30); }, 120},
        {"wrap", [](Text& l) { l.SetWrap(false); }, 120},
        {"width", [](Text&) {}, 200},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world, so a shape kept by an earlier case cannot answer for it.
        TestWorld t;
        World& w = t.world();
        int measured = 0;
        w.SetTextMeasure([&measured](std::string_view text, float size) {
            ++measured;
            return ApproximateTextWidth(text, size);
        });
        Label(w, "A", "火の玉を放つ大魔法").Shape(120, 60);
        Text& other = Label(w, "B", "火の玉を放つ大魔法");
        c.change(other);
        // Reset after the change, so that only what the Shape call below measures is counted.
        measured = 0;
        other.Shape(c.width, 60);
        EXPECT_GT(measured, 0);
    }
}

// A new measure (the window's fonts replacing the estimate) makes every kept shape wrong.
TEST(TextShapes, ANewMeasureForgetsEveryKeptText) {
    TestWorld t;
    World& w = t.world();
    const Text::Shaped narrow = Label(w, "A", "火の玉を放つ大魔法").Shape(120, 60);
    ASSERT_EQ(w.textShapes().size(), 1u);
    w.SetTextMeasure([](std::string_view text, float size) { return 2 * ApproximateTextWidth(text, size); });
    // The store is emptied by SetTextMeasure itself, before any label is shaped again.
    EXPECT_EQ(w.textShapes().size(), 0u);
    const Text::Shaped& wide = Label(w, "B", "火の玉を放つ大魔法").Shape(120, 60);
    // With every width doubled, the same text has to take a smaller size to fit the same box.
    EXPECT_LT(wide.fontSize, narrow.fontSize);
}

TEST(TextShapes, KeepsABoundedNumberOfTexts) {
    TestWorld t;
    World& w = t.world();
    Text& label = Label(w, "A", "");
    // Every number is a new text and so a new entry. The loop goes ten past the limit and checks
    // after each Shape, so going over it even briefly would fail.
    for (std::size_t i = 0; i < TextShapes::kMaxTexts + 10; ++i) {
        label.SetText(std::to_string(i));
        label.Shape(120, 60);
        ASSERT_LE(w.textShapes().size(), TextShapes::kMaxTexts);
    }
}

} // namespace
} // namespace zt::test
