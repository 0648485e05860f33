/*
 * Paints the effect sprites and the enemy's claw strip with cairo, in white and grey. DrawEffect
 * makes a square canvas, seeds one Rng from the id and hands both to a painter chosen by a switch;
 * Shield and Clock take no Rng. A painter typically lays down a blurred Bloom first, then crisp
 * shapes, then small details, so later calls cover earlier ones. Swoosh and Drop only build a
 * path, which the caller must colour and fill before starting another shape, while Glow, Spark and
 * Bolt paint by themselves. The Rng is shared by reference, so adding or removing one random draw
 * changes the details drawn after it.
 */
#include "art/Decor.h"
#include "art/Pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int S = 512;
// The centre on both axes, 256. Cairo's y axis points down, so C - 100 is above the centre, and
// angles grow clockwise on screen: -kPi / 2 points up.
constexpr double C = S / 2.0;

constexpr Rgba kWhite{1, 1, 1, 1};
// Equal red, green and blue leave the sprite without a hue of its own, so the game's tint decides
// the colour and v only sets the shade.
Rgba Grey(double v, double a = 1) {
    return {v, v, v, a};
}

// Glows are painted on a half-size layer, blurred and laid back on: bright cores with a soft falloff.
template <typename F> void Bloom(Canvas& target, int blur, double alpha, F&& draw) {
    // The 0.5 scale lets the callback work in full sprite coordinates: (256, 256) lands on pixel
    // (128, 128) of the layer. The blur runs on the small layer, so a blur of 6 counts for about
    // 12 pixels on the sprite. A callback must paint on the context it is given; painting on the
    // target's own would skip the blur. The layer is always S / 2 square, which ties Bloom to the
    // square sprites.
    Canvas layer(S / 2, S / 2);
    cairo_scale(layer.cr(), 0.5, 0.5);
    draw(layer.cr());
    BoxBlur(layer, blur, 3);
    target.Draw(layer, 0, 0, 2.0, alpha);
}

// Opacity falls to half of a at 30 % of the radius and to zero at r, so the filled circle shows no
// rim. It discards the current path, so it can't be called between building a shape and filling
// it.
void Glow(cairo_t* cr, Vec c, double r, double a) {
    auto g = Radial(c.x, c.y, 0, r, {{0, Grey(1, a)}, {0.3, Grey(1, a * 0.5)}, {1, Grey(1, 0)}});
    cairo_set_source(cr, g.get());
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// A crescent swoosh between two arcs, thick in the middle and sharp at both ends.
void Swoosh(cairo_t* cr, Vec c, double r, double a0, double a1, double thick) {
    const int n = 40;
    std::vector<Vec> outer, inner;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double a = a0 + (a1 - a0) * t;
        // The width is zero at both ends and equals thick at the middle. The power 0.8 fills out
        // the shoulders: a quarter of the way along, the sine is 0.71 but the width is 0.76 of
        // thick.
        const double w = thick * std::pow(std::sin(t * kPi), 0.8);
        outer.push_back(c + Vec::Polar(a, r + w * 0.5));
        inner.push_back(c + Vec::Polar(a, r - w * 0.5));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, outer[0].x, outer[0].y);
    for (const Vec& p : outer) {
        cairo_line_to(cr, p.x, p.y);
    }
    // The inner edge is walked backwards so that the outline goes out along one side and home
    // along the other without crossing itself. The index is unsigned, so the test comes before the
    // decrement; a plain i >= 0 would never become false.
    for (std::size_t i = inner.size(); i-- > 0;) {
        cairo_line_to(cr, inner[i].x, inner[i].y);
    }
    cairo_close_path(cr);
}

// The halo goes first, at 2.2 times the radius and 60 % of the opacity, so the thin star stays
// crisp on top of it.
void Spark(cairo_t* cr, Vec p, double r, double a = 1) {
    Glow(cr, p, r * 2.2, a * 0.6);
    Star(cr, p.x, p.y, r, r * 0.18, 4, 0);
    SetColor(cr, Grey(1, a));
    cairo_fill(cr);
}

// Draws a jagged line from a to b, then calls itself for two thinner forks until depth reaches 0.
// With depth 2 that makes 1 + 2 + 4 = 7 lines; a width of 14 shrinks to 7 and 3.5, and each
// generation spans 0.3 of its parent's length.
void Bolt(cairo_t* cr, Rng& rng, Vec a, Vec b, double width, int depth) {
    std::vector<Vec> pts = {a};
    const int steps = 7;
    const Vec d = b - a;
    const Vec n = d.Normalized().Perp();
    for (int i = 1; i < steps; ++i) {
        // The kinks shift sideways by up to 12 % of the whole length, about 51 pixels for a bolt
        // 426 long. Only the points in between move, so the bolt still starts and ends exactly at
        // a and b.
        pts.push_back(a + d * (double(i) / steps) + n * rng.Range(-0.12, 0.12) * d.Length());
    }
    pts.push_back(b);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (const Vec& p : pts) {
            cairo_line_to(cr, p.x, p.y);
        }
        // The first pass is a wide half-transparent halo, the second the white core over it.
        // Swapping them would veil the core.
        SetColor(cr, pass == 0 ? Grey(0.85, 0.5) : kWhite);
        cairo_set_line_width(cr, pass == 0 ? width * 2.2 : width);
        cairo_stroke(cr);
    }
    if (depth > 0) {
        for (int k = 0; k < 2; ++k) {
            // Forks leave from the inner kinks, never from the two ends, and turn at most 0.9
            // radians (about 52 degrees) from the parent's overall direction, so they keep running
            // forward.
            const Vec from = pts[rng.Int(2, steps - 2)];
            const Vec to = from + Vec::Polar(std::atan2(d.y, d.x) + rng.Range(-0.9, 0.9), d.Length() * 0.3);
            Bolt(cr, rng, from, to, width * 0.5, depth - 1);
        }
    }
}

// The long tip lies 2.4 r ahead of p along dir and the round end r behind it. Callers choose dir
// for the tip: a falling drop with its point trailing upward would need an upward dir. Only the
// path is made here.
void Drop(cairo_t* cr, Vec p, Vec dir, double r) {
    const Vec d = dir.Normalized();
    const Vec n = d.Perp();
    SmoothClosed(cr, {p + d * (r * 2.4), p + n * r, p - d * r, p - n * r}, 0.9);
}

void Slash(Canvas& cv, Rng& rng, double angle, double radius, double thick) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 6, 0.9, [&](cairo_t* c) {
        // Inside a callback the rotation applies to the layer's context, so the crisp pass below
        // has to repeat the same translate and rotate to line up with its glow.
        SaveScope s(c);
        cairo_translate(c, C, C);
        cairo_rotate(c, angle);
        Swoosh(c, {0, 0}, radius, -kPi * 0.75, kPi * 0.15, thick * 1.8);
        SetColor(c, kWhite);
        cairo_fill(c);
    });
    SaveScope s(cr);
    cairo_translate(cr, C, C);
    cairo_rotate(cr, angle);
    Swoosh(cr, {0, 0}, radius, -kPi * 0.75, kPi * 0.15, thick);
    // The gradient is centred on the band: for radius 170 and thick 46 it runs from 124 to 216
    // with white at 170, while the band itself reaches from 147 to 193. The grey end stops
    // therefore lie outside the shape and only part of the shading shows.
    auto g = Radial(0, 0, radius - thick, radius + thick,
                    {{0, Grey(0.7, 0.6)}, {0.5, kWhite}, {1, Grey(0.8, 0.8)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // A thin highlight, a little outside the middle line and shorter at both ends, so it stays
    // within the body: with the same numbers it covers 170 to 184.
    Swoosh(cr, {0, 0}, radius + thick * 0.15, -kPi * 0.7, kPi * 0.1, thick * 0.3);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // The rotated frame is still active, so these angles are measured along the arc and the sparks
    // follow the blade whatever its angle is.
    for (int i = 0; i < 5; ++i) {
        const double a = rng.Range(-kPi * 0.7, kPi * 0.1);
        Spark(cr, Vec::Polar(a, radius + rng.Range(-20, 30)), rng.Range(6, 14), 0.9);
    }
}

// Two long, slightly curved cuts crossing at the centre.
void CrossSlash(Canvas& cv, Rng& rng) {
    cairo_t* cr = cv.cr();
    for (double a : {-kPi / 4, kPi / 4}) {
        // The cut is part of a circle of radius 520 whose centre lies 520 away, at right angles to
        // the cut, so the arc passes through the middle of the sprite exactly at mid. The large
        // radius keeps it nearly straight: over 0.46 radians to each side it bends by only about
        // 54 pixels. Changing one 520 without the other moves the crossing point.
        const Vec centre = Vec{C, C} + Vec::Polar(a + kPi / 2, 520);
        const double mid = a - kPi / 2;
        Bloom(cv, 6, 0.85, [&](cairo_t* c) {
            Swoosh(c, centre, 520, mid - 0.44, mid + 0.44, 70);
            SetColor(c, kWhite);
            cairo_fill(c);
        });
        Swoosh(cr, centre, 520, mid - 0.46, mid + 0.46, 40);
        SetColor(cr, Grey(0.92, 0.95));
        cairo_fill(cr);
        Swoosh(cr, centre, 522, mid - 0.4, mid + 0.4, 14);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    Glow(cr, {C, C}, 70, 1.0);
    for (int i = 0; i < 6; ++i) {
        Spark(cr, Vec{C, C} + Vec::Polar(rng.Range(0, 2 * kPi), rng.Range(60, 200)), rng.Range(6, 12));
    }
}

void Impact(Canvas& cv, Rng& rng, double size, int spikes) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 10, 1.0, [&](cairo_t* c) { Glow(c, {C, C}, size * 1.1, 1.0); });
    std::vector<Vec> star;
    for (int i = 0; i < spikes * 2; ++i) {
        // Even points are the long spikes, odd ones the notches between them. The jitter can bring
        // two neighbours 0.16 radians closer; with 10 spikes they stand 0.314 apart and with 14
        // spikes 0.224, so the outline keeps its order. From 20 spikes up the spacing drops below
        // 0.16 and points could change places.
        const double a = i * kPi / spikes + rng.Range(-0.08, 0.08);
        const double r = i % 2 == 0 ? size * rng.Range(0.8, 1.05) : size * 0.32;
        star.push_back(Vec{C, C} + Vec::Polar(a, r));
    }
    Polygon(cr, star);
    auto g = Radial(C, C, 0, size, {{0, kWhite}, {0.5, Grey(0.95, 0.95)}, {1, Grey(0.8, 0.7)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    Ellipse(cr, C, C, size * 0.72, size * 0.72);
    SetColor(cr, Grey(1, 0.8));
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    Glow(cr, {C, C}, size * 0.45, 1.0);
    for (int i = 0; i < 8; ++i) {
        const double a = rng.Range(0, 2 * kPi);
        const Vec p = Vec{C, C} + Vec::Polar(a, size * rng.Range(0.9, 1.25));
        Spark(cr, p, rng.Range(8, 16));
    }
}

void Flames(Canvas& cv, Rng& rng, int tongues, double height) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 10, 1.0, [&](cairo_t* c) { Glow(c, {C, C + 40}, 220, 0.9); });
    // Three layers, scaled by 1, 0.73 and 0.46, are painted from back to front, so the smaller and
    // brighter flames end up inside the larger ones.
    for (int layer = 0; layer < 3; ++layer) {
        const double k = 1.0 - layer * 0.27;
        for (int i = 0; i < tongues; ++i) {
            // A single tongue stands in the middle; without the special case the division would be
            // 0 / 0.
            const double t = tongues == 1 ? 0.5 : double(i) / (tongues - 1);
            const double x = C + (t - 0.5) * 260 * k;
            // Tongues at the edge reach 0.6 of the height and the middle one all of it, before a
            // random factor. With height 300, the middle tongue of the back layer is 255 to 330
            // tall.
            const double h = height * k * (0.6 + 0.4 * std::sin(t * kPi)) * rng.Range(0.85, 1.1);
            const double w = 70 * k;
            const double base = C + 150 - layer * 10;
            // The points climb the left side to a randomly shifted tip, come down the right side
            // and dip below the base, which rounds the foot.
            SmoothClosed(cr,
                         {{x - w, base},
                          {x - w * 0.8, base - h * 0.4},
                          {x - w * 0.2, base - h * 0.7},
                          {x + rng.Range(-20, 20), base - h},
                          {x + w * 0.5, base - h * 0.55},
                          {x + w * 0.85, base - h * 0.3},
                          {x + w, base},
                          {x, base + 30 * k}},
                         0.9);
            // The gradient is tied to this tongue's own height, so a short tongue fades out at its
            // tip just as a tall one does.
            auto g = Linear(0, base, 0, base - h,
                            {{0, Grey(1, 0.95)}, {0.6, Grey(0.92 + layer * 0.04, 0.8)}, {1, Grey(0.8, 0.1)}});
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 12; ++i) {
        Spark(cr, {rng.Range(C - 200, C + 200), rng.Range(C - 220, C + 60)}, rng.Range(4, 9), 0.9);
    }
}

void Splash(Canvas& cv, Rng& rng, bool vortex) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 8, 0.7, [&](cairo_t* c) { Glow(c, {C, C}, 210, 0.8); });
    if (vortex) {
        for (int i = 0; i < 4; ++i) {
            // The scope undoes the translate and rotate at the end of each turn; without it they
            // would add up from arm to arm. The arms start a quarter turn apart on radii 150, 128,
            // 106 and 84, which winds the vortex inward.
            SaveScope s(cr);
            cairo_translate(cr, C, C);
            cairo_rotate(cr, i * kPi / 2);
            Swoosh(cr, {0, 0}, 150 - i * 22, 0, kPi * 1.1, 36);
            SetColor(cr, Grey(1, 0.85));
            cairo_fill(cr);
        }
    } else {
        // A crown of water thrown up and a ripple ring.
        Ellipse(cr, C, C + 110, 200, 50);
        SetColor(cr, Grey(1, 0.8));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        for (int i = 0; i < 9; ++i) {
            // Spreads nine drops over the upper half, from -18 degrees on the right through
            // straight up at i = 4 to -162 degrees on the left.
            const double a = -kPi * (0.1 + 0.8 * i / 8.0);
            const Vec p = Vec{C, C + 100} + Vec::Polar(a, rng.Range(120, 200));
            // Adding kPi turns the tip back towards the point the drop was thrown from, so the
            // round end leads. Drop leaves only a path, which the gradient below fills.
            Drop(cr, p, Vec::Polar(a + kPi, 1), rng.Range(12, 24));
            auto g = Radial(p.x - 6, p.y - 6, 0, 30, {{0, kWhite}, {1, Grey(0.8, 0.85)}});
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
        }
        SmoothClosed(cr,
                     {{C - 120, C + 110},
                      {C - 80, C - 40},
                      {C - 40, C + 40},
                      {C, C - 120},
                      {C + 40, C + 40},
                      {C + 80, C - 40},
                      {C + 120, C + 110},
                      {C, C + 140}},
                     0.8);
        auto g = Linear(0, C - 120, 0, C + 130, {{0, kWhite}, {1, Grey(0.85, 0.7)}});
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        const Vec p{rng.Range(C - 220, C + 220), rng.Range(C - 220, C + 180)};
        Ellipse(cr, p.x, p.y, rng.Range(4, 10), rng.Range(4, 10));
        SetColor(cr, Grey(1, 0.9));
        cairo_fill(cr);
    }
}

void Rocks(Canvas& cv, Rng& rng, bool spikes) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 10, 0.6, [&](cairo_t* c) {
        Ellipse(c, C, C + 120, 230, 80);
        SetColor(c, Grey(0.9, 0.8));
        cairo_fill(c);
    });
    if (spikes) {
        for (int i = 0; i < 7; ++i) {
            const double x = C - 200 + i * 66 + rng.Range(-10, 10);
            // The row peaks in the middle: the factor is 1 at i = 3 and 0.64 at either end, so an
            // outer spike is about 90 to 192 tall against 140 to 300 in the centre.
            const double h = rng.Range(140, 300) * (1 - std::fabs(i - 3) * 0.12);
            Polygon(cr, {{x - 34, C + 170}, {x + rng.Range(-10, 10), C + 170 - h}, {x + 34, C + 170}});
            // Shading runs from left to right across each spike, so the left flank looks lit and
            // the right one in shadow.
            auto g = Linear(x - 34, 0, x + 34, 0, {{0, kWhite}, {0.5, Grey(0.85)}, {1, Grey(0.55)}});
            cairo_set_source(cr, g.get());
            // The preserving fill keeps the path for the dark outline; a plain fill would clear it
            // and the stroke would draw nothing.
            cairo_fill_preserve(cr);
            SetColor(cr, Grey(0.3, 0.9));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        return;
    }
    for (int i = 0; i < 16; ++i) {
        const double a = rng.Range(0, 2 * kPi);
        const Vec p = Vec{C, C} + Vec::Polar(a, rng.Range(30, 200));
        // The first four rocks are 1.3 times larger and are painted first, so the smaller rubble
        // lies over them.
        const double r = rng.Range(18, 54) * (i < 4 ? 1.3 : 1.0);
        std::vector<Vec> shard;
        for (int k = 0; k < 6; ++k) {
            // Corners are 60 degrees (1.047 radians) apart and move by at most 0.3 each, so they
            // stay in order around the rock however uneven it gets.
            shard.push_back(p + Vec::Polar(k * kPi / 3 + rng.Range(-0.3, 0.3), r * rng.Range(0.6, 1.1)));
        }
        Polygon(cr, shard);
        auto g = Linear(p.x - r, p.y - r, p.x + r, p.y + r, {{0, kWhite}, {0.5, Grey(0.8)}, {1, Grey(0.5)}});
        cairo_set_source(cr, g.get());
        cairo_fill_preserve(cr);
        SetColor(cr, Grey(0.25, 0.9));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void Wind(Canvas& cv, Rng& rng, bool tornado) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 8, 0.6, [&](cairo_t* c) { Glow(c, {C, C}, 200, 0.6); });
    if (tornado) {
        for (int i = 0; i < 7; ++i) {
            // Rings stack from the ground at y = 446 up to y = 86. Going up they widen from 40 to
            // 208, while line width and opacity drop, and the sine shifts them sideways so the
            // funnel sways.
            const double y = C + 190 - i * 60;
            const double w = 40 + i * 28;
            Ellipse(cr, C + std::sin(i * 0.8) * 20, y, w, 16 + i * 2);
            SetColor(cr, Grey(1, 0.9 - i * 0.06));
            cairo_set_line_width(cr, 10 - i * 0.8);
            cairo_stroke(cr);
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        SaveScope s(cr);
        cairo_translate(cr, C, C);
        cairo_rotate(cr, i * 2 * kPi / 3 + 0.3);
        // The arc's centre sits 30 pixels off the pivot, so the three blades, turned 120 degrees
        // from each other, sweep outward rather than lie on one common circle.
        Swoosh(cr, {30, 0}, 140 - i * 10, -kPi * 0.2, kPi * 0.9, 44);
        SetColor(cr, Grey(1, 0.92));
        cairo_fill(cr);
        Swoosh(cr, {30, 0}, 90, 0, kPi * 0.7, 20);
        SetColor(cr, Grey(0.9, 0.8));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = rng.Range(0, 2 * kPi);
        const Vec p = Vec{C, C} + Vec::Polar(a, rng.Range(150, 220));
        // The angle a + kPi / 2 is the tangent, so the drops point along the clockwise turn.
        Drop(cr, p, Vec::Polar(a + kPi / 2, 1), 8);
        SetColor(cr, Grey(1, 0.9));
        cairo_fill(cr);
    }
}

void Cloudy(Canvas& cv, Rng& rng, bool bubbles) {
    cairo_t* cr = cv.cr();
    // The body of the cloud exists only in the blurred layer: overlapping translucent ellipses
    // melt together there, and only the rings painted afterwards have hard edges.
    Bloom(cv, 6, 0.9, [&](cairo_t* c) {
        for (int i = 0; i < 9; ++i) {
            const Vec p = Vec{C, C} + Vec::Polar(rng.Range(0, 2 * kPi), rng.Range(0, 120));
            Ellipse(c, p.x, p.y, rng.Range(80, 130), rng.Range(60, 100));
            SetColor(c, Grey(0.9, 0.7));
            cairo_fill(c);
        }
    });
    for (int i = 0; i < (bubbles ? 16 : 9); ++i) {
        const Vec p = Vec{C, C} + Vec::Polar(rng.Range(0, 2 * kPi), rng.Range(30, 200));
        const double r = rng.Range(10, bubbles ? 34 : 22);
        Ellipse(cr, p.x, p.y, r, r);
        SetColor(cr, Grey(1, 0.85));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // A small bright spot up and to the left of the middle makes the ring read as a lit ball.
        Ellipse(cr, p.x - r * 0.35, p.y - r * 0.35, r * 0.25, r * 0.2);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
}

void Shield(Canvas& cv, bool ring) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 8, 0.8, [&](cairo_t* c) { Glow(c, {C, C}, 230, 0.7); });
    if (ring) {
        for (int i = 0; i < 3; ++i) {
            // Three rings of radius 200, 174 and 148, each thinner and fainter than the one
            // outside it.
            Ellipse(cr, C, C, 200 - i * 26, 200 - i * 26);
            SetColor(cr, Grey(1, 0.9 - i * 0.25));
            cairo_set_line_width(cr, 10 - i * 3);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            // Radius 187 lies halfway between the two outer rings, so the diamonds, which reach 14
            // to either side along the radius, bridge the gap between them.
            const Vec p = Vec{C, C} + Vec::Polar(a, 187);
            Polygon(cr, {p + Vec::Polar(a, 14), p + Vec::Polar(a + kPi / 2, 8), p + Vec::Polar(a + kPi, 14),
                         p + Vec::Polar(a - kPi / 2, 8)});
            SetColor(cr, kWhite);
            cairo_fill(cr);
        }
        return;
    }
    // A hexagon-tiled barrier, brighter at the rim.
    std::vector<Vec> outline;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts a corner at the top and at the bottom, whereas the tiles
        // inside start at 0 and have flat tops.
        outline.push_back(Vec{C, C} + Vec::Polar(kPi / 6 + i * kPi / 3, 210));
    }
    Polygon(cr, outline);
    auto g = Radial(C, C, 0, 210, {{0, Grey(1, 0.15)}, {0.8, Grey(1, 0.35)}, {1, Grey(1, 0.7)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    {
        SaveScope s(cr);
        Polygon(cr, outline);
        // Clipping uses up the path and lasts until the scope closes. That is why the block has
        // its own scope and why the outline is built again for the rim, which would otherwise lose
        // its outer half.
        cairo_clip(cr);
        const double r = 38;
        for (int row = -7; row <= 7; ++row) {
            for (int col = -7; col <= 7; ++col) {
                // Columns are 1.5 r = 57 apart and rows about 66, with odd columns moved down by
                // half a row so the hexagons interlock. The test is != 0 because -3 % 2 is -1 in
                // C++; comparing with 1 would miss the odd columns left of the centre. The 0.92
                // below leaves a narrow gap between tiles.
                const Vec p{C + col * r * 1.5, C + row * r * 1.732 + (col % 2 != 0 ? r * 0.866 : 0)};
                std::vector<Vec> hex;
                for (int k = 0; k < 6; ++k) {
                    hex.push_back(p + Vec::Polar(k * kPi / 3, r * 0.92));
                }
                Polygon(cr, hex);
            }
        }
        SetColor(cr, Grey(1, 0.55));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Polygon(cr, outline);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void Heal(Canvas& cv, Rng& rng, bool rain) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 12, 0.9, [&](cairo_t* c) { Glow(c, {C, C}, 230, 0.8); });
    Ellipse(cr, C, C + 150, 170, 46);
    SetColor(cr, Grey(1, 0.7));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < (rain ? 18 : 9); ++i) {
        const Vec p{rng.Range(C - 180, C + 180), rng.Range(C - 200, C + 140)};
        const double s = rng.Range(10, 24);
        cairo_new_path(cr);
        // Both bars of the plus sign are coloured by one fill, so the translucent white isn't laid
        // twice where they cross. Here s is half the length of a bar, and the bars are 0.6 s
        // thick.
        RoundRect(cr, p.x - s * 0.3, p.y - s, s * 0.6, s * 2, s * 0.2);
        RoundRect(cr, p.x - s, p.y - s * 0.3, s * 2, s * 0.6, s * 0.2);
        SetColor(cr, Grey(1, 0.95));
        cairo_fill(cr);
        Glow(cr, p, s * 2, 0.5);
    }
    for (int i = 0; i < 10; ++i) {
        Spark(cr, {rng.Range(C - 200, C + 200), rng.Range(C - 220, C + 160)}, rng.Range(5, 10));
    }
}

void Drips(Canvas& cv, Rng& rng) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 8, 0.6, [&](cairo_t* c) { Glow(c, {C, C - 40}, 200, 0.7); });
    // A splat of corrosive ooze: a round body thrown out into lobes.
    std::vector<Vec> splat;
    for (int i = 0; i < 28; ++i) {
        const double ang = 2 * kPi * i / 28;
        // The two ranges don't overlap, so a lobe always stands out beyond the dents beside it: 28
        // points give 14 lobes.
        const double r = i % 2 == 0 ? rng.Range(130, 200) : rng.Range(90, 115);
        splat.push_back(Vec{C, C - 20} + Vec::Polar(ang, r));
    }
    SmoothClosed(cr, splat, 0.9);
    auto g = Radial(C - 40, C - 70, 0, 230, {{0, kWhite}, {0.6, Grey(0.9, 0.95)}, {1, Grey(0.7, 0.85)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = C + rng.Range(-120, 120);
        // Trickles begin at a common height and narrow downward from 14 to 9, each ending at a
        // random depth.
        Tube(cr, {{x, C + 40}, {x + rng.Range(-6, 6), C + rng.Range(120, 200)}}, {14, 9});
        SetColor(cr, Grey(0.85, 0.95));
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const Vec p{rng.Range(C - 180, C + 180), rng.Range(C + 60, C + 220)};
        Drop(cr, p, {0, 1}, rng.Range(8, 16));
        SetColor(cr, Grey(0.95, 0.9));
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) {
        const Vec p{rng.Range(C - 140, C + 140), rng.Range(C - 150, C - 40)};
        Ellipse(cr, p.x, p.y, rng.Range(6, 14), rng.Range(6, 14));
        SetColor(cr, Grey(0.6, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void Claws(Canvas& cv, Rng& rng) {
    cairo_t* cr = cv.cr();
    for (int i = 0; i < 3; ++i) {
        // Offsets of -70, 0 and 70 place the three rakes side by side; the 0.2 share also staggers
        // them vertically by 14 pixels each.
        const double off = (i - 1) * 70.0;
        Bloom(cv, 5, 0.6, [&](cairo_t* c) {
            cairo_move_to(c, C - 170 + off, C - 170 - off * 0.2);
            cairo_curve_to(c, C - 60 + off, C - 40, C + off, C + 40, C + 150 + off, C + 170 - off * 0.2);
            SetColor(c, kWhite);
            cairo_set_line_width(c, 36);
            cairo_stroke(c);
        });
        const Vec a{C - 170 + off, C - 170 - off * 0.2}, b{C + 150 + off, C + 170 - off * 0.2};
        std::vector<Vec> pts;
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            // Bows the straight line from a to b by up to 30 pixels left and 10 down at its
            // middle, leaving both ends in place.
            pts.push_back(Lerp(a, b, t) + Vec{-std::sin(t * kPi) * 30, std::sin(t * kPi) * 10});
        }
        std::vector<Vec> poly;
        for (int k = 0; k <= 20; ++k) {
            const double w = 18 * std::sin(k / 20.0 * kPi);
            // The offset (0.7, -0.7) is roughly at right angles to the diagonal rake. At the
            // middle it gives about 18 pixels to each side, close to the 36 wide glow, and at both
            // ends it shrinks to zero, which makes the points sharp.
            poly.push_back(pts[k] + Vec{w * 0.7, -w * 0.7});
        }
        for (int k = 20; k >= 0; --k) {
            const double w = 18 * std::sin(k / 20.0 * kPi);
            poly.push_back(pts[k] - Vec{w * 0.7, -w * 0.7});
        }
        Polygon(cr, poly);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i) {
        const Vec p{rng.Range(C - 200, C + 200), rng.Range(C - 100, C + 220)};
        Drop(cr, p, Vec{rng.Range(-0.5, 0.5), 1}, rng.Range(6, 12));
        SetColor(cr, Grey(0.9, 0.95));
        cairo_fill(cr);
    }
}

void Clock(Canvas& cv, bool rune) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 10, 0.7, [&](cairo_t* c) { Glow(c, {C, C}, 230, 0.6); });
    for (int i = 0; i < 2; ++i) {
        Ellipse(cr, C, C, 190 - i * 30, 190 - i * 30);
        SetColor(cr, Grey(1, 0.9));
        cairo_set_line_width(cr, 10 - i * 5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const Vec p = Vec{C, C} + Vec::Polar(a, 145);
        if (rune) {
            // An angle of 2.1 radians is close to a third of a turn, so this is a nearly even
            // triangle with its tip pointing outward.
            Polygon(cr, {p + Vec::Polar(a, 12), p + Vec::Polar(a + 2.1, 12), p + Vec::Polar(a - 2.1, 12)});
            SetColor(cr, kWhite);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, p.x, p.y);
            // Marks run inward from radius 145. Every third one is a quarter mark, 27 long and 8
            // wide; the others are 13 long and 4 wide.
            const Vec q = Vec{C, C} + Vec::Polar(a, i % 3 == 0 ? 118 : 132);
            cairo_line_to(cr, q.x, q.y);
            SetColor(cr, kWhite);
            cairo_set_line_width(cr, i % 3 == 0 ? 8 : 4);
            cairo_stroke(cr);
        }
    }
    if (rune) {
        for (int k = 0; k < 2; ++k) {
            std::vector<Vec> tri;
            for (int i = 0; i < 3; ++i) {
                // The second triangle is turned by kPi, so the two together form a six-pointed
                // star.
                tri.push_back(Vec{C, C} + Vec::Polar(-kPi / 2 + k * kPi + i * 2 * kPi / 3, 120));
            }
            Polygon(cr, tri);
        }
        SetColor(cr, Grey(1, 0.85));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return;
    }
    cairo_move_to(cr, C, C);
    cairo_line_to(cr, C, C - 110);
    cairo_move_to(cr, C, C);
    cairo_line_to(cr, C + 70, C + 30);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // A sweep over the top of the dial. Its band covers radius 204 to 226, clear of the outer
    // ring, which ends at 195.
    Swoosh(cr, {C, C}, 215, -kPi * 0.9, -kPi * 0.2, 22);
    SetColor(cr, Grey(1, 0.7));
    cairo_fill(cr);
}

void Holy(Canvas& cv, Rng& rng, int points) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 12, 1.0, [&](cairo_t* c) { Glow(c, {C, C}, 240, 1.0); });
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        const double len = i % 2 == 0 ? 250 : 170;
        Polygon(cr, {{C, C}, Vec{C, C} + Vec::Polar(a - 0.04, len), Vec{C, C} + Vec::Polar(a + 0.04, len)});
        // Each ray's gradient ends at that ray's own length, so the short ones of 170 fade to
        // nothing just as the long ones of 250 do.
        auto g = Radial(C, C, 0, len, {{0, Grey(1, 0.9)}, {1, Grey(1, 0)}});
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    Star(cr, C, C, 200, 26, points, 0);
    auto g = Radial(C, C, 0, 200, {{0, kWhite}, {1, Grey(0.9, 0.6)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    Glow(cr, {C, C}, 90, 1);
    for (int i = 0; i < 6; ++i) {
        Spark(cr, Vec{C, C} + Vec::Polar(rng.Range(0, 2 * kPi), rng.Range(130, 220)), rng.Range(8, 14));
    }
}

void Dark(Canvas& cv, Rng& rng, bool storm) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 8, 0.8, [&](cairo_t* c) { Glow(c, {C, C}, 220, 0.7); });
    for (int i = 0; i < (storm ? 9 : 6); ++i) {
        SaveScope s(cr);
        cairo_translate(cr, C, C);
        // The divisor must match the loop count above for the arms to spread evenly: 60 degrees
        // apart for 6, 40 for 9. Radii cycle through 80, 120 and 160, and both counts are
        // multiples of 3, so the cycle closes without a seam.
        cairo_rotate(cr, i * 2 * kPi / (storm ? 9 : 6));
        Swoosh(cr, {0, 0}, 80 + (i % 3) * 40, 0, kPi * 0.8, 30);
        SetColor(cr, Grey(0.85, 0.85));
        cairo_fill(cr);
    }
    // A dark heart: the tint turns grey to shadow and the core stays bright.
    Ellipse(cr, C, C, 70, 70);
    auto g = Radial(C, C, 0, 70, {{0, Grey(1, 1)}, {0.6, Grey(0.6, 0.9)}, {1, Grey(0.4, 0.6)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = rng.Range(0, 2 * kPi);
        const Vec p = Vec{C, C} + Vec::Polar(a, rng.Range(110, 220));
        // Tips point at the centre, so the drops seem to be drawn into it.
        Drop(cr, p, Vec::Polar(a + kPi, 1), rng.Range(6, 12));
        SetColor(cr, Grey(0.9, 0.9));
        cairo_fill(cr);
    }
}

void MultiHit(Canvas& cv, Rng& rng, int hits) {
    cairo_t* cr = cv.cr();
    for (int i = 0; i < hits; ++i) {
        // Odd hits are turned by a further 90 degrees, so that successive cuts tend to cross.
        const double a = rng.Range(-1.2, 1.2) + (i % 2) * kPi / 2;
        const Vec p = Vec{C, C} + Vec{rng.Range(-60, 60), rng.Range(-60, 60)};
        const Vec d = Vec::Polar(a, 1);
        Bloom(cv, 4, 0.7, [&](cairo_t* c) {
            cairo_move_to(c, p.x - d.x * 190, p.y - d.y * 190);
            cairo_line_to(c, p.x + d.x * 190, p.y + d.y * 190);
            SetColor(c, kWhite);
            cairo_set_line_width(c, 26);
            cairo_stroke(c);
        });
        const Vec n = d.Perp();
        // A long diamond, 400 from tip to tip and 20 across, with d being the unit direction. The
        // glow line is a little shorter, 380, before the blur spreads it.
        Polygon(cr, {p - d * 200.0, p + n * 10.0, p + d * 200.0, p - n * 10.0});
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const Vec p{C + rng.Range(-150, 150), C + rng.Range(-150, 150)};
        Star(cr, p.x, p.y, rng.Range(30, 50), 8, 6, rng.Range(0, 1));
        SetColor(cr, Grey(1, 0.95));
        cairo_fill(cr);
        Glow(cr, p, 40, 0.7);
    }
}

void Aura(Canvas& cv, Rng& rng) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 10, 0.9, [&](cairo_t* c) {
        cairo_rectangle(c, C - 120, 0, 240, S);
        // The gradient starts at the bottom edge and reaches zero opacity at the top, so the
        // column of light rises from the ground; the blur softens its straight sides.
        auto g = Linear(0, S, 0, 0, {{0, Grey(1, 0.9)}, {1, Grey(1, 0)}});
        cairo_set_source(c, g.get());
        cairo_fill(c);
    });
    Ellipse(cr, C, C + 170, 180, 50);
    SetColor(cr, Grey(1, 0.9));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        const double x = C - 150 + i * 60 + rng.Range(-10, 10);
        const double y = C + rng.Range(-160, 120);
        // An upward arrow: a head 52 wide with its tip 40 above y, and a shaft 20 wide ending 30
        // below. One arrow stands in each 60 pixel column, so the jitter can't bunch them up.
        Polygon(cr, {{x, y - 40},
                     {x + 26, y - 8},
                     {x + 10, y - 8},
                     {x + 10, y + 30},
                     {x - 10, y + 30},
                     {x - 10, y - 8},
                     {x - 26, y - 8}});
        SetColor(cr, Grey(1, 0.9));
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        Spark(cr, {rng.Range(C - 180, C + 180), rng.Range(40, S - 60)}, rng.Range(4, 9));
    }
}

void Thunder(Canvas& cv, Rng& rng, int bolts) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 12, 1.0, [&](cairo_t* c) { Glow(c, {C, C + 150}, 200, 1.0); });
    for (int i = 0; i < bolts; ++i) {
        const Vec top{C + rng.Range(-160, 160), 0};
        // Bolts start anywhere along 320 pixels of the top edge but land within 30 of the centre
        // at one height. The glow painted after them, with radius 110, covers their slightly
        // scattered ends.
        Bolt(cr, rng, top, {C + rng.Range(-30, 30), C + 170}, 14, 2);
    }
    Glow(cr, {C, C + 170}, 110, 1.0);
    Ellipse(cr, C, C + 180, 140, 28);
    SetColor(cr, Grey(1, 0.8));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void Doom(Canvas& cv, Rng& rng) {
    cairo_t* cr = cv.cr();
    Bloom(cv, 14, 1.0, [&](cairo_t* c) { Glow(c, {C, C}, 250, 1.0); });
    for (int ring = 0; ring < 3; ++ring) {
        std::vector<Vec> spikes;
        const int n = 18 + ring * 6;
        for (int i = 0; i < n * 2; ++i) {
            const double a = i * kPi / n + ring * 0.2;
            // Tips lie at 240, 190 and 140, notches 50 further in, so the notches of one ring sit
            // at the tip radius of the next. The rings have 18, 24 and 30 spikes and are turned
            // 0.2 radians from each other, which keeps their spikes from lining up.
            spikes.push_back(Vec{C, C} + Vec::Polar(a, i % 2 == 0 ? 240 - ring * 50 : 190 - ring * 50));
        }
        Polygon(cr, spikes);
        SetColor(cr, Grey(1 - ring * 0.1, 0.5 + ring * 0.2));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // The eye of the end: a slit of light in the burst.
    SmoothClosed(cr, {{C - 120, C}, {C, C - 60}, {C + 120, C}, {C, C + 60}}, 0.6);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Ellipse(cr, C, C, 14, 48);
    SetColor(cr, Grey(0.35));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        Spark(cr, Vec{C, C} + Vec::Polar(rng.Range(0, 2 * kPi), rng.Range(150, 240)), rng.Range(8, 14));
    }
}

} // namespace

// The case numbers are the ids callers pass, so renumbering one changes which sprite an id means.
// Several ids share a painter with other arguments, as 7, 17 and 26 do with Thunder.
Canvas DrawEffect(int id) {
    Canvas cv(S, S);
    // The id is widened before multiplying, so the arithmetic is unsigned and can't overflow as an
    // int. Id 7 gives the seed 6842; ids that share a painter get different seeds and so differ in
    // detail too.
    Rng rng(std::uint64_t(id) * 977 + 3);
    switch (id) {
    case 0:
        Slash(cv, rng, 0.2, 170, 46);
        break;
    case 1:
        Impact(cv, rng, 200, 10);
        break;
    case 2:
        Flames(cv, rng, 5, 300);
        break;
    case 3:
        Splash(cv, rng, false);
        break;
    case 4:
        Rocks(cv, rng, false);
        break;
    case 5:
        Wind(cv, rng, false);
        break;
    case 6:
        Cloudy(cv, rng, false);
        break;
    case 7:
        Thunder(cv, rng, 2);
        break;
    case 8:
        Shield(cv, false);
        break;
    case 9:
        Heal(cv, rng, false);
        break;
    case 10:
        Drips(cv, rng);
        break;
    case 11:
        Claws(cv, rng);
        break;
    case 12:
        Clock(cv, false);
        break;
    case 13:
        Holy(cv, rng, 4);
        break;
    case 14:
        Dark(cv, rng, false);
        break;
    case 15:
        MultiHit(cv, rng, 4);
        break;
    case 16:
        Aura(cv, rng);
        break;
    case 17:
        Thunder(cv, rng, 3);
        break;
    case 18:
        Doom(cv, rng);
        break;
    // Later ids: the families again with a twist.
    case 19:
        CrossSlash(cv, rng);
        break;
    case 20:
        Impact(cv, rng, 235, 14);
        break;
    case 21:
        Flames(cv, rng, 3, 380);
        break;
    case 22:
        Splash(cv, rng, true);
        break;
    case 23:
        Rocks(cv, rng, true);
        break;
    case 24:
        Wind(cv, rng, true);
        break;
    case 25:
        Cloudy(cv, rng, true);
        break;
    case 26:
        Thunder(cv, rng, 5);
        break;
    case 27:
        Shield(cv, true);
        break;
    case 28:
        Heal(cv, rng, true);
        break;
    case 29:
        Holy(cv, rng, 8);
        break;
    case 30:
        Dark(cv, rng, true);
        break;
    default:
        // Reached by 31 and by any id outside 0 to 30, negative ones included, so an unknown id
        // still gives a picture. Clock uses no random numbers, so those ids all look the same.
        Clock(cv, true);
        break;
    }
    return cv;
}

// Builds three tapered rakes as closed outlines, the upper edge from left to right and the lower
// edge back. Bloom is fixed to the square sprite size, so a wide half-transparent stroke around
// each rake stands in for the glow. Nothing here is random.
Canvas DrawEnemyAttack() {
    // Three claw rakes across a wide strip, drawn at twice the strip's size.
    constexpr int EW = 1120, EH = 240;
    Canvas cv(EW, EH);
    cairo_t* cr = cv.cr();
    for (int i = 0; i < 3; ++i) {
        const double y = 60 + i * 60;
        // Each rake is 940 long and starts 30 further right than the one above: 60 to 1000, 90 to
        // 1030, 120 to 1060.
        const double x0 = 60 + i * 30, x1 = EW - 60 - (2 - i) * 30;
        std::vector<Vec> poly;
        for (int k = 0; k <= 30; ++k) {
            const double t = k / 30.0;
            const double w = 14 * std::sin(t * kPi);
            // Three terms shape the edge: w gives the thickness, 14 at the middle and zero at the
            // ends, the sine lifts the middle by 10, and the last term tilts the rake from 20
            // above to 20 below y. The lower edge must repeat the last two, or the sides would
            // drift apart.
            poly.push_back({x0 + (x1 - x0) * t, y - w + std::sin(t * kPi) * -10 + (t - 0.5) * 40});
        }
        for (int k = 30; k >= 0; --k) {
            const double t = k / 30.0;
            const double w = 14 * std::sin(t * kPi);
            poly.push_back({x0 + (x1 - x0) * t, y + w + std::sin(t * kPi) * -10 + (t - 0.5) * 40});
        }
        Polygon(cr, poly);
        SetColor(cr, Grey(1, 0.5));
        cairo_set_line_width(cr, 16);
        // The stroke keeps the path for the white fill, which then covers the inner half of the
        // stroke and leaves 8 pixels of halo outside.
        cairo_stroke_preserve(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    return cv;
}

} // namespace zt::art
