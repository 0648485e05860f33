#pragma once

#include "platform/Geometry.h"
#include "platform/World.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace zt {

// The canvas is y-up from the lower left; SDL draws y-down from the upper left of the same 1080 x 1920 area.
inline float FlipY(float canvasY) {
    return World::kCanvasHeight - canvasY;
}

inline Vec2 CanvasFromSdl(float x, float y) {
    return {x, FlipY(y)};
}

inline Uint8 ColorByte(float channel) {
    return Uint8(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color ToSdlColor(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

} // namespace zt
