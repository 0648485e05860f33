/*
 * Paints the game's interface pictures, from score medals and badges to panels, banners and the
 * app icon, and returns each as a new canvas. The public functions at the end clamp a number or
 * match a name, then hand over to one painter above them. A painter works from back to front and
 * mostly repeats one cycle: lay a path, fill it while keeping it, then stroke it. The shapes of a
 * picture share one Cairo context whose path and transform carry over, so helpers that only lay a
 * path need a fill or stroke right after them.
 */
#include "art/Bestiary.h"
#include "art/Decor.h"
#include "art/Glyphs.h"
#include "art/Pen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgba kInk = Rgba::Hex(0x1a0e18);

// Fills the current path with a vertical light-to-dark gradient, outlines it and adds a glossy top.
void Glossy(cairo_t* cr, const Rgba& top, const Rgba& bottom, double y0, double y1, double line = 4) {
    // The gradient runs between absolute heights, so y0 and y1 should be the top and bottom of the
    // path the caller has just laid. Filling with preserve keeps that path for the outline, and
    // the stroke then clears it, so nothing is left to join the next shape.
    auto g = Linear(0, y0, 0, y1, {{0, top}, {1, bottom}});
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// A white shape shaded in greys: the game tints these icons, so only light and shadow are painted.
void Tintable(cairo_t* cr, double x0, double y0, double x1, double y1, double line = 5) {
    // The highlight sits 35% across and 30% down the given box, with a radius of 85% of its longer
    // side. The star's box of 8 to 120 gives a centre of (47.2, 41.6) and a radius of 95.2. The
    // box steers only the shading, so it has to match the path already laid.
    PatternPtr g = Radial(x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, 0, std::max(x1 - x0, y1 - y0) * 0.85,
                          {{0, Rgba::Hex(0xffffff)}, {0.55, Rgba::Hex(0xeeeeee)}, {1, Rgba::Hex(0xa8a8b0)}});
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    SetColor(cr, Rgba::Hex(0x16121a));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// Lays a soft highlight by filling a unit circle in a space scaled to rx by ry. The gradient lives
// in the same space, so -1 to 1 covers the ellipse from top to bottom and the white fades from
// alpha to nothing. Neither radius may be zero, because Cairo rejects such a scale, and the path
// must be empty on entry, because cairo_arc would draw a line to the ellipse from an open point.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55) {
    SaveScope s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    auto g = Linear(0, -1, 0, 1, {{0, Rgba{1, 1, 1, alpha}}, {1, Rgba{1, 1, 1, 0}}});
    cairo_set_source(cr, g.get());
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
}

void FlameShape(cairo_t* cr, double cx, double base, double h, double w) {
    SmoothClosed(cr,
                 {{cx, base},
                  {cx - w * 0.5, base - h * 0.3},
                  {cx - w * 0.3, base - h * 0.62},
                  {cx - w * 0.1, base - h * 0.5},
                  {cx - w * 0.05, base - h},
                  {cx + w * 0.25, base - h * 0.62},
                  {cx + w * 0.32, base - h * 0.75},
                  {cx + w * 0.5, base - h * 0.35}},
                 0.9);
}

// Stacks three discs into a gold-rimmed badge. For size 128 the shadow has a radius of 60.16 and
// sits 3 lower, ending at 127.16, just inside the canvas. The gold disc has 59.52 and the coloured
// bowl 48.64, so a gold ring about 11 wide stays visible.
void Badge(cairo_t* cr, double size, const Rgba& inner) {
    const double c = size / 2;
    Ellipse(cr, c, c + 3, c * 0.94, c * 0.94);
    SetColor(cr, Rgba{0, 0, 0, 0.3});
    cairo_fill(cr);
    Ellipse(cr, c, c, c * 0.93, c * 0.93);
    auto rim = MetalPattern(Metal::Gold, 0, 0, size, size);
    cairo_set_source(cr, rim.get());
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.035);
    cairo_stroke(cr);
    Ellipse(cr, c, c, c * 0.76, c * 0.76);
    auto g = Radial(c * 0.8, c * 0.7, 0, c * 0.95,
                    {{0, inner.Lighter(0.35)}, {0.6, inner}, {1, inner.Darker(0.55)}});
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    SetColor(cr, kInk.WithAlpha(0.8));
    cairo_set_line_width(cr, size * 0.025);
    cairo_stroke(cr);
}

// Places seven leaves on either side of a circle, starting near the bottom, since an angle of pi/2
// points down when y grows downward. The offsets run from 0.45 to 2.25 radians, 0.89 short of the
// top, so the wreath stays open there.
void Laurel(cairo_t* cr, double cx, double cy, double r, const Rgba& leaf) {
    Pen pen(cr);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 7; ++i) {
            const double a = kPi / 2 + side * (0.45 + i * 0.3);
            const Vec p{cx + std::cos(a) * r, cy + std::sin(a) * r};
            const Vec d = Vec{-std::sin(a), std::cos(a)} * double(-side);
            const Vec n = d.Perp();
            SmoothClosed(cr, {p - d * 3.0, p + d * 10.0 + n * 9.0, p + d * 24.0, p + d * 10.0 - n * 3.0},
                         0.8);
            auto g = Linear(p.x, p.y - 10, p.x, p.y + 10, {{0, leaf.Lighter(0.4)}, {1, leaf.Darker(0.3)}});
            cairo_set_source(cr, g.get());
            cairo_fill_preserve(cr);
            pen.Stroke(kInk, 2.2);
        }
    }
}

// Paints a score medal whose decoration grows with band: ribbons from 1, sparkles from 2, rays and
// a laurel from 3, and a crown at 4. band indexes the tables below directly, so it must already be
// 0 to 4, which DrawScoreBand ensures. The blocks run from back to front, so moving one changes
// what covers what.
Canvas Medal(int band) {
    constexpr int S = 256;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const Metal metals[5] = {Metal::Bronze, Metal::Silver, Metal::Gold, Metal::Royal, Metal::Prism};
    const char* letters[5] = {"C", "B", "A", "S", "SS"};
    const Rgba ribbons[5] = {Rgba::Hex(0x6a8ab0), Rgba::Hex(0x3a7ad8), Rgba::Hex(0xd83a4a),
                             Rgba::Hex(0x8a3ad8), Rgba::Hex(0xe83aa0)};
    const Metal metal = metals[band];
    const double cx = S / 2.0, cy = S * 0.46;
    const double r = S * (0.3 + band * 0.012);
    if (band >= 3) {
        // A burst of light behind the great marks.
        for (int i = 0; i < 16; ++i) {
            // The sixteen wedges go into one path and are filled together after the loop. Each
            // spans 0.18 radians out of a spacing of about 0.39, which leaves gaps between them.
            // The gradient reaches zero alpha at the distance where the wedges end, so no hard
            // edge shows.
            const double a = 2 * kPi * i / 16;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a - 0.09) * S * 0.5, cy + std::sin(a - 0.09) * S * 0.5);
            cairo_line_to(cr, cx + std::cos(a + 0.09) * S * 0.5, cy + std::sin(a + 0.09) * S * 0.5);
            cairo_close_path(cr);
        }
        auto rays = Radial(cx, cy, 0, S * 0.5, {{0, Rgba::Hex(0xfff0a0, 0.8)}, {1, Rgba::Hex(0xfff0a0, 0)}});
        cairo_set_source(cr, rays.get());
        cairo_fill(cr);
    }
    if (band >= 1) {
        for (int side = -1; side <= 1; side += 2) {
            Polygon(cr, {{cx + side * 18.0, cy + r * 0.6},
                         {cx + side * 62.0, cy + r * 0.75},
                         {cx + side * 70.0, S - 14.0},
                         {cx + side * 50.0, S - 28.0},
                         {cx + side * 32.0, S - 12.0},
                         {cx + side * 4.0, cy + r * 0.8}});
            Glossy(cr, ribbons[band].Lighter(0.2), ribbons[band].Darker(0.3), cy, S, 3.5);
        }
    }
    if (band >= 3) {
        Laurel(cr, cx, cy, r * 1.12, band == 4 ? Rgba::Hex(0xf0c840) : Rgba::Hex(0x5ab04a));
    }
    // The medal: a scalloped outer rim, a metal disc, and an inner ring.
    std::vector<Vec> rim;
    for (int i = 0; i < 48; ++i) {
        const double a = 2 * kPi * i / 48;
        const double rr = r * (i % 2 == 0 ? 1.0 : 0.95);
        rim.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    Polygon(cr, rim);
    auto outer = MetalPattern(metal, cx - r, cy - r, cx + r, cy + r);
    cairo_set_source(cr, outer.get());
    cairo_fill_preserve(cr);
    pen.Stroke(kInk, 5);
    Ellipse(cr, cx, cy, r * 0.8, r * 0.8);
    // The corners are passed in the opposite order to the outer pattern, so light and dark swap
    // sides and the inner disc looks sunk into the rim.
    auto inner = MetalPattern(metal, cx + r, cy + r, cx - r, cy - r);
    cairo_set_source(cr, inner.get());
    cairo_fill_preserve(cr);
    pen.Stroke(MetalDark(metal), 3);
    Ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    pen.Stroke(MetalLight(metal).WithAlpha(0.7), 2);
    Lettering l{.height = band == 4 ? r * 0.8 : r * 0.95, .weight = 0.24, .tracking = 0.08};
    auto fill =
        Linear(0, cy - r * 0.5, 0, cy + r * 0.5,
               {{0, Rgba::Hex(0xffffff)}, {0.5, MetalLight(metal)}, {1, MetalDark(metal).Lighter(0.5)}});
    // Letters stand on their baseline and y grows downward, so half the letter height is added to
    // centre them. For band 0 the height is 72.96, and the baseline lands at 117.76 + 36.48 =
    // 154.24.
    const double baseline = cy + l.height / 2;
    DrawText(cr, letters[band], cx, baseline, l, fill.get(), MetalDark(metal).Darker(0.5), r * 0.07);
    Shine(cr, cx - r * 0.1, cy - r * 0.45, r * 0.6, r * 0.35, 0.4);
    if (band == 4) {
        // A crown for the top mark.
        std::vector<Vec> crown = {{cx - 40, cy - r * 0.82}};
        // Five peaks stand 20 apart, the even ones 46 high and the odd ones 28, with a dip to 20
        // between neighbours. The last peak gets no dip after it, because the closing base corner
        // follows directly.
        for (int i = 0; i <= 4; ++i) {
            crown.push_back({cx - 40 + i * 20.0, cy - r * 0.82 - (i % 2 == 0 ? 46.0 : 28.0)});
            if (i < 4) {
                crown.push_back({cx - 30 + i * 20.0, cy - r * 0.82 - 20});
            }
        }
        crown.push_back({cx + 40, cy - r * 0.82});
        Polygon(cr, crown);
        auto gold = MetalPattern(Metal::Gold, cx - 40, cy - r - 40, cx + 40, cy - r);
        cairo_set_source(cr, gold.get());
        cairo_fill_preserve(cr);
        pen.Stroke(kInk, 3.5);
        for (int i = 0; i <= 4; i += 2) {
            Ellipse(cr, cx - 40 + i * 20.0, cy - r * 0.82 - 48, 5, 5);
            pen.Flat(Rgba::Hex(0xff5a8a), kInk, 2);
        }
    }
    if (band >= 2) {
        // The seed depends on the band alone, so a medal gets the same sparkles whatever was drawn
        // before it. Bands 2, 3 and 4 get three, four and five of them.
        Rng rng(band * 7);
        for (int i = 0; i < band + 1; ++i) {
            const Vec p{cx + rng.Range(-r, r), cy + rng.Range(-r, r * 0.2)};
            pen.Glow(p, 16, Rgba{1, 1, 1, 0.8});
            Star(cr, p.x, p.y, 12, 2.5, 4);
            pen.Fill(Rgba{1, 1, 1, 1});
        }
    }
    return canvas;
}

// Lays a rounded five-pointed star without painting it. Ten points sit 36 degrees apart, starting
// straight up, and alternate between r and 0.48 of r. The star icon in Tinted uses centre (64, 68)
// and r 58, so its top point is at (64, 10).
void StarPath(cairo_t* cr, double cx, double cy, double r) {
    std::vector<Vec> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : r * 0.48;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    SmoothClosed(cr, pts, 0.25);
}

// Paints the common badge and then one emblem on top, chosen by element. index must already be 0
// to 4, as DrawElementBadge makes sure, because it picks the bowl colour straight from the table.
// The two tables run in parallel, so a new element needs an entry in both, a wider clamp and its
// own case.
Canvas ElementBadge(int index) {
    constexpr int S = 128;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const Element elements[5] = {Element::Fire, Element::Water, Element::Earth, Element::Wind, Element::None};
    const Rgba inner[5] = {Rgba::Hex(0xd8381e), Rgba::Hex(0x1e6ad8), Rgba::Hex(0x8a5a26), Rgba::Hex(0x1e9a5a),
                           Rgba::Hex(0x6a5a8a)};
    const Element e = elements[std::clamp(index, 0, 4)];
    Badge(cr, S, inner[index]);
    const double c = S / 2.0;
    const Rgba glow = ElementGlow(e);
    pen.Glow({c, c}, S * 0.4, glow.WithAlpha(0.5));
    const Rgba top = Rgba::Hex(0xffffff), bottom = glow.Lighter(0.3);
    switch (e) {
    case Element::Fire:
        FlameShape(cr, c, c + 30, 66, 52);
        Glossy(cr, Rgba::Hex(0xfff6c0), Rgba::Hex(0xffa040), c - 36, c + 30, 3.5);
        FlameShape(cr, c + 2, c + 26, 34, 26);
        pen.Fill(Rgba::Hex(0xffffff, 0.85));
        break;
    case Element::Water:
        SmoothClosed(
            cr,
            {{c, c - 38}, {c + 24, c - 2}, {c + 26, c + 16}, {c, c + 34}, {c - 26, c + 16}, {c - 24, c - 2}},
            0.9);
        Glossy(cr, top, bottom, c - 38, c + 34, 3.5);
        cairo_move_to(cr, c - 12, c + 4);
        cairo_curve_to(cr, c - 14, c + 16, c - 6, c + 24, c + 4, c + 24);
        pen.Stroke(Rgba{1, 1, 1, 0.9}, 4);
        break;
    case Element::Earth:
        Polygon(cr, {{c - 38, c + 28}, {c - 14, c - 20}, {c - 4, c - 8}, {c + 10, c - 34}, {c + 38, c + 28}});
        Glossy(cr, Rgba::Hex(0xfff0d0), Rgba::Hex(0xc89050), c - 34, c + 28, 3.5);
        // The snow cap reuses the mountain's summit (c + 10, c - 34) and its notch (c - 4, c - 8),
        // so the two outlines stay flush along that slope. Moving either point in one polygon
        // means moving it in the other.
        Polygon(cr, {{c + 10, c - 34}, {c + 18, c - 16}, {c + 10, c - 18}, {c + 4, c - 12}, {c - 4, c - 8}});
        pen.Fill(Rgba{1, 1, 1, 0.9});
        cairo_move_to(cr, c - 22, c + 26);
        cairo_line_to(cr, c - 8, c + 4);
        cairo_line_to(cr, c + 4, c + 14);
        pen.Stroke(Rgba::Hex(0x6a4020, 0.7), 2.5);
        break;
    case Element::Wind:
        // Each gust is laid twice, first stroked 11 wide in ink and then 5 wide in a pale colour,
        // which leaves a border of 3 on either side. The two sets of curve points must stay
        // identical for that border to be even.
        for (int i = 0; i < 3; ++i) {
            const double y = c - 22 + i * 20;
            const double w = 34 - i * 6;
            cairo_move_to(cr, c - 38 + i * 6, y);
            cairo_curve_to(cr, c - 4, y - 6, c + w, y - 2, c + w - 4, y + 10);
            cairo_curve_to(cr, c + w - 8, y + 18, c + w - 22, y + 14, c + w - 18, y + 6);
            pen.Stroke(kInk, 11);
            cairo_move_to(cr, c - 38 + i * 6, y);
            cairo_curve_to(cr, c - 4, y - 6, c + w, y - 2, c + w - 4, y + 10);
            cairo_curve_to(cr, c + w - 8, y + 18, c + w - 22, y + 14, c + w - 18, y + 6);
            pen.Stroke(Rgba::Hex(0xf0fff6), 5);
        }
        break;
    case Element::None:
        Ellipse(cr, c, c, 30, 30);
        pen.Stroke(kInk, 9);
        Ellipse(cr, c, c, 30, 30);
        pen.Stroke(Rgba::Hex(0xf4eeff), 4);
        Star(cr, c, c, 24, 7, 4, 0);
        Glossy(cr, top, bottom, c - 24, c + 24, 3);
        break;
    }
    Shine(cr, c - 6, c - 34, 38, 18, 0.35);
    return canvas;
}

Canvas Rating(int rating) {
    constexpr int S = 128;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    // The clamp has to come first: rating - 1 indexes the three tables below, and rating is also
    // the number of stars. So 0 is painted as 1 and 9 as 4.
    rating = std::clamp(rating, 1, 4);
    const Metal metals[4] = {Metal::Bronze, Metal::Silver, Metal::Gold, Metal::Prism};
    const Metal m = metals[rating - 1];
    // A hexagonal gem plaque, with the stars of its rank.
    std::vector<Vec> hex;
    // Starting at 30 degrees puts corners at the very top and bottom and leaves the left and right
    // sides upright. With a radius of 58 the plaque spans 6 to 122 in height and about 14 to 114
    // in width.
    for (int i = 0; i < 6; ++i) {
        hex.push_back(Vec{64, 64} + Vec::Polar(kPi / 6 + i * kPi / 3, 58));
    }
    if (rating == 4) {
        pen.Glow({64, 64}, 64, Rgba::Hex(0xfff0a0, 0.7));
    }
    Polygon(cr, hex);
    auto rim = MetalPattern(m, 0, 0, S, S);
    cairo_set_source(cr, rim.get());
    cairo_fill_preserve(cr);
    pen.Stroke(kInk, 4);
    hex.clear();
    for (int i = 0; i < 6; ++i) {
        hex.push_back(Vec{64, 64} + Vec::Polar(kPi / 6 + i * kPi / 3, 44));
    }
    Polygon(cr, hex);
    const Rgba cores[4] = {Rgba::Hex(0x7a4a2a), Rgba::Hex(0x3a5a8a), Rgba::Hex(0xa8322a),
                           Rgba::Hex(0x5a2a9a)};
    auto core =
        Radial(56, 52, 0, 50, {{0, cores[rating - 1].Lighter(0.4)}, {1, cores[rating - 1].Darker(0.4)}});
    cairo_set_source(cr, core.get());
    cairo_fill_preserve(cr);
    pen.Stroke(MetalDark(m), 2.5);
    // Row rating - 1 holds as many centres as there are stars. The shorter rows are padded with
    // default values, which the loop does not reach because it stops at rating.
    const Vec layouts[4][4] = {{{64, 64}},
                               {{48, 66}, {80, 66}},
                               {{64, 48}, {44, 76}, {84, 76}},
                               {{64, 42}, {42, 64}, {86, 64}, {64, 86}}};
    const double sr = rating == 1 ? 26 : rating == 2 ? 18 : 16;
    for (int i = 0; i < rating; ++i) {
        const Vec p = layouts[rating - 1][i];
        StarPath(cr, p.x, p.y, sr);
        auto g = Linear(0, p.y - sr, 0, p.y + sr, {{0, Rgba::Hex(0xfffbe0)}, {1, Rgba::Hex(0xffc230)}});
        cairo_set_source(cr, g.get());
        cairo_fill_preserve(cr);
        pen.Stroke(kInk, 2.5);
    }
    Shine(cr, 58, 36, 34, 14, 0.35);
    return canvas;
}

Canvas Banner(const char* text, double width, double height, const Rgba& color) {
    Canvas canvas{int(width), int(height)};
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const double h = height * 0.62, y = (height - h) / 2;
    // Ribbon ends folded behind.
    for (int side = -1; side <= 1; side += 2) {
        // x is the outer edge, and side * -height turns the offsets inward at both ends. At 384 by
        // 128 the left tail runs from 6 to 70, while the plate starts at 40.96 and covers the rest
        // of it. The last corner, at 29.04 and midway down the tail, cuts the swallowtail notch.
        const double x = side < 0 ? 6 : width - 6;
        Polygon(cr, {{x, y + h * 0.25},
                     {x + side * -height * 0.5, y + h * 0.25},
                     {x + side * -height * 0.5, y + h * 1.15},
                     {x, y + h * 1.15},
                     {x + side * -height * 0.18, y + h * 0.7}});
        Glossy(cr, color.Darker(0.2), color.Darker(0.5), y, y + h * 1.2, 3);
    }
    RoundRect(cr, height * 0.32, y, width - height * 0.64, h, h * 0.2);
    Glossy(cr, color.Lighter(0.25), color.Darker(0.25), y, y + h, 4);
    RoundRect(cr, height * 0.32 + 6, y + 6, width - height * 0.64 - 12, h - 12, h * 0.14);
    pen.Stroke(Rgba::Hex(0xffe08a), 2.5);
    Lettering l{.height = h * 0.5, .weight = 0.22, .tracking = 0.14, .slant = 0.12};
    auto fill =
        Linear(0, y + h * 0.25, 0, y + h * 0.75, {{0, Rgba::Hex(0xffffff)}, {1, Rgba::Hex(0xffe27a)}});
    DrawText(cr, text, width / 2, y + h * 0.5 + l.height / 2, l, fill.get(), kInk, h * 0.06);
    Shine(cr, width / 2, y + h * 0.22, width * 0.36, h * 0.18, 0.3);
    return canvas;
}

// Nine-slice friendly: the centre is one flat colour and all decoration lives in the corners and edges.
Canvas Panel() {
    // Nested rounded boxes leave rings of gold, dark brown, fill and a thin gold line. The
    // innermost line starts at 22 with a corner radius of 12, so the last curve ends 34 from the
    // edge, and the corner gems stay within that. A nine-slice border of less than 34 would cut
    // into a curve and stretch it.
    constexpr int S = 192;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    RoundRect(cr, 4, 4, S - 8, S - 8, 26);
    auto rim = MetalPattern(Metal::Gold, 0, 0, S, S);
    cairo_set_source(cr, rim.get());
    cairo_fill_preserve(cr);
    pen.Stroke(kInk, 4);
    RoundRect(cr, 14, 14, S - 28, S - 28, 18);
    pen.Fill(Rgba::Hex(0x3a2a14));
    RoundRect(cr, 17, 17, S - 34, S - 34, 16);
    pen.Fill(Rgba::Hex(0x1e1a30, 0.96));
    RoundRect(cr, 22, 22, S - 44, S - 44, 12);
    pen.Stroke(Rgba::Hex(0xd8b060, 0.55), 1.5);
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 == 0 ? 14 : S - 14, y = i < 2 ? 14 : S - 14;
        Polygon(cr, {{x, y - 12}, {x + 10, y}, {x, y + 12}, {x - 10, y}});
        auto g = Radial(x - 3, y - 4, 0, 14, {{0, Rgba::Hex(0xbaf4ff)}, {1, Rgba::Hex(0x2a6ab0)}});
        cairo_set_source(cr, g.get());
        cairo_fill_preserve(cr);
        pen.Stroke(kInk, 2.5);
    }
    return canvas;
}

Canvas Button() {
    constexpr int W = 192, H = 96;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    RoundRect(cr, 4, 8, W - 8, H - 12, 30);
    pen.Fill(Rgba::Hex(0x000000, 0.35));
    RoundRect(cr, 4, 4, W - 8, H - 12, 30);
    // The stops at 0.5 and 0.52 nearly meet, which makes a sharp change of colour instead of a
    // smooth one. Over the 84 units from 4 to 88 it falls between 46 and about 47.7 and gives the
    // button its glassy split.
    auto body = Linear(0, 4, 0, H - 8,
                       {{0, Rgba::Hex(0xffe38a)},
                        {0.5, Rgba::Hex(0xf2a93a)},
                        {0.52, Rgba::Hex(0xe08a1e)},
                        {1, Rgba::Hex(0xc86a14)}});
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    pen.Stroke(kInk, 4);
    RoundRect(cr, 10, 9, W - 20, H - 24, 24);
    pen.Stroke(Rgba::Hex(0xfff4c8, 0.8), 2);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 22 : W - 22;
        Polygon(cr, {{x, H / 2.0 - 12}, {x + 7, H / 2.0 - 4}, {x, H / 2.0 + 4}, {x - 7, H / 2.0 - 4}});
        pen.Flat(Rgba::Hex(0xfffbe8), Rgba::Hex(0x8a4a10), 2);
    }
    return canvas;
}

// Paints the icon that name selects. The names are tested again here after DrawInterface has
// matched them, so a new icon has to be added in both places; a name known only to DrawInterface
// would come back with nothing painted on it.
Canvas Tinted(const std::string& name) {
    constexpr int S = 128;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const double c = S / 2.0;
    if (name == "Star") {
        StarPath(cr, c, c + 4, 58);
        Tintable(cr, 8, 8, 120, 120, 6);
        StarPath(cr, c, c + 4, 34);
        pen.Fill(Rgba{1, 1, 1, 0.5});
        Shine(cr, c - 10, c - 16, 22, 12, 0.6);
    } else if (name == "Attack") {
        // Crossed swords.
        for (int side = -1; side <= 1; side += 2) {
            // Each sword is drawn upright around the origin and turned 45 degrees to its own side
            // about the canvas centre. The scope ends with the loop body, so the second turn does
            // not add to the first. The boxes given to Tintable are in the turned space too, so
            // the highlights follow the sword.
            SaveScope save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, side * kPi / 4);
            Polygon(cr, {{-7, 24}, {-7, -40}, {0, -54}, {7, -40}, {7, 24}});
            Tintable(cr, -8, -54, 8, 24, 4);
            RoundRect(cr, -20, 22, 40, 9, 4);
            Tintable(cr, -20, 22, 20, 31, 3.5);
            RoundRect(cr, -5, 30, 10, 22, 4);
            Tintable(cr, -5, 30, 5, 52, 3.5);
        }
    } else if (name == "Guard") {
        SmoothClosed(
            cr,
            {{c - 46, c - 40}, {c, c - 54}, {c + 46, c - 40}, {c + 42, c + 8}, {c, c + 56}, {c - 42, c + 8}},
            0.55);
        Tintable(cr, c - 46, c - 54, c + 46, c + 56, 6);
        SmoothClosed(
            cr,
            {{c - 30, c - 28}, {c, c - 37}, {c + 30, c - 28}, {c + 27, c + 4}, {c, c + 36}, {c - 27, c + 4}},
            0.55);
        pen.Stroke(Rgba::Hex(0x6a6a78), 3);
        Shine(cr, c - 8, c - 26, 24, 12, 0.7);
    } else if (name == "Heal") {
        SmoothClosed(cr,
                     {{c, c - 26},
                      {c + 24, c - 48},
                      {c + 52, c - 28},
                      {c + 44, c + 8},
                      {c, c + 50},
                      {c - 44, c + 8},
                      {c - 52, c - 28},
                      {c - 24, c - 48}},
                     0.8);
        Tintable(cr, c - 52, c - 48, c + 52, c + 50, 6);
        cairo_new_path(cr);
        Polygon(cr, {{c - 7, c - 22},
                     {c + 7, c - 22},
                     {c + 7, c - 10},
                     {c + 19, c - 10},
                     {c + 19, c + 4},
                     {c + 7, c + 4},
                     {c + 7, c + 16},
                     {c - 7, c + 16},
                     {c - 7, c + 4},
                     {c - 19, c + 4},
                     {c - 19, c - 10},
                     {c - 7, c - 10}});
        pen.Flat(Rgba::Hex(0xffffff), Rgba::Hex(0x70707a), 2.5);
        Shine(cr, c - 22, c - 30, 16, 9, 0.7);
    } else if (name == "Countdown") {
        // An hourglass.
        RoundRect(cr, c - 40, c - 54, 80, 12, 5);
        Tintable(cr, c - 40, c - 54, c + 40, c - 42, 4);
        RoundRect(cr, c - 40, c + 42, 80, 12, 5);
        Tintable(cr, c - 40, c + 42, c + 40, c + 54, 4);
        SmoothClosed(cr,
                     {{c - 30, c - 42},
                      {c + 30, c - 42},
                      {c + 26, c - 20},
                      {c + 6, c},
                      {c + 26, c + 20},
                      {c + 30, c + 42},
                      {c - 30, c + 42},
                      {c - 26, c + 20},
                      {c - 6, c},
                      {c - 26, c - 20}},
                     0.4);
        Tintable(cr, c - 30, c - 42, c + 30, c + 42, 5);
        Polygon(cr, {{c - 18, c - 24}, {c + 18, c - 24}, {c, c - 4}});
        pen.Fill(Rgba::Hex(0x8a8a96));
        Polygon(cr, {{c, c + 14}, {c + 22, c + 38}, {c - 22, c + 38}});
        pen.Fill(Rgba::Hex(0x8a8a96));
    }
    return canvas;
}

// The marks of a skill's kind on a card's plate, read at a tenth of their size: three outlines (a burst, a
// disc, a diamond) and two arrows, so the shape alone tells them apart; a light rim lifts them off the dark
// plate.
Canvas KindMark(const std::string& name) {
    constexpr int S = 128;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const double c = S / 2.0;
    // The outline twice: once wide and light under the body, then filled and inked.
    const auto body = [&](const std::function<void()>& outline, const Rgba& top, const Rgba& bottom) {
        // outline is called twice because it lays a path and painting uses that path up. The white
        // stroke of 12 reaches 6 beyond the edge and the ink stroke of 4 covers 2 of that, so a
        // light rim 4 wide remains outside.
        outline();
        pen.Stroke(Rgba{1, 1, 1, 0.9}, 12);
        outline();
        Glossy(cr, top, bottom, 8, S - 8, 4);
    };
    const auto arrow = [&](double dir) { // -1 points up, 1 down
        // dir scales the arrow's length as well as choosing its direction, while its width stays
        // the same. With -1 the tip is at y 26 and the tail at 100; with 0.8, as the diamond uses,
        // the tip is at 94.4 and the tail at 35.2.
        Polygon(cr, {{c, c + dir * 38},
                     {c + 30, c + dir * 2},
                     {c + 12, c + dir * 2},
                     {c + 12, c - dir * 36},
                     {c - 12, c - dir * 36},
                     {c - 12, c + dir * 2},
                     {c - 30, c + dir * 2}});
        pen.Flat(Rgba::Hex(0xffffff), kInk, 4);
    };
    if (name == "KindAttack") {
        body([&] { Star(cr, c, c, 56, 28, 8, kPi / 8); }, Rgba::Hex(0xff8a5a), Rgba::Hex(0xc8202a));
        Star(cr, c, c, 26, 10, 4, kPi / 4);
        pen.Flat(Rgba::Hex(0xfff2d0), kInk, 3);
    } else if (name == "KindBuff") {
        body([&] { Ellipse(cr, c, c, 52, 52); }, Rgba::Hex(0x9af0a0), Rgba::Hex(0x22904a));
        arrow(-1);
    } else if (name == "KindDebuff") {
        body(
            [&] {
                Polygon(cr, {{c, 6}, {S - 6.0, c}, {c, S - 6.0}, {6, c}});
            },
            Rgba::Hex(0xc890ff), Rgba::Hex(0x5a1ea0));
        arrow(0.8);
    }
    return canvas;
}

Canvas EquipFlag() {
    constexpr int S = 128;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    RoundRect(cr, 24, 10, 10, 110, 5);
    auto pole = MetalPattern(Metal::Gold, 24, 0, 34, 0);
    cairo_set_source(cr, pole.get());
    cairo_fill_preserve(cr);
    pen.Stroke(kInk, 3);
    Ellipse(cr, 29, 12, 9, 9);
    auto knob = MetalPattern(Metal::Gold, 20, 3, 38, 21);
    cairo_set_source(cr, knob.get());
    cairo_fill_preserve(cr);
    pen.Stroke(kInk, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 22);
    cairo_curve_to(cr, 60, 14, 84, 32, 116, 24);
    cairo_line_to(cr, 98, 50);
    cairo_line_to(cr, 118, 76);
    cairo_curve_to(cr, 84, 84, 60, 66, 34, 74);
    cairo_close_path(cr);
    Glossy(cr, Rgba::Hex(0xff6a5a), Rgba::Hex(0xb81e2e), 20, 80, 4);
    // A check of "equipped" on the pennant.
    cairo_move_to(cr, 48, 48);
    cairo_line_to(cr, 60, 60);
    cairo_line_to(cr, 84, 34);
    pen.Stroke(kInk, 11);
    cairo_move_to(cr, 48, 48);
    cairo_line_to(cr, 60, 60);
    cairo_line_to(cr, 84, 34);
    pen.Stroke(Rgba::Hex(0xffffff), 6);
    return canvas;
}

Canvas Guess(bool success) {
    constexpr int S = 256;
    Canvas canvas(S, S);
    cairo_t* cr = canvas.cr();
    Pen pen(cr);
    const double c = S / 2.0;
    if (success) {
        // The glow sits in a ring around the mark, leaving its middle clear.
        for (double r : {112.0, 100.0}) {
            Ellipse(cr, c, c, r, r);
            pen.Stroke(Rgba::Hex(0xffc0b0, 0.18), 22);
        }
        // Widths of 52, 44 and 32 around radius 84 put ink from 58 to 110, white from 62 to 106
        // and red from 68 to 100. The gradient stroke that follows is 30 wide, so one unit of
        // plain red stays along both edges.
        for (int pass = 0; pass < 3; ++pass) {
            Ellipse(cr, c, c, 84, 84);
            const Rgba col = pass == 0 ? kInk : pass == 1 ? Rgba::Hex(0xffffff) : Rgba::Hex(0xf03a4a);
            pen.Stroke(col, pass == 0 ? 52 : pass == 1 ? 44 : 32);
        }
        Ellipse(cr, c, c, 84, 84);
        auto g = Linear(0, c - 100, 0, c + 100, {{0, Rgba::Hex(0xff8a7a)}, {1, Rgba::Hex(0xd01e3a)}});
        cairo_set_source(cr, g.get());
        cairo_set_line_width(cr, 30);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 84, kPi * 1.05, kPi * 1.55);
        pen.Stroke(Rgba{1, 1, 1, 0.7}, 7);
        Rng rng(5);
        for (int i = 0; i < 5; ++i) {
            const double a = rng.Range(0, 2 * kPi);
            const Vec p = Vec{c, c} + Vec::Polar(a, rng.Range(100, 118));
            Star(cr, p.x, p.y, 13, 3, 4);
            pen.Fill(Rgba::Hex(0xfff6c0));
        }
    } else {
        pen.Glow({c, c}, 120, Rgba::Hex(0x80a0ff, 0.5));
        // Both arms of the cross go into one path and are stroked together, so ink, white and blue
        // are each finished for the whole cross in turn. Completing one arm before the other would
        // lay the second arm's ink across the first arm's blue.
        for (int pass = 0; pass < 3; ++pass) {
            for (int k = 0; k < 2; ++k) {
                const double d = 62;
                cairo_move_to(cr, c - d, c - d * (k == 0 ? 1 : -1));
                cairo_line_to(cr, c + d, c + d * (k == 0 ? 1 : -1));
            }
            const Rgba col = pass == 0 ? kInk : pass == 1 ? Rgba::Hex(0xffffff) : Rgba::Hex(0x3a6ae0);
            pen.Stroke(col, pass == 0 ? 56 : pass == 1 ? 48 : 34);
        }
        cairo_move_to(cr, c - 62, c - 62);
        cairo_line_to(cr, c - 20, c - 20);
        pen.Stroke(Rgba{1, 1, 1, 0.6}, 8);
    }
    return canvas;
}

// Drawn on a 256-unit square scaled to the size asked for, so a home screen's large icon is as sharp as the
// game's own emblem.
Canvas AppIcon(int size) {
    // After the scale, coordinates are in 256 units whatever size is; a size of 1024 gives a
    // factor of 4. size must be above zero, or Cairo gets a scale it rejects: DrawAppIcon clamps
    // it and DrawInterface passes 256.
    constexpr int S = 256;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, size / double(S), size / double(S));
    Pen pen(cr);
    RoundRect(cr, 0, 0, S, S, 56);
    auto back = Radial(S * 0.5, S * 0.42, 10, S * 0.75,
                       {{0, Rgba::Hex(0x7a4ad8)}, {0.6, Rgba::Hex(0x2a1a5a)}, {1, Rgba::Hex(0x120a28)}});
    cairo_set_source(cr, back.get());
    cairo_fill(cr);
    {
        SaveScope save(cr);
        RoundRect(cr, 0, 0, S, S, 56);
        cairo_clip(cr);
        for (int i = 0; i < 14; ++i) {
            const double a = 2 * kPi * i / 14;
            cairo_move_to(cr, S / 2.0, S * 0.45);
            cairo_line_to(cr, S / 2.0 + std::cos(a - 0.08) * S, S * 0.45 + std::sin(a - 0.08) * S);
            cairo_line_to(cr, S / 2.0 + std::cos(a + 0.08) * S, S * 0.45 + std::sin(a + 0.08) * S);
            cairo_close_path(cr);
        }
        pen.Fill(Rgba::Hex(0xffe0a0, 0.08));
    }
    // Two cards fanned, the front one showing the end dragon.
    Canvas frame = DrawCardFrame(5);
    Canvas back4 = DrawCardFrame(3);
    const double cs = 0.36;
    {
        SaveScope save(cr);
        // Cairo applies the last transform first: the card is shrunk, shifted so that its point
        // (200, 280) is at the origin, turned, and then moved into place. Without that shift it
        // would swing about its corner. The offsets fit a card of 400 by 560, which comes to 144
        // by 201.6 here.
        cairo_translate(cr, S * 0.36, S * 0.54);
        cairo_rotate(cr, -0.22);
        cairo_translate(cr, -200 * cs, -280 * cs);
        cairo_scale(cr, cs, cs);
        cairo_set_source_surface(cr, back4.surface(), 0, 0);
        cairo_paint(cr);
    }
    {
        SaveScope save(cr);
        cairo_translate(cr, S * 0.58, S * 0.5);
        cairo_rotate(cr, 0.12);
        cairo_translate(cr, -200 * cs, -280 * cs);
        cairo_scale(cr, cs, cs);
        cairo_set_source_surface(cr, frame.surface(), 0, 0);
        cairo_paint(cr);
        // The dragon is painted inside the front card's scope, so it is tilted and shrunk with the
        // card. At 0.9 its 400 units become 360, and the shift of 200 - 180 = 20 leaves equal
        // margins on a card 400 wide.
        Canvas dragon = DrawMonster({52, "終焉竜ラグナ", 5, Element::None}, 400);
        cairo_translate(cr, 200 - 180, 258 - 200);
        cairo_scale(cr, 0.9, 0.9);
        cairo_set_source_surface(cr, dragon.surface(), 0, 0);
        cairo_paint(cr);
    }
    RoundRect(cr, 3, 3, S - 6, S - 6, 54);
    pen.Stroke(Rgba::Hex(0xffd878, 0.9), 5);
    return canvas;
}

} // namespace

Canvas DrawAppIcon(int size) {
    return AppIcon(std::clamp(size, 16, 1024));
}
Canvas DrawElementBadge(int index) {
    return ElementBadge(std::clamp(index, 0, 4));
}
// Moves an out-of-range band to the nearest mark, for example -1 to 0 and 7 to 4, because Medal
// indexes its tables with it.
Canvas DrawScoreBand(int band) {
    return Medal(std::clamp(band, 0, 4));
}
Canvas DrawRating(int rating) {
    return Rating(rating);
}

Canvas DrawInterface(const std::string& name) {
    if (name == "Star" || name == "Attack" || name == "Guard" || name == "Heal" || name == "Countdown") {
        return Tinted(name);
    }
    if (name == "GuessSuccess") {
        return Guess(true);
    }
    if (name == "GuessFailure") {
        return Guess(false);
    }
    if (name == "NewRecord") {
        return Banner("NEW RECORD", 384, 128, Rgba::Hex(0xd8283a));
    }
    if (name == "New") {
        return Banner("NEW!", 192, 96, Rgba::Hex(0xe8324a));
    }
    if (name == "EquipFlag") {
        return EquipFlag();
    }
    if (name == "Panel") {
        return Panel();
    }
    if (name == "Button") {
        return Button();
    }
    if (name == "AppIcon") {
        return AppIcon(256);
    }
    if (name == "KindAttack" || name == "KindBuff" || name == "KindDebuff") {
        return KindMark(name);
    }
    // An unknown name is not reported as an error; the caller gets a canvas of 1 by 1 instead.
    return Canvas(1, 1);
}

} // namespace zt::art
