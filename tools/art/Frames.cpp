/*
 * Paints a card's decorated frame at one of five rarity levels and supplies the metal gradients
 * and accent colours it is built from. The level picks a metal, a window tone and a gem colour,
 * which feed one long pass of body, window, name plate and ornaments. Later layers cover parts of
 * earlier ones, so the order of the blocks matters. The cairo context carries the current path and
 * source between calls, so each path has to be built just before the fill, stroke or clip that
 * uses it. Random details come from fixed seeds, never from the clock.
 */
#include "art/Decor.h"
#include "art/Pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;

void Gemstone(cairo_t* cr, Vec c, double r, const Rgba& color, bool round = false) {
    Pen pen(cr);
    if (round) {
        Ellipse(cr, c.x, c.y, r, r);
    } else {
        Polygon(cr, {{c.x, c.y - r}, {c.x + r * 0.85, c.y}, {c.x, c.y + r}, {c.x - r * 0.85, c.y}});
    }
    auto grad = Radial(c.x - r * 0.3, c.y - r * 0.35, 0, r * 1.3,
                       {{0, color.Lighter(0.65)}, {0.45, color}, {1, color.Darker(0.55)}});
    cairo_set_source(cr, grad.get());
    // The path is kept so the rim can be stroked over the edge of the fill. The rim's floor of 1.2
    // takes effect once r drops below 7.5.
    cairo_fill_preserve(cr);
    pen.Stroke(Rgba::Hex(0x1a1018), std::max(1.2, r * 0.16));
    // Facet lines join opposite corners, which only the diamond has. The floor of 0.8 keeps them
    // visible on small gems: at r = 11 the formula gives 0.77, so 0.8 is used.
    if (!round) {
        cairo_move_to(cr, c.x - r * 0.85, c.y);
        cairo_line_to(cr, c.x + r * 0.85, c.y);
        cairo_move_to(cr, c.x, c.y - r);
        cairo_line_to(cr, c.x, c.y + r);
        pen.Stroke(color.Darker(0.3).WithAlpha(0.5), std::max(0.8, r * 0.07));
    }
    Ellipse(cr, c.x - r * 0.28, c.y - r * 0.34, r * 0.24, r * 0.17, -0.6);
    pen.Fill(Rgba{1, 1, 1, 0.85});
}

// A spiral scroll of filigree from `at`, curling toward `dir`.
void Scroll(cairo_t* cr, Vec at, double size, int dir, double rot, const Rgba& dark, const Rgba& light) {
    std::vector<Vec> pts;
    // The 25 points sweep 2.6 pi, or 1.3 turns, while the radius shrinks from size to 0.2 size and
    // the centre drifts 0.8 size towards dir. The shrinking and the drift keep the turns from
    // lying on top of each other.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        const double a = rot + dir * t * 2.6 * kPi;
        const double r = size * (1.0 - t * 0.8);
        pts.push_back(at + Vec{std::cos(a) * r * dir, std::sin(a) * r} + Vec{dir * size * t * 0.8, 0});
    }
    // The wide dark stroke goes first and the narrow light one on top, leaving a dark edge of
    // about 0.085 size on each side. cairo_stroke consumes the path, so each pass lays it again.
    for (int pass = 0; pass < 2; ++pass) {
        SmoothOpen(cr, pts);
        SetColor(cr, pass == 0 ? dark : light);
        cairo_set_line_width(cr, pass == 0 ? size * 0.32 : size * 0.15);
        cairo_stroke(cr);
    }
}

// Level 5 has no case of its own and uses the default. DrawCardFrame clamps the level before
// calling, so no other value arrives there.
Rgba WindowTone(int r) {
    switch (r) {
    case 1:
        return Rgba::Hex(0x4a3e34);
    case 2:
        return Rgba::Hex(0x3a4a5e);
    case 3:
        return Rgba::Hex(0x5e4420);
    case 4:
        return Rgba::Hex(0x4a2c70);
    default:
        return Rgba::Hex(0x3c2c66);
    }
}

// Maps the level to its metal in rising order, with the default again standing for level 5.
Metal MetalOf(int rarity) {
    switch (rarity) {
    case 1:
        return Metal::Bronze;
    case 2:
        return Metal::Silver;
    case 3:
        return Metal::Gold;
    case 4:
        return Metal::Royal;
    default:
        return Metal::Prism;
    }
}

} // namespace

// The gradient runs from (x0, y0) to (x1, y1), so the caller sets the direction of the shine by
// the order of the two points. Alternating bright and dark stops are what make a flat fill look
// like polished metal.
PatternPtr MetalPattern(Metal metal, double x0, double y0, double x1, double y1) {
    switch (metal) {
    case Metal::Bronze:
        return Linear(x0, y0, x1, y1,
                      {{0, Rgba::Hex(0xe6b07a)},
                       {0.18, Rgba::Hex(0x9a5c2c)},
                       {0.4, Rgba::Hex(0xf2c494)},
                       {0.55, Rgba::Hex(0xa8682e)},
                       {0.78, Rgba::Hex(0x7a4420)},
                       {1, Rgba::Hex(0xd49a62)}});
    case Metal::Silver:
        return Linear(x0, y0, x1, y1,
                      {{0, Rgba::Hex(0xf6f8fc)},
                       {0.2, Rgba::Hex(0x8a94a6)},
                       {0.42, Rgba::Hex(0xffffff)},
                       {0.58, Rgba::Hex(0x9aa4b6)},
                       {0.8, Rgba::Hex(0x6a7486)},
                       {1, Rgba::Hex(0xdce2ec)}});
    case Metal::Gold:
        return Linear(x0, y0, x1, y1,
                      {{0, Rgba::Hex(0xfff0a8)},
                       {0.2, Rgba::Hex(0xc88a1e)},
                       {0.42, Rgba::Hex(0xfff6c0)},
                       {0.58, Rgba::Hex(0xd8a030)},
                       {0.8, Rgba::Hex(0x9a6010)},
                       {1, Rgba::Hex(0xf6d270)}});
    case Metal::Royal:
        return Linear(x0, y0, x1, y1,
                      {{0, Rgba::Hex(0xfff4c0)},
                       {0.16, Rgba::Hex(0xd09a2a)},
                       {0.32, Rgba::Hex(0xfff8d8)},
                       {0.5, Rgba::Hex(0xe0a83a)},
                       {0.66, Rgba::Hex(0xfff0b0)},
                       {0.84, Rgba::Hex(0xa86a18)},
                       {1, Rgba::Hex(0xf8dc88)}});
    case Metal::Prism: {
        std::vector<std::pair<double, Rgba>> stops;
        // Thirteen stops run the hue from 340 to 640 degrees, past the full circle, so the middle
        // stop at 490 is the same hue as 130. Odd stops are mixed with white to give the rainbow a
        // banded gleam.
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            const Rgba hue = Rgba::Hsv(340 + t * 300, 0.45, 1.0);
            stops.push_back({t, i % 2 == 0 ? hue : hue.Mix(Rgba::Hex(0xffffff), 0.55)});
        }
        return Linear(x0, y0, x1, y1, stops);
    }
    }
    // Reached only by a value that matches no enumerator; it still gives the caller a usable grey
    // gradient.
    return Linear(x0, y0, x1, y1, {{0, Rgba::Hex(0xffffff)}, {1, Rgba::Hex(0x888888)}});
}

// The shadow partner of MetalPattern, used for seams, the window surround and stud outlines.
Rgba MetalDark(Metal metal) {
    switch (metal) {
    case Metal::Bronze:
        return Rgba::Hex(0x4a2810);
    case Metal::Silver:
        return Rgba::Hex(0x3a4252);
    case Metal::Gold:
        return Rgba::Hex(0x5a3a08);
    case Metal::Royal:
        return Rgba::Hex(0x4a2a08);
    case Metal::Prism:
        return Rgba::Hex(0x3a2a5a);
    }
    return Rgba::Hex(0x202020);
}

// The highlight partner of MetalDark. Gold and Royal share one tint, so their frames differ in
// gradient, dark tone and ornaments but not in their light lines.
Rgba MetalLight(Metal metal) {
    switch (metal) {
    case Metal::Bronze:
        return Rgba::Hex(0xffd8a8);
    case Metal::Silver:
        return Rgba::Hex(0xffffff);
    case Metal::Gold:
    case Metal::Royal:
        return Rgba::Hex(0xfff8d0);
    case Metal::Prism:
        return Rgba::Hex(0xffffff);
    }
    return Rgba::Hex(0xffffff);
}

// Out of range levels are pulled to the nearest end, so 0 draws as 1 and 9 as 5. The gem colour
// lookup further down indexes with rarity - 1 and relies on this.
Canvas DrawCardFrame(int rarity) {
    rarity = std::clamp(rarity, 1, 5);
    // With these sizes the window comes out at x 28, y 39.2, 344 wide and 436.8 high, so its lower
    // edge is at 476. Most later positions derive from those values and move with them.
    constexpr double W = 400, H = 560;
    // The creature's window, matching the mask the game clips the picture with.
    const double wx = W * 0.07, ww = W * 0.86, wh = H * 0.78, wy = H * 0.5 - H * 0.04 - wh / 2;
    Canvas canvas{int(W), int(H)};
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const Metal metal = MetalOf(rarity);
    const Rgba dark = MetalDark(metal), light = MetalLight(metal);
    const Rgba ink = Rgba::Hex(0x140c14);

    // Body of the frame.
    RoundRect(cr, 5, 5, W - 10, H - 10, 30);
    auto body = MetalPattern(metal, 0, 0, W, H);
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    pen.Stroke(ink, 5);
    // Brushed texture and a bevel.
    {
        // The clip keeps the streaks, which run the full width from 0 to W, inside the rounded
        // body. It has to end with this block, or the later layers would be clipped too.
        SaveScope save(cr);
        RoundRect(cr, 5, 5, W - 10, H - 10, 30);
        cairo_clip(cr);
        // The seed depends only on the level, so each level has its own repeatable grain. Adding
        // or reordering draws from rng changes every streak after that point.
        Rng rng(std::uint64_t(rarity) * 131);
        for (int i = 0; i < 90; ++i) {
            const double y = rng.Range(0, H);
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y + rng.Range(-6, 6));
            SetColor(cr, rng.Chance(0.5) ? Rgba{1, 1, 1, 0.06} : Rgba{0, 0, 0, 0.05});
            cairo_set_line_width(cr, rng.Range(0.6, 1.6));
            cairo_stroke(cr);
        }
    }
    RoundRect(cr, 12, 12, W - 24, H - 24, 24);
    pen.Stroke(light.WithAlpha(0.8), 2);
    RoundRect(cr, 15, 15, W - 30, H - 30, 22);
    pen.Stroke(dark.WithAlpha(0.7), 2);

    // The window: a deep backdrop with a soft light behind where the creature stands.
    RoundRect(cr, wx - 6, wy - 6, ww + 12, wh + 12, 18);
    pen.Fill(dark);
    // This one path serves twice: the backdrop fill preserves it and cairo_clip then consumes it.
    // cairo_save does not store the path, so opening the scope in between leaves it in place.
    RoundRect(cr, wx, wy, ww, wh, 14);
    {
        const Rgba tone = WindowTone(rarity);
        auto back = Radial(W / 2, wy + wh * 0.45, 0, wh * 0.7,
                           {{0, tone.Lighter(0.25)}, {0.55, tone.Darker(0.35)}, {1, tone.Darker(0.75)}});
        cairo_set_source(cr, back.get());
        cairo_fill_preserve(cr);
        SaveScope save(cr);
        cairo_clip(cr);
        // Faint rays fanning from the floor of the window.
        for (int i = 0; i < 14; ++i) {
            // Angles run from -0.08 pi to -0.92 pi, and y grows downwards, so the rays fan upwards
            // from right to left. Each is 0.08 radians wide with about 0.2 between centres. The
            // length of 600 exceeds the 449 or so to the far corners, and the clip trims the rest.
            const double a = -kPi * (0.08 + 0.84 * i / 13.0);
            cairo_move_to(cr, W / 2, wy + wh * 0.95);
            cairo_line_to(cr, W / 2 + std::cos(a - 0.04) * 600, wy + wh * 0.95 + std::sin(a - 0.04) * 600);
            cairo_line_to(cr, W / 2 + std::cos(a + 0.04) * 600, wy + wh * 0.95 + std::sin(a + 0.04) * 600);
            cairo_close_path(cr);
        }
        SetColor(cr, Rgba{1, 1, 1, rarity >= 4 ? 0.06 : 0.035});
        cairo_fill(cr);
        if (rarity == 5) {
            auto sheen = Linear(wx, wy, wx + ww, wy + wh,
                                {{0, Rgba::Hsv(320, 0.6, 1, 0.12)},
                                 {0.35, Rgba::Hsv(200, 0.6, 1, 0.1)},
                                 {0.7, Rgba::Hsv(60, 0.6, 1, 0.1)},
                                 {1, Rgba::Hsv(280, 0.6, 1, 0.12)}});
            cairo_set_source(cr, sheen.get());
            // Paint has no path of its own, so only the window clip keeps the sheen off the frame.
            cairo_paint(cr);
        }
        // A floor glow and a vignette.
        Ellipse(cr, W / 2, wy + wh * 0.9, ww * 0.42, 26);
        auto floor =
            Radial(W / 2, wy + wh * 0.9, 0, ww * 0.42, {{0, Rgba{1, 1, 1, 0.12}}, {1, Rgba{1, 1, 1, 0}}});
        cairo_set_source(cr, floor.get());
        cairo_fill(cr);
        RoundRect(cr, wx, wy, ww, wh, 14);
        // The darkening starts about 131 from the centre and is full at about 271. The corners,
        // some 278 away, get the whole 0.45, while the middle of each side, 172 away, gets about
        // 0.13.
        auto vignette = Radial(W / 2, wy + wh / 2, wh * 0.3, wh * 0.62,
                               {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 0.45}}});
        cairo_set_source(cr, vignette.get());
        cairo_fill(cr);
    }
    // Drawn after the clip is gone, because the stroke straddles the window's edge and its outer
    // half would otherwise be cut off.
    RoundRect(cr, wx, wy, ww, wh, 14);
    pen.Stroke(ink, 3);
    RoundRect(cr, wx - 4, wy - 4, ww + 8, wh + 8, 17);
    pen.Stroke(light.WithAlpha(0.75), 1.6);

    // The name plate under the window.
    const double py = wy + wh + 14, ph = H - 22 - py;
    // The plate starts at y = 490 and is 48 high, ending 22 above the card's bottom edge. A radius
    // of half the height gives it fully round ends.
    RoundRect(cr, 54, py, W - 108, ph, ph / 2);
    // The gradient runs from lower left to upper right, against the body's, so the plate stands
    // out from the same metal behind it.
    auto plate = MetalPattern(metal, 0, py + ph, W, py);
    cairo_set_source(cr, plate.get());
    cairo_fill_preserve(cr);
    pen.Stroke(ink, 3);
    RoundRect(cr, 62, py + 6, W - 124, ph - 12, (ph - 12) / 2);
    pen.Fill(dark.WithAlpha(0.55));
    RoundRect(cr, 62, py + 6, W - 124, ph - 12, (ph - 12) / 2);
    pen.Stroke(light.WithAlpha(0.5), 1.4);

    // Ornaments, richer with each rarity.
    const Rgba gemColors[5] = {Rgba::Hex(0xc8743a), Rgba::Hex(0x6ab8ff), Rgba::Hex(0xff4a5a),
                               Rgba::Hex(0xb45aff), Rgba::Hex(0x7affe8)};
    const Rgba gem = gemColors[rarity - 1];
    const Vec corners[4] = {{26, 26}, {W - 26, 26}, {26, H - 26}, {W - 26, H - 26}};
    for (int i = 0; i < 4; ++i) {
        const Vec c = corners[i];
        // sx and sy point from the corner into the card: 1, 1 at the top left and -1, -1 at the
        // bottom right. One set of offsets thus serves all four corners.
        const int sx = i % 2 == 0 ? 1 : -1, sy = i < 2 ? 1 : -1;
        if (rarity >= 2) {
            // Corner brackets.
            cairo_move_to(cr, c.x + sx * 46, c.y - sy * 4);
            cairo_line_to(cr, c.x - sx * 4, c.y - sy * 4);
            cairo_line_to(cr, c.x - sx * 4, c.y + sy * 46);
            pen.Stroke(ink, 8);
            cairo_move_to(cr, c.x + sx * 46, c.y - sy * 4);
            cairo_line_to(cr, c.x - sx * 4, c.y - sy * 4);
            cairo_line_to(cr, c.x - sx * 4, c.y + sy * 46);
            pen.Stroke(light, 3.5);
        }
        if (rarity >= 3) {
            // Direction and tilt both flip with the corner, which makes diagonally opposite
            // scrolls half-turn copies of each other.
            Scroll(cr, c + Vec{sx * 30.0, sy * 8.0}, 9 + rarity, sx, sy > 0 ? 0.4 : -0.4, ink, light);
        }
        if (rarity >= 3) {
            // Level 3 gets round gems and levels 4 and 5 get cut ones. Lower levels have plain
            // rivets here instead.
            Gemstone(cr, c, 6 + rarity * 1.5, gem, rarity < 4);
        } else {
            Ellipse(cr, c.x, c.y, 6, 6);
            auto rivet = Radial(c.x - 2, c.y - 2, 0, 7, {{0, light}, {1, dark}});
            cairo_set_source(cr, rivet.get());
            cairo_fill_preserve(cr);
            pen.Stroke(ink, 1.5);
        }
    }
    // Studs along the sides.
    const int studs = rarity >= 4 ? 7 : rarity >= 2 ? 4 : 0;
    for (int i = 0; i < studs; ++i) {
        // Dividing by studs + 1 leaves equal gaps at both ends: four studs sit at fifths of the
        // window height, 87.36 apart.
        const double y = wy + wh * (i + 1.0) / (studs + 1);
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? wx - 14 : wx + ww + 14;
            Polygon(cr, {{x, y - 6}, {x + 4, y}, {x, y + 6}, {x - 4, y}});
            SetColor(cr, light);
            cairo_fill_preserve(cr);
            pen.Stroke(dark, 1.2);
        }
    }
    // The crest over the window and the gem of the plate.
    if (rarity >= 2) {
        Gemstone(cr, {W / 2, py + ph / 2}, 9 + rarity * 1.5, gem, false);
        for (int side = -1; side <= 1; side += 2) {
            // Starting 24 from the centre clears the gem, whose half width is at most about 14 at
            // level 5.
            cairo_move_to(cr, W / 2 + side * 24, py + ph / 2);
            cairo_line_to(cr, W / 2 + side * 110, py + ph / 2);
            pen.Stroke(light.WithAlpha(0.6), 2);
        }
    }
    if (rarity >= 3) {
        const Vec top{W / 2, wy - 4};
        if (rarity >= 4) {
            // Wings spread from the crest.
            for (int side = -1; side <= 1; side += 2) {
                // The four feathers are 64, 53, 42 and 31 long, each 0.22 radians steeper than the
                // last. They go down before the crest so that it hides their roots, which lie 14
                // from its centre.
                for (int f = 0; f < 4; ++f) {
                    const Vec b = top + Vec{side * 14.0, -2};
                    const double a = side > 0 ? -0.15 - f * 0.22 : kPi + 0.15 + f * 0.22;
                    const Vec d = Vec::Polar(a, 1);
                    const double l = 64 - f * 11;
                    SmoothClosed(cr,
                                 {b, b + d * (l * 0.5) + d.Perp() * 7.0, b + d * l,
                                  b + d * (l * 0.5) - d.Perp() * 5.0},
                                 0.6);
                    // The body gradient is fixed to card coordinates, so feathers and crest take
                    // the metal's shade at the spot where they lie.
                    cairo_set_source(cr, body.get());
                    cairo_fill_preserve(cr);
                    pen.Stroke(ink, 2);
                }
            }
        }
        SmoothClosed(cr,
                     {{top.x, top.y - 26},
                      {top.x + 22, top.y - 8},
                      {top.x + 16, top.y + 12},
                      {top.x, top.y + 22},
                      {top.x - 16, top.y + 12},
                      {top.x - 22, top.y - 8}},
                     0.5);
        cairo_set_source(cr, body.get());
        cairo_fill_preserve(cr);
        pen.Stroke(ink, 3);
        Gemstone(cr, top, 11 + (rarity - 3) * 2, gem, false);
        if (rarity == 5) {
            // A small crown above the crest.
            std::vector<Vec> crown = {{top.x - 22, top.y - 22}};
            for (int i = 0; i <= 4; ++i) {
                crown.push_back({top.x - 22 + i * 11.0, top.y - (i % 2 == 0 ? 46.0 : 34.0)});
                if (i < 4) {
                    crown.push_back({top.x - 16.5 + i * 11.0, top.y - 30});
                }
            }
            crown.push_back({top.x + 22, top.y - 22});
            Polygon(cr, crown);
            auto gold = MetalPattern(Metal::Gold, top.x - 22, top.y - 46, top.x + 22, top.y - 22);
            cairo_set_source(cr, gold.get());
            cairo_fill_preserve(cr);
            pen.Stroke(ink, 2.2);
        }
    }
    if (rarity == 5) {
        // Sparkles on the rim.
        Rng rng(97);
        for (int i = 0; i < 10; ++i) {
            const bool vertical = rng.Chance(0.5);
            // Braces evaluate their items from left to right, so the order of the random draws is
            // fixed. Parentheses would not promise that, and the sparkles could move between
            // compilers.
            const Vec p = vertical ? Vec{rng.Chance(0.5) ? 14.0 : W - 14, rng.Range(60, H - 60)}
                                   : Vec{rng.Range(70, W - 70), rng.Chance(0.5) ? 14.0 : H - 14};
            pen.Glow(p, 14, Rgba{1, 1, 1, 0.7});
            Star(cr, p.x, p.y, 9, 2, 4);
            pen.Fill(Rgba{1, 1, 1, 0.95});
        }
    }
    return canvas;
}

} // namespace zt::art
