#pragma once

#include "platform/Geometry.h"

namespace zt {

// The screen the game is shown on, in layout units (y up from the lower left). The layout is always 1080
// wide; a portrait screen taller than 9:16 makes it taller (the middle of each screen grows), one wider
// than 9:16 (a tablet, a phone turned on its side) shows the 9:16 column centred on a backdrop of its own.
struct ScreenShape {
    Vec2 size{1080.0f, 1920.0f};               // everything drawn, the backdrop included
    Rect column{0.0f, 0.0f, 1080.0f, 1920.0f}; // where the screens are laid out
    // What the notch and the home bar cover at the column's top and bottom edge.
    float safeTop = 0.0f;
    float safeBottom = 0.0f;
    bool landscape = false; // wider than tall: the backdrop asks the player to turn the phone

    static constexpr float kWidth = 1080.0f;
    static constexpr float kBaseHeight = 1920.0f;    // 9:16
    static constexpr float kTallestHeight = 2520.0f; // 9:21; a taller screen gets bars above and below
    friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
};

// The shape for a window of `width` x `height` (any unit, pixels or CSS pixels) whose top and bottom
// `safeTop` and `safeBottom` of the same unit are covered; a window with no area gets the 9:16 default.
ScreenShape ShapeForWindow(float width, float height, float safeTop = 0.0f, float safeBottom = 0.0f);

} // namespace zt
