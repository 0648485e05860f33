/*
 * Checks how a window's size and safe insets become a layout in which a 1080-wide column always
 * fits. Windows narrower than 9:16 keep the width and grow in height up to 2520; wider ones keep
 * the height of 1920 and gain room on both sides of the column. A window without a usable size
 * falls back to 1080 x 1920 with no insets.
 */
#include "platform/ScreenShape.h"

#include <gtest/gtest.h>
#include <limits>

namespace zt::test {
namespace {

struct ShapeCase {
    const char* what;
    float width, height, safeTop, safeBottom;
    // From here on come the expected results, in layout units rather than the window's.
    Vec2 size;
    float columnX;
    float safeTopOut, safeBottomOut;
    bool landscape;
};

TEST(ScreenShape, TheLayoutStays1080WideAndTakesTheWindowsShape) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 390 x 844 phone scales by 1080 / 390, about 2.77, so its height becomes 2337 and its
    // insets of 47 and 34 become 130 and 94. An inset is capped at a quarter of the height, here
    // 584, and a negative or NaN one counts as zero.
    const ShapeCase cases[] = {
        {"9:16", 540, 960, 0, 0, {1080, 1920}, 0, 0, 0, false},
        {"16:9 portrait at another size", 1080, 1920, 0, 0, {1080, 1920}, 0, 0, 0, false},
        {"390 x 844 phone with notch and home bar", 390, 844, 47, 34, {1080, 2337}, 0, 130, 94, false},
        {"430 x 932 phone", 430, 932, 0, 0, {1080, 2341}, 0, 0, 0, false},
        {"19.5:9", 1080, 2340, 0, 0, {1080, 2340}, 0, 0, 0, false},
        {"21:9 portrait", 1080, 2520, 0, 0, {1080, 2520}, 0, 0, 0, false},
        // Taller than 21:9: the tallest layout, and bars above and below.
        {"taller than 21:9", 300, 1000, 0, 0, {1080, 2520}, 0, 0, 0, false},
        {"3:4 tablet upright", 768, 1024, 0, 0, {1440, 1920}, 180, 0, 0, false},
        {"square", 800, 800, 0, 0, {1920, 1920}, 420, 0, 0, false},
        {"844 x 390 phone on its side", 844, 390, 0, 0, {4155, 1920}, 1537, 0, 0, true},
        {"16:9 desktop window", 1920, 1080, 0, 0, {3413, 1920}, 1166, 0, 0, true},
        {"no area", 0, 0, 10, 10, {1080, 1920}, 0, 0, 0, false},
        {"not a number", nan, 800, 0, 0, {1080, 1920}, 0, 0, 0, false},
        {"endless", std::numeric_limits<float>::infinity(), 800, 0, 0, {1080, 1920}, 0, 0, 0, false},
        {"insets that make no sense", 390, 844, -20, nan, {1080, 2337}, 0, 0, 0, false},
        {"an inset larger than a quarter of the screen", 390, 844, 400, 0, {1080, 2337}, 0, 584, 0, false},
    };
    for (const ShapeCase& c : cases) {
        const ScreenShape s = ShapeForWindow(c.width, c.height, c.safeTop, c.safeBottom);
        EXPECT_EQ(s.size, c.size) << c.what;
        EXPECT_EQ(s.column.x, c.columnX) << c.what;
        EXPECT_EQ(s.column.y, 0.0f) << c.what;
        EXPECT_EQ(s.column.w, ScreenShape::kWidth) << c.what;
        EXPECT_EQ(s.column.h, c.size.y) << c.what;
        EXPECT_EQ(s.safeTop, c.safeTopOut) << c.what;
        EXPECT_EQ(s.safeBottom, c.safeBottomOut) << c.what;
        EXPECT_EQ(s.landscape, c.landscape) << c.what;
        // The column is centred on whatever backdrop there is beside it.
        EXPECT_LE(s.size.x - s.column.Right() - s.column.x, 1.0f) << c.what;
    }
}

} // namespace
} // namespace zt::test
