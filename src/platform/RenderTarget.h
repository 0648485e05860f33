#pragma once

#include "platform/Geometry.h"

#include <cmath>
#include <string_view>

namespace zt {

// A rectangle on the canvas, possibly rotated about its centre (degrees, counter-clockwise, y up).
struct Quad {
    Vec2 center;
    Vec2 size;
    float angle = 0.0f;
    friend bool operator==(const Quad&, const Quad&) = default;
};

struct ImageDraw {
    std::string_view picture; // empty: a plain fill; a path always means the same pixels (see Image)
    Quad quad;
    Color tint;
    float border = 0.0f;       // sliced picture: corner size in pixels
    float cornerRadius = 0.0f; // plain fill with rounded corners
    bool preserveAspect = false;
    friend bool operator==(const ImageDraw&, const ImageDraw&) = default;
};

struct TextDraw {
    std::string_view text; // one line
    Vec2 origin;           // upper left of the line box on the canvas
    float fontSize;
    float lineHeight;
    Color color;
    bool bold = false;
    float outline = 0.0f;
    Color outlineColor;
    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

// A straight stroke of even thickness between two canvas points, with square ends.
struct LineDraw {
    Vec2 from;
    Vec2 to;
    float thickness = 1.0f;
    Color color;
    friend bool operator==(const LineDraw&, const LineDraw&) = default;
};

// The turned plain fill that covers a stroke.
inline ImageDraw StrokeFill(const LineDraw& line) {
    const Vec2 d = line.to - line.from;
    const float length = std::hypot(d.x, d.y);
    const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
    return {{}, {(line.from + line.to) * 0.5f, {length, line.thickness}, degrees}, line.color};
}

// Where the object tree is drawn: a window, an offscreen picture, or a recorder in tests.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // The size of the canvas the next frames are drawn on (the screen's shape in layout units), told before
    // a frame begins.
    virtual void SetCanvasSize(Vec2 /*size*/) {}
    virtual void BeginFrame() = 0;
    // Begins a frame over a canvas that already shows the frame's first calls (a kept layer copied in), so
    // nothing may be cleared under what follows. A target whose BeginFrame clears nothing needs no other.
    virtual void BeginFrameOverLayer() { BeginFrame(); }
    virtual void DrawImage(const ImageDraw& draw) = 0;
    virtual void DrawTextLine(const TextDraw& draw) = 0;
    // A backend without a stroke of its own draws it as a turned fill, which every backend has.
    virtual void DrawLine(const LineDraw& draw) {
        if (draw.from != draw.to && draw.thickness > 0.0f) {
            DrawImage(StrokeFill(draw));
        }
    }
    // Clips everything drawn until the matching PopClip to the canvas rectangle (intersected with the current
    // clip).
    virtual void PushClip(const Rect& canvasRect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;
};

} // namespace zt
