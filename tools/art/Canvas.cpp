/*
 * Wraps a cairo image surface for drawing and supplies the colour, random, vector, path and pixel
 * tools used on it. Shape functions such as Ellipse, Tube and Star only append to the context's
 * current path, so the caller still has to set a source and fill or stroke. BoxBlur and Outline
 * work on raw premultiplied pixels instead: Pixels flushes pending drawing before they read, and
 * MarkDirty tells cairo about what they wrote. Noise fills its tables from a seeded Rng, so equal
 * seeds give equal patterns.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

// Any hue is accepted, since it is first wrapped into 0 to 360. c is the spread between the
// strongest and weakest channel, x the middle channel and m the amount added to all three. Hue 210
// at full saturation and value gives c = 1, x = 0.5, m = 0, hence (0, 0.5, 1).
Rgba Rgba::Hsv(double hueDegrees, double saturation, double value, double alpha) {
    double h = std::fmod(hueDegrees, 360.0);
    if (h < 0) {
        h += 360.0;
    }
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) {
        r = c, g = x;
    } else if (h < 120) {
        r = x, g = c;
    } else if (h < 180) {
        g = c, b = x;
    } else if (h < 240) {
        g = x, b = c;
    } else if (h < 300) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    return {r + m, g + m, b + m, alpha};
}

Rgba Rgba::Mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Rgba::Lighter(double t) const {
    return Mix({1, 1, 1, a}, t);
}
Rgba Rgba::Darker(double t) const {
    return Mix({0, 0, 0, a}, t);
}

// Turns the hue by the fraction t of the way to the target, keeping value, saturation and alpha. A
// grey has saturation 0, so it comes back unchanged whatever the hue.
Rgba Rgba::HueToward(double degrees, double t) const {
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double v = mx;
    const double s = mx <= 0 ? 0 : (mx - mn) / mx;
    double h = 0;
    if (mx > mn) {
        if (mx == r) {
            h = 60 * std::fmod((g - b) / (mx - mn), 6.0);
        } else if (mx == g) {
            h = 60 * ((b - r) / (mx - mn) + 2);
        } else {
            h = 60 * ((r - g) / (mx - mn) + 4);
        }
    }
    // Adding 540 and taking 180 off again puts the difference in -180 to 180, so the hue turns the
    // short way round. From 240 to 30 it gives 330 - 180 = 150, and 240 + 150 = 390 is hue 30 once
    // Hsv wraps it.
    double d = std::fmod(degrees - h + 540.0, 360.0) - 180.0;
    return Hsv(h + d * t, s, v, a);
}

// SplitMix64: the state steps by an odd constant, so it visits all 2^64 values before repeating,
// and the shifts and multiplications scramble a copy. Unsigned wraparound is part of the method.
// Changing a constant changes everything drawn from a given seed.
std::uint64_t Rng::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Approximates a normal distribution with four uniform draws. Over 0 to 1 their sum has mean 2 and
// variance 1/3, so subtracting 2 and scaling by the square root of 3 gives mean 0 and deviation 1,
// with no result beyond about 3.46 either way.
double Rng::Gauss() {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        sum += Uniform();
    }
    return (sum - 2.0) * 1.7320508;
}

double Vec::Length() const {
    return std::sqrt(x * x + y * y);
}

// A vector of almost no length yields (1, 0) instead of dividing by zero, so Tube still gets a
// usable direction where spine points coincide.
Vec Vec::Normalized() const {
    const double l = Length();
    return l > 1e-12 ? Vec{x / l, y / l} : Vec{1, 0};
}

Vec Vec::Polar(double angle, double radius) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec Lerp(Vec a, Vec b, double t) {
    return a + (b - a) * t;
}

// The context is created from surface_, so surface_ has to be declared before cr_ in the class.
// Round joins and caps are the starting state for every stroke.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
}

std::uint32_t* Canvas::Pixels() {
    cairo_surface_flush(surface_.get());
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()));
}

// Cairo reports the stride in bytes; dividing by 4 lets callers index the 32-bit pixels as y *
// stride + x.
int Canvas::Stride() const {
    return cairo_image_surface_get_stride(surface_.get()) / 4;
}

void Canvas::MarkDirty() {
    cairo_surface_mark_dirty(surface_.get());
}

bool Canvas::WritePng(const std::string& path) {
    cairo_surface_flush(surface_.get());
    return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Translating before scaling keeps x and y in this canvas's units whatever s is. The filter
// belongs to the current source pattern, so it can only be set once the source is in place.
void Canvas::Draw(const Canvas& other, double x, double y, double s, double alpha) {
    cairo_t* c = cr();
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_scale(c, s, s);
    cairo_set_source_surface(c, other.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(c, alpha);
    cairo_restore(c);
}

void SetColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    // A zero scale would make the matrix singular and put the context into an error state, so flat
    // radii are raised to a tiny positive one.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The transform is undone before the caller strokes, so the line width isn't stretched along
    // with the ellipse.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double pi = std::numbers::pi;
    // Corners can't be larger than half the shorter side, or the arcs would overlap: a 10 by 4 box
    // asked for radius 5 gets 2.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<Vec>& points) {
    if (points.empty()) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_close_path(cr);
}

namespace {

// Converts one Catmull-Rom span, p1 to p2, into a cubic Bézier. The path's current point must
// already be p1. Tension 1 gives the standard curve, and 0 puts the control points on the ends,
// which makes a straight line.
void CatmullSegment(cairo_t* cr, Vec p0, Vec p1, Vec p2, Vec p3, double tension) {
    const double k = tension / 6.0;
    const Vec c1 = p1 + (p2 - p0) * k;
    const Vec c2 = p2 - (p3 - p1) * k;
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}

} // namespace

void SmoothClosed(cairo_t* cr, const std::vector<Vec>& p, double tension) {
    const std::size_t n = p.size();
    if (n < 3) {
        Polygon(cr, p);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Indices wrap so that the curve is smooth across the joint too; adding n before
        // subtracting 1 keeps the unsigned index from going below zero.
        CatmullSegment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n], tension);
    }
    cairo_close_path(cr);
}

void SmoothOpen(cairo_t* cr, const std::vector<Vec>& p, double tension) {
    const std::size_t n = p.size();
    if (n < 2) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The end spans lack an outer neighbour, so one is made by mirroring the second point
        // through the first, and likewise at the far end. With just two points the result is a
        // straight line.
        const Vec p0 = i == 0 ? p[0] * 2.0 - p[1] : p[i - 1];
        const Vec p3 = i + 2 < n ? p[i + 2] : p[n - 1] * 2.0 - p[n - 2];
        CatmullSegment(cr, p0, p[i], p[i + 1], p3, tension);
    }
}

// Walks up one side of the spine, round the end, back down the other side and round the start,
// then smooths that loop. radii needs at least one entry; if it is shorter than the spine, its
// last value serves the remaining points.
void Tube(cairo_t* cr, const std::vector<Vec>& spine, const std::vector<double>& radii, bool roundEnd) {
    const std::size_t n = spine.size();
    if (n < 2) {
        return;
    }
    std::vector<Vec> left, right;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs between its two neighbours, so the sides turn evenly
        // through a bend; at the ends the point itself replaces the lacking neighbour.
        const Vec a = spine[i == 0 ? 0 : i - 1];
        const Vec b = spine[i + 1 < n ? i + 1 : n - 1];
        const Vec normal = (b - a).Normalized().Perp();
        const double r = radii[std::min(i, radii.size() - 1)];
        left.push_back(spine[i] + normal * r);
        right.push_back(spine[i] - normal * r);
    }
    std::vector<Vec> outline = left;
    const Vec endDir = (spine[n - 1] - spine[n - 2]).Normalized();
    const double endR = radii[std::min(n - 1, radii.size() - 1)];
    // The extra point pushes the cap out by 0.9 of the radius. Ends of radius 0.5 or less go
    // without it and stay pointed. roundEnd governs the far end only.
    if (roundEnd && endR > 0.5) {
        outline.push_back(spine[n - 1] + endDir * (endR * 0.9));
    }
    for (std::size_t i = n; i-- > 0;) {
        outline.push_back(right[i]);
    }
    const Vec startDir = (spine[0] - spine[1]).Normalized();
    if (radii[0] > 0.5) {
        outline.push_back(spine[0] + startDir * (radii[0] * 0.9));
    }
    SmoothClosed(cr, outline, 0.9);
}

// Samples a quadratic Bézier by repeated interpolation. c is the control point that pulls the
// curve and is generally not on it: with a and b at height 0 and c at 10, the middle sample is at
// 5.
std::vector<Vec> Curve(Vec a, Vec c, Vec b, int count) {
    std::vector<Vec> out;
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0 : double(i) / (count - 1);
        const Vec ab = Lerp(a, c, t);
        const Vec cb = Lerp(c, b, t);
        out.push_back(Lerp(ab, cb, t));
    }
    return out;
}

// Uses the same spacing of t as Curve, so equal counts pair each radius with a spine point. A
// power above 1 holds the start value longer: Taper(3, 10, 2, 2) gives 10, 8, 2.
std::vector<double> Taper(int count, double start, double end, double power) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0 : double(i) / (count - 1);
        out.push_back(start + (end - start) * std::pow(t, power));
    }
    return out;
}

std::vector<Vec> Spline(const std::vector<Vec>& p, int perSegment) {
    std::vector<Vec> out;
    const std::size_t n = p.size();
    if (n < 2) {
        return p;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec p0 = i == 0 ? p[0] * 2.0 - p[1] : p[i - 1];
        const Vec p1 = p[i], p2 = p[i + 1];
        const Vec p3 = i + 2 < n ? p[i + 2] : p[n - 1] * 2.0 - p[n - 2];
        // t stops short of 1 because the next span begins at that same point; the last point is
        // added after the loop. Four points at 8 per segment give 3 * 8 + 1 = 25.
        for (int k = 0; k < perSegment; ++k) {
            const double t = double(k) / perSegment, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
                           (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
                          0.5);
        }
    }
    out.push_back(p[n - 1]);
    return out;
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner corners. Five
        // points make ten corners, 36 degrees apart.
        const double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    Polygon(cr, pts);
}

PatternPtr Linear(double x0, double y0, double x1, double y1,
                  const std::vector<std::pair<double, Rgba>>& stops) {
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    for (const auto& [t, c] : stops) {
        cairo_pattern_add_color_stop_rgba(p.get(), t, c.r, c.g, c.b, c.a);
    }
    return p;
}

PatternPtr Radial(double cx, double cy, double r0, double r1,
                  const std::vector<std::pair<double, Rgba>>& stops, double fx, double fy) {
    // An fx above 1e8 stands for no focus given: the inner circle is then centred on cx, cy and fy
    // is ignored.
    if (fx > 1e8) {
        fx = cx;
        fy = cy;
    }
    PatternPtr p(cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1));
    for (const auto& [t, c] : stops) {
        cairo_pattern_add_color_stop_rgba(p.get(), t, c.r, c.g, c.b, c.a);
    }
    return p;
}

namespace {

// One horizontal then vertical running-sum pass over the four premultiplied channels.
void BlurPass(std::vector<float>& data, std::vector<float>& tmp, int w, int h, int r) {
    // The window is 2r + 1 pixels wide, and pixels past an edge repeat the edge pixel. Sliding it
    // adds one value and drops one, so the cost doesn't grow with r: for r = 2, going from x = 3
    // to 4 adds pixel 6 and drops pixel 1.
    const float inv = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int i = -r; i <= r; ++i) {
                sum += data[(y * w + std::clamp(i, 0, w - 1)) * 4 + c];
            }
            for (int x = 0; x < w; ++x) {
                tmp[(y * w + x) * 4 + c] = sum * inv;
                const int add = std::min(x + r + 1, w - 1);
                const int sub = std::max(x - r, 0);
                sum += data[(y * w + add) * 4 + c] - data[(y * w + sub) * 4 + c];
            }
        }
    }
    // The vertical half reads tmp and writes data, so the finished pass ends up where the next one
    // starts.
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int i = -r; i <= r; ++i) {
                sum += tmp[(std::clamp(i, 0, h - 1) * w + x) * 4 + c];
            }
            for (int y = 0; y < h; ++y) {
                data[(y * w + x) * 4 + c] = sum * inv;
                const int add = std::min(y + r + 1, h - 1);
                const int sub = std::max(y - r, 0);
                sum += tmp[(add * w + x) * 4 + c] - tmp[(sub * w + x) * 4 + c];
            }
        }
    }
}

} // namespace

void BoxBlur(Canvas& canvas, int radius, int passes) {
    if (radius <= 0) {
        return;
    }
    const int w = canvas.width(), h = canvas.height(), stride = canvas.Stride();
    std::uint32_t* px = canvas.Pixels();
    // Floats hold the channels between passes, so rounding to bytes happens just once, at the end.
    std::vector<float> data(std::size_t(w) * h * 4), tmp(data.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = px[y * stride + x];
            for (int c = 0; c < 4; ++c) {
                data[(y * w + x) * 4 + c] = float((v >> (c * 8)) & 0xff);
            }
        }
    }
    for (int i = 0; i < passes; ++i) {
        BlurPass(data, tmp, w, h, radius);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = 0;
            const float a = std::clamp(data[(y * w + x) * 4 + 3], 0.0f, 255.0f);
            for (int c = 0; c < 4; ++c) {
                // Premultiplied colour must not exceed its alpha, and the running sums can drift
                // slightly, so each colour channel is capped at a.
                float f = std::clamp(data[(y * w + x) * 4 + c], 0.0f, c == 3 ? 255.0f : a);
                v |= std::uint32_t(std::lround(f)) << (c * 8);
            }
            px[y * stride + x] = v;
        }
    }
    canvas.MarkDirty();
}

// Returns a new canvas holding the source's silhouette grown by radius and filled with color. It
// is solid rather than a ring, so it belongs beneath the source. Each pixel takes the strongest
// weighted alpha found within the disc around it.
Canvas Outline(Canvas& source, double radius, const Rgba& color) {
    const int w = source.width(), h = source.height(), stride = source.Stride();
    const std::uint32_t* px = source.Pixels();
    Canvas out(w, h);
    std::uint32_t* o = out.Pixels();
    const int ostride = out.Stride();
    const int r = int(std::ceil(radius));
    // Offsets of a disc, with a soft edge weight for antialiasing.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            // Weight falls from 1 to 0 across one pixel at the rim. For radius 2, offset (1, 1)
            // weighs 1, (2, 0) weighs 0.5, (2, 1) about 0.26, and (2, 2) is dropped.
            const double wgt = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            if (wgt > 0) {
                taps.push_back({dx, dy, float(wgt)});
            }
        }
    }
    std::vector<float> alpha(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            alpha[y * w + x] = float(px[y * stride + x] >> 24) / 255.0f;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                    continue;
                }
                best = std::max(best, alpha[sy * w + sx] * t.weight);
                // Alpha and weight both stop at 1, so no later tap can beat this.
                if (best >= 1.0f) {
                    break;
                }
            }
            const double a = best * color.a;
            // Multiplying by a premultiplies the colour. Components of color must lie in 0 to 1,
            // or a channel would spill into its neighbour's bits.
            const auto ch = [&](double v) { return std::uint32_t(std::lround(v * a * 255.0)); };
            o[y * ostride + x] = (std::uint32_t(std::lround(a * 255.0)) << 24) | (ch(color.r) << 16) |
                                 (ch(color.g) << 8) | ch(color.b);
        }
    }
    out.MarkDirty();
    return out;
}

Noise::Noise(std::uint64_t seed) : lattice_(256), perm_(512) {
    Rng rng(seed);
    for (int i = 0; i < 256; ++i) {
        lattice_[i] = rng.Uniform();
        perm_[i] = i;
    }
    for (int i = 255; i > 0; --i) {
        std::swap(perm_[i], perm_[rng.Int(0, i)]);
    }
    // The second copy lets At add an offset of up to 255 to a table value of up to 255 without
    // wrapping the sum.
    for (int i = 0; i < 256; ++i) {
        perm_[256 + i] = perm_[i];
    }
}

double Noise::At(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    // The pattern repeats every 256 units, and floor with the mask also handles negatives: x =
    // -0.25 gives cell 255 and tx = 0.75.
    const int ix = int(fx) & 255, iy = int(fy) & 255;
    const double tx = x - fx, ty = y - fy;
    // Smoothstep weights have zero slope at both ends, so no creases show along the cell borders.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const auto v = [&](int i, int j) { return lattice_[perm_[perm_[(ix + i) & 255] + ((iy + j) & 255)]]; };
    const double a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
    const double b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
    return a + (b - a) * sy;
}

// Adds octaves of halving strength and divides by their total, 0.875 for three, so the result
// stays within At's range. octaves must be at least 1, as norm would otherwise be 0.
double Noise::Fractal(double x, double y, int octaves) const {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x, y) * amp;
        norm += amp;
        amp *= 0.5;
        // A factor just off 2, plus a shift, keeps the cell borders of successive octaves from
        // lining up.
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.7;
    }
    return sum / norm;
}

} // namespace zt::art
