#include "platform/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace zt {

ScreenShape ShapeForWindow(float width, float height, float safeTop, float safeBottom) {
    ScreenShape shape;
    if (!(width >= 1.0f) || !(height >= 1.0f) || !std::isfinite(width) || !std::isfinite(height)) {
        return shape;
    }
    const float tall = ScreenShape::kWidth * height / width;
    if (tall >= ScreenShape::kBaseHeight) {
        // Whole layout units, so the pictures of a screen and its pointer land on the same pixels.
        const float h = std::min(std::round(tall), ScreenShape::kTallestHeight);
        shape.size = {ScreenShape::kWidth, h};
        shape.column = {0.0f, 0.0f, ScreenShape::kWidth, h};
    } else {
        const float w = std::round(ScreenShape::kBaseHeight * width / height);
        shape.size = {w, ScreenShape::kBaseHeight};
        shape.column = {std::floor((w - ScreenShape::kWidth) * 0.5f), 0.0f, ScreenShape::kWidth,
                        ScreenShape::kBaseHeight};
        shape.landscape = width > height;
    }
    // Insets come in the window's units; the layout fills the window's height (or the tallest it goes to).
    const float unitsPerWindow =
        shape.size.y / std::min(height, width * ScreenShape::kTallestHeight / ScreenShape::kWidth);
    const auto inset = [&](float v) {
        return std::isfinite(v) ? std::round(std::clamp(v * unitsPerWindow, 0.0f, shape.size.y * 0.25f))
                                : 0.0f;
    };
    shape.safeTop = inset(safeTop);
    shape.safeBottom = inset(safeBottom);
    return shape;
}

} // namespace zt
