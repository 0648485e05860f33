#pragma once

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zt::art {

// Colours are kept straight (not premultiplied) in 0..1 until cairo takes them.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1.0) {
        return {double((rgb >> 16) & 0xff) / 255.0, double((rgb >> 8) & 0xff) / 255.0,
                double(rgb & 0xff) / 255.0, alpha};
    }
    static Rgba Hsv(double hueDegrees, double saturation, double value, double alpha = 1.0);
    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgba Mix(const Rgba& other, double t) const;
    Rgba Lighter(double t) const;
    Rgba Darker(double t) const;
    // A hue shift toward `degrees` by the fraction t; shadows cool toward violet, lights warm toward yellow.
    Rgba HueToward(double degrees, double t) const;
    double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// A small generator defined here bit for bit: std distributions differ between standard libraries, and the
// art must be the same bytes on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next();
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiInclusive) { return lo + int(Next() % std::uint64_t(hiInclusive - lo + 1)); }
    bool Chance(double p) { return Uniform() < p; }
    // Roughly normal, mean 0, deviation 1.
    double Gauss();

private:
    std::uint64_t state_;
};

struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double s) const { return {x * s, y * s}; }
    double Length() const;
    Vec Normalized() const;
    Vec Perp() const { return {-y, x}; }
    static Vec Polar(double angleRadians, double radius);
};

Vec Lerp(Vec a, Vec b, double t);

// An ARGB32 cairo surface with its context, owned together.
class Canvas {
public:
    Canvas(int width, int height);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }

    // Raw premultiplied pixels, flushed for reading and marked dirty by the caller's writes.
    std::uint32_t* Pixels();
    int Stride() const; // in pixels
    void MarkDirty();

    bool WritePng(const std::string& path);
    // Paints `other` at (x, y) scaled by s.
    void Draw(const Canvas& other, double x, double y, double s = 1.0, double alpha = 1.0);

private:
    struct SurfaceFree {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextFree {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
    std::unique_ptr<cairo_t, ContextFree> cr_;
};

// Sets colour on the context.
void SetColor(cairo_t* cr, const Rgba& c);

// Paths. All of them start a new sub-path and leave it current (nothing is filled).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation = 0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, const std::vector<Vec>& points);
// A closed Catmull-Rom curve through every point; organic shapes come from a handful of points.
void SmoothClosed(cairo_t* cr, const std::vector<Vec>& points, double tension = 1.0);
void SmoothOpen(cairo_t* cr, const std::vector<Vec>& points, double tension = 1.0);
// A tapering tube along a centre line: limbs, tails, necks, horns, tentacles. `radii` has one width per
// point.
void Tube(cairo_t* cr, const std::vector<Vec>& spine, const std::vector<double>& radii, bool roundEnd = true);
// Points along a quadratic curve, for spines.
std::vector<Vec> Curve(Vec a, Vec control, Vec b, int count);
std::vector<double> Taper(int count, double start, double end, double power = 1.0);
// Evenly samples a Catmull-Rom curve through the control points: `perSegment` points between each pair.
std::vector<Vec> Spline(const std::vector<Vec>& controls, int perSegment);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Gradients as cairo patterns, freed by the caller through PatternPtr.
struct PatternFree {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternFree>;
PatternPtr Linear(double x0, double y0, double x1, double y1,
                  const std::vector<std::pair<double, Rgba>>& stops);
PatternPtr Radial(double cx, double cy, double r0, double r1,
                  const std::vector<std::pair<double, Rgba>>& stops, double fx = 1e9, double fy = 1e9);

// Pixel work on premultiplied ARGB32.
void BoxBlur(Canvas& canvas, int radius, int passes = 3);
// A copy of the alpha channel grown by `radius` pixels and filled with one colour: silhouette outlines.
Canvas Outline(Canvas& source, double radius, const Rgba& color);

// Value noise in 0..1, smooth, tileable by nothing in particular; octaves for a painterly wobble.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    double At(double x, double y) const;
    double Fractal(double x, double y, int octaves) const;

private:
    std::vector<double> lattice_;
    std::vector<int> perm_;
};

} // namespace zt::art
