/*
 * Paints five portrait backgrounds of 1080 by 1920, one function per scene, with DrawMap choosing
 * among them. A scene works from far to near: sky, distant shapes, middle ground, then foreground
 * and floating specks, so the order of calls decides what hides what. Each scene seeds its own
 * noise and its own random source, and the helpers draw from that source by reference, so adding
 * or removing one random draw shifts the random shapes after it in that scene. Finish comes last
 * because it rewrites the pixels already painted.
 */
#include "art/Decor.h"
#include "art/Pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int W = 1080, H = 1920;

using Stops = std::vector<std::pair<double, Rgba>>;

// Covers the whole canvas, so it has to be the first call of a scene. Stop positions are fractions
// of the full height: 0.5 is y 960. Below the last stop the final colour simply carries on, which
// later layers mostly hide.
void Sky(cairo_t* cr, const Stops& stops) {
    auto g = Linear(0, 0, 0, H, stops);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

// A ridgeline across the screen from noise, filled downward with a vertical gradient.
// `ridged` folds the noise into sharp peaks.
void Ridge(cairo_t* cr, const Noise& noise, double base, double amp, double freq, bool ridged,
           const Stops& fill, double bottom = H) {
    // The outline starts at the lower left, follows the noise in steps of 6, and closes along the
    // bottom; the 20 units beyond either side keep its upright edges out of sight. base is the
    // foot of the relief, and amp lifts it upward. base also picks the row of noise that is read,
    // so ridges sharing one Noise differ in shape, and changing base changes the skyline as well
    // as its height.
    cairo_new_path(cr);
    cairo_move_to(cr, -20, bottom);
    for (int x = -20; x <= W + 20; x += 6) {
        double n = noise.Fractal(x * freq, base * 0.01, 5);
        if (ridged) {
            // The fold turns the middle of the noise into a crest: 0.5 becomes 1, while 0.25 and
            // 0.75 both become 0.5. Squaring then lowers the flanks, here to 0.25, and leaves the
            // peaks narrow.
            n = 1 - std::fabs(2 * n - 1);
            n = n * n;
        }
        cairo_line_to(cr, x, base - amp * n);
    }
    cairo_line_to(cr, W + 20, bottom);
    cairo_close_path(cr);
    auto g = Linear(0, base - amp, 0, bottom, fill);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// Soft shapes: drawn at a quarter of the size, blurred, then laid over the picture.
template <typename F> void Soft(Canvas& target, int blur, double alpha, F&& draw) {
    // The layer is 270 by 480, and its context is scaled by a quarter, so draw can use ordinary
    // map coordinates. One layer pixel covers four map units, which makes a small blur go far at
    // little cost. draw must paint on the context it is handed; painting on the scene's own would
    // skip the blur. The result lands on top of whatever is already on target, so the place of the
    // call matters.
    Canvas layer(W / 4, H / 4);
    cairo_scale(layer.cr(), 0.25, 0.25);
    draw(layer.cr());
    BoxBlur(layer, blur, 3);
    target.Draw(layer, 0, 0, 4.0, alpha);
}

void Cloud(cairo_t* cr, Rng& rng, double cx, double cy, double w, double h, const Rgba& top,
           const Rgba& bottom) {
    // A cloud is a row of overlapping ellipses. There are at least seven, so puffs - 1 is not zero
    // in the division below. The sine makes the radius 0.45 of h at the ends and the full h in the
    // middle, before a random factor of 0.8 to 1.1.
    const int puffs = 7 + rng.Int(0, 4);
    for (int i = 0; i < puffs; ++i) {
        const double t = double(i) / (puffs - 1);
        const double x = cx - w / 2 + t * w + rng.Range(-w * 0.05, w * 0.05);
        const double r = h * (0.45 + 0.55 * std::sin(t * kPi)) * rng.Range(0.8, 1.1);
        Ellipse(cr, x, cy - r * 0.3, r, r * 0.8);
        auto g = Linear(0, cy - r * 1.1, 0, cy + r * 0.5, {{0, top}, {1, bottom}});
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
}

// Spreads count thin wedges evenly over spread radians around angle, with a slight jitter. In the
// meadow seven rays over 0.9 radians lie 0.15 apart. The max keeps a single ray from dividing by
// zero, and that ray then falls on the near edge of the fan, at angle - spread / 2. The wedges are
// filled one by one, so overlapping rays add up to brighter light.
void Rays(cairo_t* cr, Vec from, double angle, double spread, int count, double length, const Rgba& color,
          Rng& rng) {
    for (int i = 0; i < count; ++i) {
        const double a = angle + spread * (double(i) / std::max(1, count - 1) - 0.5) + rng.Range(-0.02, 0.02);
        const double w = rng.Range(0.015, 0.045);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, from.x + std::cos(a - w) * length, from.y + std::sin(a - w) * length);
        cairo_line_to(cr, from.x + std::cos(a + w) * length, from.y + std::sin(a + w) * length);
        cairo_close_path(cr);
        auto g = Radial(from.x, from.y, 0, length, {{0, color}, {1, color.WithAlpha(0)}});
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
}

// Builds the tree as one outline, down the right side from the tip and back up the left. The
// second loop repeats the formulas of the first in reverse, so the two must change together or the
// tree turns lopsided. For h = 100 the branch tips sit 77, 54, 31 and 8 above base, with
// half-widths of 18, 31, 44 and 57; the last 8 units are the trunk.
void Conifer(cairo_t* cr, double x, double base, double h, const Rgba& color) {
    std::vector<Vec> pts = {{x, base - h}};
    const int tiers = 4;
    for (int i = 1; i <= tiers; ++i) {
        const double y = base - h + h * i / double(tiers) * 0.92;
        const double w = h * 0.13 * i + h * 0.05;
        pts.push_back({x + w, y});
        if (i < tiers) {
            pts.push_back({x + w * 0.45, y - h * 0.04});
        }
    }
    pts.push_back({x + h * 0.04, base});
    pts.push_back({x - h * 0.04, base});
    for (int i = tiers; i >= 1; --i) {
        const double y = base - h + h * i / double(tiers) * 0.92;
        const double w = h * 0.13 * i + h * 0.05;
        if (i < tiers) {
            pts.push_back({x - w * 0.45, y - h * 0.04});
        }
        pts.push_back({x - w, y});
    }
    Polygon(cr, pts);
    SetColor(cr, color);
    cairo_fill(cr);
}

void RoundTree(cairo_t* cr, Rng& rng, double x, double base, double h, const Rgba& color, const Rgba& light) {
    cairo_rectangle(cr, x - h * 0.04, base - h * 0.4, h * 0.08, h * 0.4);
    SetColor(cr, color.Darker(0.3));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double px = x + rng.Range(-h * 0.22, h * 0.22), py = base - h * rng.Range(0.55, 0.85);
        const double r = h * rng.Range(0.18, 0.28);
        Ellipse(cr, px, py, r, r * 0.9);
        auto g =
            Linear(px - r, py - r, px + r * 0.5, py + r, {{0, light}, {0.45, color}, {1, color.Darker(0.2)}});
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
}

// Paint-like mottling: low-frequency light and shade over everything, then a vignette.
void Finish(Canvas& canvas, std::uint64_t seed, double mottle, double vignette) {
    {
        // stride indexes a pointer to 32-bit pixels, so it is counted in pixels here, not in bytes
        // as in Cairo's own calls.
        const int w = canvas.width(), h = canvas.height(), stride = canvas.Stride();
        std::uint32_t* px = canvas.Pixels();
        Noise noise(seed);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double n = noise.Fractal(x * 0.006, y * 0.006, 3) - 0.5;
                // With noise between 0 and 1 the factor stays within half of mottle either side of
                // 1. For 0.08 that is 0.96 to 1.04, which turns a channel of 200 into 192 to 208.
                // Alpha is copied unchanged.
                const double f = 1.0 + n * mottle;
                std::uint32_t v = px[y * stride + x];
                std::uint32_t out = v & 0xff000000u;
                for (int c = 0; c < 3; ++c) {
                    const double ch = double((v >> (c * 8)) & 0xff) * f;
                    // Clamping comes before the rounding half is added: 255 + 0.5 is cut back to
                    // 255, so a bright channel cannot spill into the next one.
                    out |= std::uint32_t(std::clamp(ch, 0.0, 255.0) + 0.5) << (c * 8);
                }
                px[y * stride + x] = out;
            }
        }
        // Cairo has to be told that its pixels were changed directly before it draws on them
        // again, as the vignette below does.
        canvas.MarkDirty();
    }
    cairo_t* cr = canvas.cr();
    // The darkening is clear up to 576 from the centre (540, 864) and would reach full strength at
    // about 1498, beyond the canvas. A bottom corner is about 1186 away, or 66% of the way, so a
    // vignette of 0.4 gives it an alpha near 0.26.
    auto g =
        Radial(W / 2.0, H * 0.45, H * 0.3, H * 0.78, {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, vignette}}});
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

void Motes(cairo_t* cr, Rng& rng, int count, double y0, double y1, const Rgba& color, double rmin,
           double rmax) {
    Pen pen(cr);
    for (int i = 0; i < count; ++i) {
        const Vec p{rng.Range(0, W), rng.Range(y0, y1)};
        const double r = rng.Range(rmin, rmax);
        pen.Glow(p, r * 4, color.WithAlpha(color.a * 0.45));
        Ellipse(cr, p.x, p.y, r, r);
        SetColor(cr, color.Lighter(0.5));
        cairo_fill(cr);
    }
}

// Paints a sunlit meadow. The glow at (780, 640) stands for the sun, and the rays near the end
// start just above it at (780, 620), so the two positions belong together. The rays are painted
// after the grass so that their light falls over the whole scene.
Canvas Meadow() {
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    Rng rng(100);
    Noise noise(101);
    Sky(cr, {{0, Rgba::Hex(0x4a8fdc)},
             {0.25, Rgba::Hex(0x8cc4ee)},
             {0.42, Rgba::Hex(0xdcecf2)},
             {0.5, Rgba::Hex(0xfbf0d4)}});
    Pen(cr).Glow({780, 640}, 520, Rgba::Hex(0xfff4c8, 0.75));
    Soft(canvas, 3, 0.95, [&](cairo_t* c) {
        Cloud(c, rng, 250, 330, 420, 90, Rgba::Hex(0xffffff), Rgba::Hex(0xc8dcf0));
        Cloud(c, rng, 820, 230, 360, 70, Rgba::Hex(0xffffff), Rgba::Hex(0xd0e0f4));
        Cloud(c, rng, 620, 520, 300, 55, Rgba::Hex(0xfffaf0), Rgba::Hex(0xe0e4ee));
    });
    Ridge(cr, noise, 860, 260, 0.0022, true, {{0, Rgba::Hex(0xa6bedc)}, {1, Rgba::Hex(0xdde6ee)}});
    // Snow on the far peaks, as a lighter ridge clipped high.
    Ridge(cr, noise, 900, 160, 0.0031, false, {{0, Rgba::Hex(0x88aabc)}, {1, Rgba::Hex(0xbcd2d4)}});
    Soft(canvas, 4, 0.6, [&](cairo_t* c) {
        cairo_rectangle(c, 0, 840, W, 120);
        SetColor(c, Rgba::Hex(0xf4f2e8));
        cairo_fill(c);
    });
    Ridge(cr, noise, 980, 90, 0.004, false, {{0, Rgba::Hex(0x5c8c74)}, {1, Rgba::Hex(0x7aa488)}});
    for (int x = -20; x < W + 40; x += rng.Int(26, 44)) {
        // This reads the same noise as the ridge just painted: 9.8 is its base of 980 times 0.01,
        // and 0.004 is its frequency. The trees therefore rise and fall with that skyline. With
        // the 30 added below, their feet sit at 1040 - 60n against a crest of 980 - 90n, so they
        // are rooted under it. Changing the ridge means changing these numbers too.
        const double base = 1010 - 60 * noise.Fractal(x * 0.004, 9.8, 5);
        Conifer(cr, x, base + 30, rng.Range(90, 150), Rgba::Hex(0x3e6e5a));
    }
    Ridge(cr, noise, 1080, 50, 0.005, false, {{0, Rgba::Hex(0x4a7a3e)}, {1, Rgba::Hex(0x5a8a44)}});
    for (int x = -40; x < W + 60; x += rng.Int(60, 100)) {
        RoundTree(cr, rng, x, 1090 - 20 * noise.At(x * 0.01, 3), rng.Range(130, 190), Rgba::Hex(0x3a6a34),
                  Rgba::Hex(0x7aae52));
    }
    // The meadow: broad bands of light across the grass.
    Ridge(cr, noise, 1130, 30, 0.003, false,
          {{0, Rgba::Hex(0x8cc45c)}, {0.3, Rgba::Hex(0x6aa848)}, {1, Rgba::Hex(0x2e5a2a)}});
    Soft(canvas, 6, 0.5, [&](cairo_t* c) {
        for (int i = 0; i < 5; ++i) {
            Ellipse(c, rng.Range(100, 980), rng.Range(1200, 1500), rng.Range(160, 300), rng.Range(30, 60));
            SetColor(c, Rgba::Hex(0xd8f088, 0.6));
            cairo_fill(c);
        }
    });
    for (int i = 0; i < 260; ++i) {
        const double y = rng.Range(1150, 1700);
        const Vec p{rng.Range(0, W), y};
        // Flowers grow with their distance down the picture, from 2 at y 1150 to about 5.9 at
        // 1700, which gives the field its depth.
        const double s = 2 + (y - 1150) / 140;
        const Rgba colors[4] = {Rgba::Hex(0xffffff), Rgba::Hex(0xffe070), Rgba::Hex(0xff9ac0),
                                Rgba::Hex(0xc8b0ff)};
        Ellipse(cr, p.x, p.y, s, s * 0.8);
        SetColor(cr, colors[rng.Int(0, 3)].WithAlpha(0.85));
        cairo_fill(cr);
    }
    // Tall grass along the bottom edge, darker for depth.
    for (int i = 0; i < 340; ++i) {
        // Blades are rooted 10 below the canvas so that their cut ends stay hidden. Two curves run
        // from a foot 12 wide to a shared tip, which lean moves sideways.
        const double x = rng.Range(-10, W + 10);
        const double base = H + 10;
        const double h = rng.Range(80, 260);
        const double lean = rng.Range(-40, 40);
        cairo_move_to(cr, x - 6, base);
        cairo_curve_to(cr, x - 2, base - h * 0.5, x + lean * 0.5, base - h * 0.8, x + lean, base - h);
        cairo_curve_to(cr, x + lean * 0.4, base - h * 0.7, x + 4, base - h * 0.4, x + 6, base);
        cairo_close_path(cr);
        SetColor(cr, Rgba::Hex(0x1e4220).Mix(Rgba::Hex(0x3a6a2a), rng.Uniform()).WithAlpha(0.9));
        cairo_fill(cr);
    }
    Rays(cr, {780, 620}, kPi * 0.62, 0.9, 7, 1500, Rgba::Hex(0xfff6d8, 0.16), rng);
    Motes(cr, rng, 26, 700, 1500, Rgba::Hex(0xfff8c0, 0.9), 2, 4);
    Finish(canvas, 102, 0.08, 0.4);
    return canvas;
}

// Paints one pointed crystal standing on base. lean is a fraction of the height: with h 200 and
// lean 0.25 the tip moves 50 to the side, and the shoulders, at 0.8 of the height, move 40. The
// close stops at 0.45 and 0.5 make an abrupt step in colour that reads as the edge between two
// faces.
void Crystal(cairo_t* cr, Vec base, double h, double w, double lean, const Rgba& color) {
    const Vec tip = base + Vec{lean * h, -h};
    const Vec l = base + Vec{-w, -h * 0.12}, r = base + Vec{w, -h * 0.12};
    const Vec sl = base + Vec{-w * 0.9 + lean * h * 0.8, -h * 0.8},
              sr = base + Vec{w * 0.9 + lean * h * 0.8, -h * 0.8};
    Polygon(cr, {base + Vec{-w, 0}, l, sl, tip, sr, r, base + Vec{w, 0}});
    auto g =
        Linear(base.x - w, 0, base.x + w, 0,
               {{0, color.Lighter(0.5)}, {0.45, color}, {0.5, color.Darker(0.25)}, {1, color.Darker(0.5)}});
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    SetColor(cr, color.Lighter(0.7).WithAlpha(0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, base.x + lean * h * 0.1, base.y);
    cairo_line_to(cr, tip.x, tip.y);
    SetColor(cr, Rgba{1, 1, 1, 0.55});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

Canvas Cave() {
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    Rng rng(200);
    Noise noise(201);
    Sky(cr, {{0, Rgba::Hex(0x0a0820)},
             {0.4, Rgba::Hex(0x1c1a48)},
             {0.6, Rgba::Hex(0x2a2058)},
             {1, Rgba::Hex(0x120c26)}});
    Soft(canvas, 8, 1.0, [&](cairo_t* c) {
        Pen p(c);
        p.Glow({540, 860}, 620, Rgba::Hex(0x3ad8ff, 0.45));
        p.Glow({180, 1160}, 380, Rgba::Hex(0xd84aff, 0.4));
        p.Glow({900, 1080}, 360, Rgba::Hex(0x4affd0, 0.35));
    });
    // Stalactites in three depths, the far ones hazy.
    const Rgba depths[3] = {Rgba::Hex(0x3a3470), Rgba::Hex(0x241e50), Rgba::Hex(0x120c2a)};
    // Each layer is one path that starts above the canvas and runs left to right, dropping to a
    // tip and climbing back to the same top for each stalactite. A width is at least 40, so x
    // keeps advancing and the loop ends. Later layers are darker and wider, and cover the hazy
    // ones.
    for (int d = 0; d < 3; ++d) {
        cairo_new_path(cr);
        cairo_move_to(cr, -20, -10);
        double x = -20;
        while (x < W + 20) {
            const double w = rng.Range(40, 120) * (1 + d * 0.4);
            const double len = rng.Range(120, 420) * (1 + d * 0.35) * (d == 2 ? 0.8 : 1.0);
            const double top = 120 + d * 40 + 60 * noise.At(x * 0.01, d);
            cairo_line_to(cr, x, top);
            cairo_line_to(cr, x + w * 0.5 + rng.Range(-8, 8), top + len);
            x += w;
            cairo_line_to(cr, x, top);
        }
        cairo_line_to(cr, W + 20, -10);
        cairo_close_path(cr);
        SetColor(cr, depths[d]);
        cairo_fill(cr);
    }
    // A shaft of light from an opening far above.
    Rays(cr, {600, -100}, kPi * 0.5, 0.25, 5, 1500, Rgba::Hex(0xa8f0ff, 0.12), rng);
    // The cave floor and far walls.
    Ridge(cr, noise, 1150, 160, 0.003, true, {{0, Rgba::Hex(0x2a2660)}, {1, Rgba::Hex(0x1e1a44)}});
    const Rgba hues[3] = {Rgba::Hex(0x5ae0ff), Rgba::Hex(0xc46aff), Rgba::Hex(0x6affd8)};
    for (int i = 0; i < 9; ++i) {
        const double x = rng.Range(40, 1040);
        const Rgba col = hues[rng.Int(0, 2)];
        Crystal(cr, {x, 1150 - rng.Range(0, 60)}, rng.Range(60, 140), rng.Range(14, 26),
                rng.Range(-0.25, 0.25), col.Darker(0.2));
    }
    Ridge(cr, noise, 1280, 90, 0.004, false, {{0, Rgba::Hex(0x1c1840)}, {1, Rgba::Hex(0x0c0a1e)}});
    // Crystal clusters at the sides frame the arena without crowding it.
    const Vec clusters[4] = {{70, 1420}, {1010, 1380}, {170, 1320}, {900, 1300}};
    // The first two clusters stand lower and nearer the sides and get full-size crystals; the
    // other two are shrunk to look further off. k % 3 gives the fourth cluster the first hue
    // again.
    for (int k = 0; k < 4; ++k) {
        const Rgba col = hues[k % 3];
        Pen(cr).Glow(clusters[k] + Vec{0, -120}, 260, col.WithAlpha(0.35));
        for (int i = 0; i < 6; ++i) {
            Crystal(cr, clusters[k] + Vec{rng.Range(-70, 70), rng.Range(-10, 20)},
                    rng.Range(140, 320) * (k < 2 ? 1.0 : 0.6), rng.Range(24, 44) * (k < 2 ? 1.0 : 0.7),
                    rng.Range(-0.35, 0.35), col);
        }
    }
    // A still pool that mirrors the glow.
    Ellipse(cr, 540, 1560, 420, 70);
    // The gradient's ends, 1490 and 1630, are the top and bottom of the ellipse at 1560 with a
    // half-height of 70, so they should move with it.
    auto pool = Linear(0, 1490, 0, 1630, {{0, Rgba::Hex(0x5ae0ff, 0.35)}, {1, Rgba::Hex(0x2a6ad8, 0.1)}});
    cairo_set_source(cr, pool.get());
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        Ellipse(cr, 540 + rng.Range(-200, 200), 1540 + i * 12, rng.Range(80, 220), 2);
        SetColor(cr, Rgba::Hex(0xc8f8ff, 0.3));
        cairo_fill(cr);
    }
    Motes(cr, rng, 40, 300, 1600, Rgba::Hex(0x9af0ff, 0.9), 2, 5);
    Finish(canvas, 202, 0.1, 0.55);
    return canvas;
}

Canvas Volcano() {
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    Rng rng(300);
    Noise noise(301);
    Sky(cr, {{0, Rgba::Hex(0x1a0810)},
             {0.22, Rgba::Hex(0x4a1418)},
             {0.42, Rgba::Hex(0xa83a1e)},
             {0.52, Rgba::Hex(0xf0863a)}});
    // The smoking cone far away, lit from its own crater.
    Soft(canvas, 5, 1.0, [&](cairo_t* c) {
        Pen(c).Glow({660, 640}, 420, Rgba::Hex(0xff8a3a, 0.6));
        // The plume, lit orange from the crater below and fading into the dark above.
        for (int i = 0; i < 11; ++i) {
            // The plume climbs from y 610 to -10 in eleven steps, drifting right by 22 a step and
            // widening from 80 to 240. lit falls by 0.12 a step and would go negative from the
            // tenth, hence the max. The middle puff is raised and lit more strongly than its
            // neighbours.
            const double y = 610 - i * 62;
            for (int k = 0; k < 3; ++k) {
                Ellipse(c, 660 + std::sin(i * 0.9) * 50 + i * 22 + (k - 1) * (50 + i * 10),
                        y + (k == 1 ? -20 : 0), 80 + i * 16, 60 + i * 9);
                const double lit = std::max(0.0, 1 - i * 0.12);
                SetColor(c,
                         Rgba::Hex(0x3a1a1c, 0.85).Mix(Rgba::Hex(0xb8542a, 0.9), lit * (k == 1 ? 0.8 : 0.6)));
                cairo_fill(c);
            }
        }
    });
    cairo_new_path(cr);
    cairo_move_to(cr, 320, 980);
    cairo_curve_to(cr, 480, 860, 560, 700, 610, 660);
    cairo_line_to(cr, 710, 660);
    cairo_curve_to(cr, 770, 720, 860, 880, 1000, 980);
    cairo_close_path(cr);
    auto cone = Linear(0, 660, 0, 980, {{0, Rgba::Hex(0x4a1e1c)}, {1, Rgba::Hex(0x7a3424)}});
    cairo_set_source(cr, cone.get());
    cairo_fill(cr);
    Pen(cr).Glow({660, 664}, 90, Rgba::Hex(0xffd060, 0.9));
    for (int i = 0; i < 3; ++i) {
        const double x = 630 + i * 24;
        cairo_move_to(cr, x, 664);
        cairo_curve_to(cr, x - 20 + i * 10, 760, x + 30 - i * 20, 860, x - 40 + i * 40, 980);
        SetColor(cr, Rgba::Hex(0xffa030, 0.85));
        cairo_set_line_width(cr, 6 - i);
        cairo_stroke(cr);
    }
    Ridge(cr, noise, 1030, 220, 0.0028, true, {{0, Rgba::Hex(0x3a1818)}, {1, Rgba::Hex(0x5a2420)}});
    Ridge(cr, noise, 1150, 160, 0.0045, true, {{0, Rgba::Hex(0x24100f)}, {1, Rgba::Hex(0x341612)}});
    // A river of lava winding toward the viewer, widening as it comes near.
    {
        std::vector<Vec> left, right;
        // t runs from 0 at the far end to 1 at the bottom of the canvas, and one more step carries
        // the banks out of view. The half-width grows with the square of t, from 8 to 158, so the
        // river opens fastest near the viewer. At y 1520, t is 0.5, the centre is about 429 and
        // the half-width 45.5.
        for (double y = 1120; y <= H + 20; y += 20) {
            const double t = (y - 1120) / (H - 1120);
            const double x = 640 - 380 * t + std::sin(t * 7.0) * 120 * t;
            const double w = 8 + 150 * t * t;
            left.push_back({x - w, y});
            right.push_back({x + w, y});
        }
        std::vector<Vec> river = left;
        // The right bank is added backwards, so the outline goes down one side and up the other;
        // in the same order the edges would cross.
        river.insert(river.end(), right.rbegin(), right.rend());
        Soft(canvas, 6, 1.0, [&](cairo_t* c) {
            Polygon(c, river);
            SetColor(c, Rgba::Hex(0xff5a10, 0.85));
            cairo_set_line_width(c, 90);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        });
        Polygon(cr, river);
        auto lava = Linear(0, 1120, 0, H,
                           {{0, Rgba::Hex(0xffe080)}, {0.5, Rgba::Hex(0xffa030)}, {1, Rgba::Hex(0xff6a14)}});
        cairo_set_source(cr, lava.get());
        cairo_fill(cr);
        // Cooling crust floating on the flow.
        SaveScope save(cr);
        // The clip keeps the crust within the river. It lasts until the enclosing block ends,
        // which has to happen before the crags are painted, or they would be cut off as well.
        Polygon(cr, river);
        cairo_clip(cr);
        for (int i = 0; i < 70; ++i) {
            const double y = rng.Range(1150, H);
            const double t = (y - 1120) / (H - 1120);
            // This repeats the centre line and half-width used for the banks. The random factor of
            // -1 to 1 places a chunk anywhere between them, so a change to the river's course has
            // to be made here as well.
            const double x =
                640 - 380 * t + std::sin(t * 7.0) * 120 * t + rng.Range(-1, 1) * (8 + 150 * t * t);
            const double r = 4 + 40 * t * t * rng.Range(0.4, 1.0);
            std::vector<Vec> chunk;
            for (int k = 0; k < 6; ++k) {
                const Vec d = Vec::Polar(k * kPi / 3 + rng.Range(-0.3, 0.3), r * rng.Range(0.6, 1.0));
                chunk.push_back({x + d.x, y + d.y * 0.45}); // flattened by the view across the flow
            }
            Polygon(cr, chunk);
            SetColor(cr, Rgba::Hex(0x3a1410, 0.85));
            cairo_fill(cr);
        }
    }
    // Basalt crags in front, rim-lit by the glow.
    for (int side = 0; side < 2; ++side) {
        // s points inward from either side. A crag starts 40 outside the canvas and takes twelve
        // steps of 14 to 38 toward the middle, moving down by 23 on average, so it slopes toward
        // the centre. The last corner drops it below the bottom edge.
        const double s = side == 0 ? 1 : -1;
        const double x0 = side == 0 ? -40 : W + 40;
        std::vector<Vec> crag = {{x0, H + 20}, {x0, side == 0 ? 1180.0 : 1260.0}};
        Vec p = crag.back();
        for (int i = 0; i < 12; ++i) {
            p = p + Vec{s * rng.Range(14, 38), rng.Range(-24, 70)};
            crag.push_back(p);
        }
        crag.push_back({p.x + s * 40, H + 20});
        Polygon(cr, crag);
        auto rock = Linear(0, 1180, 0, H, {{0, Rgba::Hex(0x24100e)}, {1, Rgba::Hex(0x0c0608)}});
        cairo_set_source(cr, rock.get());
        cairo_fill(cr);
        cairo_move_to(cr, crag[1].x, crag[1].y);
        // The glow follows only the upper edge: the point at index 0 and the last one are corners
        // below the canvas, and stroking to them would light the sides as well.
        for (std::size_t i = 2; i + 1 < crag.size(); ++i) {
            cairo_line_to(cr, crag[i].x, crag[i].y);
        }
        SetColor(cr, Rgba::Hex(0xff8a3a, 0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The near ground falls into shadow, where the cards will lie.
    {
        auto shade = Linear(0, 1450, 0, H, {{0, Rgba{0, 0, 0, 0}}, {1, Rgba::Hex(0x0a0406, 0.6)}});
        cairo_set_source(cr, shade.get());
        cairo_paint(cr);
    }
    Motes(cr, rng, 60, 200, 1800, Rgba::Hex(0xffa040, 0.95), 1.5, 4);
    Finish(canvas, 302, 0.1, 0.5);
    return canvas;
}

// Paints a column standing on base, with its trim sized by w. A broken one gets a jagged stump and
// takes two random draws; an intact one gets a capital and takes none, so switching broken shifts
// later random shapes. Either top dips slightly into the shaft to hide the seam.
void Column(cairo_t* cr, double x, double base, double w, double h, bool broken, Rng& rng) {
    cairo_rectangle(cr, x - w / 2, base - h, w, h);
    auto shaft = Linear(x - w / 2, 0, x + w / 2, 0,
                        {{0, Rgba::Hex(0xf8fbff)}, {0.45, Rgba::Hex(0xdce4f0)}, {1, Rgba::Hex(0x8c9cbc)}});
    cairo_set_source(cr, shaft.get());
    cairo_fill(cr);
    for (int f = 1; f < 4; ++f) {
        cairo_move_to(cr, x - w / 2 + f * w / 4, base - h + w * 0.3);
        cairo_line_to(cr, x - w / 2 + f * w / 4, base - w * 0.2);
    }
    SetColor(cr, Rgba::Hex(0x8090b0, 0.45));
    cairo_set_line_width(cr, std::max(1.0, w * 0.05));
    cairo_stroke(cr);
    cairo_rectangle(cr, x - w * 0.65, base - w * 0.25, w * 1.3, w * 0.25);
    SetColor(cr, Rgba::Hex(0xc8d2e4));
    cairo_fill(cr);
    if (broken) {
        Polygon(cr, {{x - w / 2, base - h},
                     {x - w * 0.2, base - h - w * rng.Range(0.3, 0.7)},
                     {x + w * 0.1, base - h - w * 0.15},
                     {x + w / 2, base - h - w * rng.Range(0.2, 0.5)},
                     {x + w / 2, base - h + 2},
                     {x - w / 2, base - h + 2}});
        SetColor(cr, Rgba::Hex(0xeef2f8));
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, x - w * 0.7, base - h - w * 0.3, w * 1.4, w * 0.32);
        SetColor(cr, Rgba::Hex(0xf0f4fa));
        cairo_fill(cr);
    }
}

// A floating island: a craggy underside with strata, icicles, a snowy cap, and perhaps a ruin.
void Island(cairo_t* cr, Rng& rng, double cx, double cy, double w, const Rgba& rock, bool ruins) {
    // The underside hangs from two corners at cy. The sine is zero at both ends and largest in the
    // middle, so the depth peaks near 0.6 of w before the random factor. t stays between 0 and 1,
    // which keeps the sine from going negative; pow could not raise a negative base to 1.4.
    std::vector<Vec> under = {{cx - w / 2, cy}};
    for (int i = 1; i < 9; ++i) {
        const double t = i / 9.0;
        const double depth = std::pow(std::sin(t * kPi), 1.4) * w * 0.6 * rng.Range(0.75, 1.1);
        under.push_back({cx - w / 2 + t * w + rng.Range(-w * 0.03, w * 0.03), cy + depth});
    }
    under.push_back({cx + w / 2, cy});
    Polygon(cr, under);
    auto g = Linear(cx - w / 2, cy, cx + w / 2, cy + w * 0.6,
                    {{0, rock.Lighter(0.15)}, {0.6, rock}, {1, rock.Darker(0.55)}});
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    {
        SaveScope save(cr);
        // The strata run the full width as wavy lines and are cut to the rock by this clip. The
        // scope lifts it before the snow cap, which sticks out 4 beyond either edge.
        Polygon(cr, under);
        cairo_clip(cr);
        for (int k = 1; k < 5; ++k) {
            const double y = cy + k * w * 0.09;
            cairo_move_to(cr, cx - w / 2, y);
            for (double x = cx - w / 2; x <= cx + w / 2; x += w / 12) {
                cairo_line_to(cr, x, y + rng.Range(-w * 0.015, w * 0.015));
            }
        }
        SetColor(cr, rock.Darker(0.35).WithAlpha(0.5));
        cairo_set_line_width(cr, std::max(1.5, w * 0.012));
        cairo_stroke(cr);
    }
    // Icicles hanging from the rim.
    for (int i = 0; i < 7; ++i) {
        // Icicles are rooted at cy + 2, and the snow cap painted afterwards reaches cy + 3, so it
        // covers their flat tops.
        const double x = cx - w * 0.42 + i * w * 0.14 + rng.Range(-4, 4);
        const double len = w * rng.Range(0.05, 0.14);
        Polygon(cr, {{x - w * 0.018, cy + 2}, {x, cy + len}, {x + w * 0.018, cy + 2}});
        SetColor(cr, Rgba::Hex(0xe4f4ff, 0.9));
        cairo_fill(cr);
    }
    // A snow cap with soft drifts.
    std::vector<Vec> cap = {{cx - w / 2 - 4, cy + 3}};
    for (int i = 0; i <= 8; ++i) {
        cap.push_back({cx - w / 2 + i * w / 8, cy - w * rng.Range(0.03, 0.07)});
    }
    cap.push_back({cx + w / 2 + 4, cy + 3});
    SmoothClosed(cr, cap, 0.8);
    auto snow = Linear(0, cy - w * 0.07, 0, cy + 3, {{0, Rgba::Hex(0xffffff)}, {1, Rgba::Hex(0xc8daf0)}});
    cairo_set_source(cr, snow.get());
    cairo_fill(cr);
    if (!ruins) {
        return;
    }
    const double cw = w * 0.07;
    Column(cr, cx - w * 0.3, cy, cw, w * 0.42, false, rng);
    Column(cr, cx + w * 0.05, cy, cw, w * 0.42, false, rng);
    Column(cr, cx + w * 0.32, cy, cw, w * 0.25, true, rng);
    // An arch over the first two columns.
    cairo_new_path(cr);
    // The arch rests on the first two columns, at -0.3 and 0.05 of w: its centre is their
    // midpoint, -0.125, and 0.175 is half their distance. The outer radius adds the half-width of
    // a capital and the inner one takes off that of a shaft. For w 280 that gives 62.72 and 39.2.
    // The second arc runs backwards so that the two enclose a band.
    cairo_arc(cr, cx - w * 0.125, cy - w * 0.42, w * 0.175 + cw * 0.7, kPi, 2 * kPi);
    cairo_arc_negative(cr, cx - w * 0.125, cy - w * 0.42, w * 0.175 - cw * 0.5, 2 * kPi, kPi);
    cairo_close_path(cr);
    auto arch =
        Linear(0, cy - w * 0.7, 0, cy - w * 0.4, {{0, Rgba::Hex(0xf8fbff)}, {1, Rgba::Hex(0xb4c2d8)}});
    cairo_set_source(cr, arch.get());
    cairo_fill(cr);
}

Canvas SkyRuins() {
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    Rng rng(400);
    Noise noise(401);
    Sky(cr, {{0, Rgba::Hex(0x3a7ad0)},
             {0.3, Rgba::Hex(0x8cc0ee)},
             {0.55, Rgba::Hex(0xe4f2fc)},
             {1, Rgba::Hex(0xc8def2)}});
    Pen(cr).Glow({300, 420}, 480, Rgba::Hex(0xffffff, 0.7));
    // Snowy peaks rising out of the cloud sea.
    Ridge(cr, noise, 1000, 380, 0.0024, true,
          {{0, Rgba::Hex(0xf6fbff)}, {0.35, Rgba::Hex(0xb8d0ec)}, {1, Rgba::Hex(0x90b0d8)}});
    Soft(canvas, 5, 0.95, [&](cairo_t* c) {
        for (int i = 0; i < 8; ++i) {
            Cloud(c, rng, 80 + i * 140, 1040 + rng.Range(-30, 30), 300, 80, Rgba::Hex(0xffffff),
                  Rgba::Hex(0xb8cce8));
        }
    });
    Island(cr, rng, 240, 700, 280, Rgba::Hex(0x7a86a0), true);
    Island(cr, rng, 860, 560, 210, Rgba::Hex(0x8892aa), true);
    Island(cr, rng, 650, 880, 120, Rgba::Hex(0x98a2b8), false);
    Soft(canvas, 4, 1.0, [&](cairo_t* c) {
        for (int i = 0; i < 9; ++i) {
            Cloud(c, rng, rng.Range(0, W), 1180 + rng.Range(-40, 60), 360, 110, Rgba::Hex(0xffffff),
                  Rgba::Hex(0xc4d4ee));
        }
    });
    // The near terrace: pale stone, frost, and the stumps of a colonnade.
    Ridge(cr, noise, 1300, 40, 0.003, false,
          {{0, Rgba::Hex(0xe8f0fa)}, {0.2, Rgba::Hex(0xb8c8e0)}, {1, Rgba::Hex(0x7488ac)}});
    // Flagstones in perspective, running toward the clouds.
    {
        SaveScope save(cr);
        cairo_rectangle(cr, 0, 1290, W, H - 1290);
        cairo_clip(cr);
        const Vec vanish{540, 1000};
        // Twenty-five joints fan out from the vanishing point to marks 150 apart along the bottom.
        // They start at y 1000, above the terrace, and the clip hides them until 1290.
        for (int i = -12; i <= 12; ++i) {
            cairo_move_to(cr, vanish.x, vanish.y);
            cairo_line_to(cr, 540 + i * 150, H);
        }
        // Rows spread out toward the viewer because the step grows by 1.32 each time: 1310, 1328,
        // 1351.76, about 1383.1 and so on until the bottom edge.
        double y = 1310, step = 18;
        while (y < H) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
            y += step;
            step *= 1.32;
        }
        SetColor(cr, Rgba::Hex(0x5a6a90, 0.22));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Soft drifts of snow over the stones, thicker near the viewer.
    Soft(canvas, 2, 0.75, [&](cairo_t* c) {
        for (int i = 0; i < 16; ++i) {
            const double yy = rng.Range(1330, H);
            const double k = (yy - 1200) / 500;
            Ellipse(c, rng.Range(0, W), yy, rng.Range(50, 150) * k, rng.Range(8, 18) * k);
            SetColor(c, Rgba::Hex(0xf8fbff, 0.8));
            cairo_fill(c);
        }
    });
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 90 : W - 90;
        const double h = side == 0 ? 420 : 300;
        cairo_rectangle(cr, x - 44, 1320 - h, 88, h + 40);
        auto col = Linear(x - 44, 0, x + 44, 0,
                          {{0, Rgba::Hex(0xf8fbff)}, {0.5, Rgba::Hex(0xd4deec)}, {1, Rgba::Hex(0x8ea0c0)}});
        cairo_set_source(cr, col.get());
        cairo_fill(cr);
        for (int f = 0; f < 4; ++f) {
            cairo_move_to(cr, x - 30 + f * 20, 1320 - h + 10);
            cairo_line_to(cr, x - 30 + f * 20, 1350);
        }
        SetColor(cr, Rgba::Hex(0x8090b0, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // A broken top.
        Polygon(cr, {{x - 48, 1320 - h},
                     {x - 30, 1320 - h - 26},
                     {x - 6, 1320 - h - 8},
                     {x + 20, 1320 - h - 34},
                     {x + 48, 1320 - h - 6},
                     {x + 48, 1320 - h + 6},
                     {x - 48, 1320 - h + 6}});
        SetColor(cr, Rgba::Hex(0xf4f8ff));
        cairo_fill(cr);
    }
    // Falling snow.
    for (int i = 0; i < 140; ++i) {
        const Vec p{rng.Range(0, W), rng.Range(0, H)};
        const double r = rng.Range(1.5, 4.5);
        Ellipse(cr, p.x, p.y, r, r);
        SetColor(cr, Rgba{1, 1, 1, rng.Range(0.4, 0.9)});
        cairo_fill(cr);
    }
    Finish(canvas, 402, 0.06, 0.3);
    return canvas;
}

Canvas Lair() {
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    Rng rng(500);
    Noise noise(501);
    Sky(cr, {{0, Rgba::Hex(0x06040c)},
             {0.25, Rgba::Hex(0x1c0a20)},
             {0.45, Rgba::Hex(0x4a0e2a)},
             {0.6, Rgba::Hex(0x2a0818)}});
    // A blood moon behind a slow storm.
    Pen(cr).Glow({540, 600}, 560, Rgba::Hex(0xff3a4a, 0.5));
    Ellipse(cr, 540, 600, 220, 220);
    // The gradient is centred 40 up and left of the disc, so the moon looks like a ball lit from
    // that side.
    auto moon = Radial(500, 560, 20, 240,
                       {{0, Rgba::Hex(0xffb0a0)}, {0.5, Rgba::Hex(0xe0403a)}, {1, Rgba::Hex(0x8a1420)}});
    cairo_set_source(cr, moon.get());
    cairo_fill(cr);
    Soft(canvas, 4, 0.9, [&](cairo_t* c) {
        // Long wisps of storm drifting across the moon.
        const double rows[5] = {330, 470, 640, 720, 860};
        for (double y : rows) {
            Ellipse(c, rng.Range(300, 780), y + rng.Range(-15, 15), rng.Range(260, 420), rng.Range(10, 22),
                    rng.Range(-0.06, 0.06));
            SetColor(c, Rgba::Hex(0x14060e, rng.Range(0.35, 0.6)));
            cairo_fill(c);
        }
    });
    // Spires of a ruined citadel.
    Ridge(cr, noise, 1050, 120, 0.004, true, {{0, Rgba::Hex(0x1a0814)}, {1, Rgba::Hex(0x2a0c1c)}});
    for (int i = 0; i < 7; ++i) {
        const double x = 80 + i * 150 + rng.Range(-30, 30);
        // Spires within 200 of the centre are half as tall. With jitter of up to 30 this catches
        // the middle three, at about 380, 530 and 680, and keeps more of the moon, which spans 320
        // to 760, in view.
        const double h = rng.Range(200, 420) * (std::fabs(x - 540) < 200 ? 0.5 : 1.0);
        const double w = rng.Range(30, 60);
        Polygon(
            cr,
            {{x - w, 1060}, {x - w, 1060 - h}, {x, 1060 - h - w * 2.2}, {x + w, 1060 - h}, {x + w, 1060}});
        SetColor(cr, Rgba::Hex(0x10050c));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 5, 1060 - h + 40, 10, 24);
        SetColor(cr, Rgba::Hex(0xff4a3a, 0.8));
        cairo_fill(cr);
    }
    // Great ribs of something long dead arch over the arena, tapering to points.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
            // sx is the outward direction, so subtracting it bends a rib toward the middle. The
            // first left rib starts at x -60 and passes -20 and 110 to end at 270. Its foot, at
            // about y 1382, is covered by the floor ridge painted afterwards.
            const double sx = side == 0 ? -1 : 1;
            const double x0 = 540 + sx * (600 - i * 70);
            const auto spine = Spline({{x0, H * 0.72},
                                       {x0 - sx * 40, 1180.0 - i * 50},
                                       {x0 - sx * 170, 930.0 + i * 70},
                                       {x0 - sx * (330 - i * 40), 840.0 + i * 110}},
                                      10);
            Tube(cr, spine, Taper(int(spine.size()), 40 - i * 9, 3, 1.2), false);
            SetColor(cr, Rgba::Hex(0x0c0508));
            cairo_fill_preserve(cr);
            SetColor(cr, Rgba::Hex(0xb02a4a, 0.55));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    Ridge(cr, noise, 1250, 40, 0.004, false, {{0, Rgba::Hex(0x2a0e1a)}, {1, Rgba::Hex(0x0a0408)}});
    // The summoning circle on the floor.
    Soft(canvas, 6, 1.0, [&](cairo_t* c) {
        Ellipse(c, 540, 1520, 440, 150);
        SetColor(c, Rgba::Hex(0xff2a5a, 0.5));
        cairo_set_line_width(c, 60);
        cairo_stroke(c);
    });
    for (int ring = 0; ring < 3; ++ring) {
        Ellipse(cr, 540, 1520, 420 - ring * 70, 140 - ring * 24);
        SetColor(cr, Rgba::Hex(0xff6a8a, 0.8 - ring * 0.15));
        cairo_set_line_width(cr, 4 - ring);
        cairo_stroke(cr);
    }
    // Six points lie on the middle ring, whose radii are 350 and 116. Each is joined to the one a
    // third of a turn ahead, two places on, so the six lines form two interlaced triangles and no
    // line is drawn twice. The path is stroked once after the loop.
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        const Vec p{540 + std::cos(a) * 350, 1520 + std::sin(a) * 116};
        const Vec q{540 + std::cos(a + kPi * 2 / 3) * 350, 1520 + std::sin(a + kPi * 2 / 3) * 116};
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, q.x, q.y);
    }
    SetColor(cr, Rgba::Hex(0xff4a6a, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * i / 24;
        // The radii 385 and 128 lie halfway between the outer ring, 420 by 140, and the middle
        // one, 350 by 116, so the diamonds run between them.
        const Vec p{540 + std::cos(a) * 385, 1520 + std::sin(a) * 128};
        Polygon(cr, {p + Vec{0, -9}, p + Vec{6, 0}, p + Vec{0, 9}, p + Vec{-6, 0}});
        SetColor(cr, Rgba::Hex(0xffa0b0, 0.8));
        cairo_fill(cr);
    }
    Motes(cr, rng, 50, 200, 1800, Rgba::Hex(0xff5a5a, 0.8), 1.5, 3.5);
    Finish(canvas, 502, 0.1, 0.6);
    return canvas;
}

} // namespace

// Picks a scene by index. Anything outside 0 to 3, negative numbers included, gives the lair, so
// the call returns a painted map for whatever index it gets.
Canvas DrawMap(int index) {
    switch (index) {
    case 0:
        return Meadow();
    case 1:
        return Cave();
    case 2:
        return Volcano();
    case 3:
        return SkyRuins();
    default:
        return Lair();
    }
}

} // namespace zt::art
