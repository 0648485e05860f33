#pragma once

#include "platform/Geometry.h"
#include "platform/World.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace zt {

// The canvas is y-up from the lower left; SDL draws y-down from the upper left of the same area, `height`
// layout units high (the screen's shape).
inline float FlipY(float canvasY, float height) {
    return height - canvasY;
}

inline Vec2 CanvasFromSdl(float x, float y, float height) {
    return {x, FlipY(y, height)};
}

inline Uint8 ColorByte(float channel) {
    return Uint8(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color ToSdlColor(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

} // namespace zt
