/*
 * Holds the value types that layout, hit tests and drawing calculate with: points, colours,
 * rectangles and affine transforms. They are plain aggregates that own nothing and share no state,
 * and their defaults are usable as they stand: zero points and rectangles, opaque white, the
 * identity transform. Local points reach the canvas through a chain of transforms multiplied
 * parent first, and Invert leads back from the canvas to a local frame.
 */
#pragma once

#include <cmath>

namespace zt {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

// Colours are red, green, blue and opacity, each 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Channels are divided by 255 without clamping: Rgb(255, 0, 51) gives {1, 0, 0.2, 1}.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
    friend bool operator==(Color, Color) = default;
};

// Axis-aligned rectangle in canvas units; y grows upwards, (x, y) is the lower left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float Right() const { return x + w; }
    float Top() const { return y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // Rectangles that don't overlap give zero size, never a negative one: x spans 0..10 and 20..30
    // yield x = 20, w = 0.
    Rect Intersect(const Rect& o) const {
        const float l = std::fmax(x, o.x);
        const float b = std::fmax(y, o.y);
        const float r = std::fmin(Right(), o.Right());
        const float t = std::fmin(Top(), o.Top());
        return {l, b, std::fmax(0.0f, r - l), std::fmax(0.0f, t - b)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive angles turn counterclockwise with y up: 90 takes (1, 0) to (0, 1).
    static Affine Rotate(float degrees) {
        if (degrees == 0.0f) {
            return {}; // most objects never turn: skip the sine and cosine of every layout pass
        }
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The right operand applies first, so the order matters: parent * child maps child coordinates
    // into the parent's outer frame.
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    // Returns false and leaves `out` untouched when the determinant is nearly zero, as with a
    // scale of 0 on one axis. Scale 2 with tx = 10 inverts to scale 0.5 with tx = -5, which takes
    // 12 back to 1.
    bool Invert(Affine& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            return false;
        }
        const float id = 1.0f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
    // Length of the transformed x axis, so mirroring is lost: a scale of -1 reads as 1.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float AngleDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }

    friend bool operator==(const Affine&, const Affine&) = default;
};

} // namespace zt
