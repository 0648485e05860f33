/*
 * Paints stylised creatures onto a cairo context as layered shapes, working from back to front so
 * that later shapes hide the roots and seams of earlier ones. The usual step lays down a path with
 * a helper such as SmoothClosed, Ellipse or Tube, then hands it to a pen call that colours it;
 * some Shade calls also take a callback that adds surface detail. Bodies are mostly centred on x =
 * 200 and measured from kGround, with y growing downward, so subtracting moves up. Randomness
 * comes from the one generator in the context, so adding, removing or reordering a draw changes
 * what the same seed paints afterwards.
 */
#include "art/Creatures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;

// Little motes of light around magical creatures.
void Motes(Ctx& c, Vec center, double radius, int count, const Rgba& color, double size) {
    for (int i = 0; i < count; ++i) {
        const double a = c.rng.Range(0, 2 * kPi);
        // The square root keeps the density even over the ring, since outer circles have more room
        // than inner ones. It also keeps the middle clear: sqrt(0.35) is about 0.59, so a radius
        // of 200 puts motes between 118 and 200 from the centre.
        const double d = radius * std::sqrt(c.rng.Range(0.35, 1.0));
        const Vec p = center + Vec::Polar(a, d);
        const double s = size * c.rng.Range(0.5, 1.2);
        // The halo goes down before the star so that the star stays crisp on top of it.
        c.pen.Glow(p, s * 3, color.WithAlpha(0.6));
        Star(c.cr, p.x, p.y, s * 1.3, s * 0.4, 4, c.rng.Range(0, 0.5));
        c.pen.Fill(color.Lighter(0.6));
    }
}

} // namespace

// Covers the box from (x0, y0) to (x1, y1) with the marks of one skin kind, scaling them from the
// box width so that small and large body parts match. Fur, Cracks, Bark and Spots are handed the
// shared generator while Scales, Plates and Feathers are not, so changing a creature's skin can
// also change random details painted later.
void SkinTexture(Ctx& c, Skin skin, const Material& m, double x0, double y0, double x1, double y1) {
    cairo_t* cr = c.cr;
    const double w = x1 - x0;
    switch (skin) {
    case Skin::Plain:
        break;
    case Skin::Fur:
        // The first figure follows the area: a box of 120 by 130 gives 15600 / 260 = 60, and a box
        // under 260 square pixels gives 0. The second is 8% of the width but stays at 7 or more, a
        // floor that takes over below a width of 87.5.
        texture::Fur(cr, c.rng, x0, y0, x1, y1, int(w * (y1 - y0) / 260), std::max(w * 0.08, 7.0),
                     m.shade.WithAlpha(0.45));
        break;
    case Skin::Scales:
        // The clamp keeps the pattern readable at both ends: a width of 100 gives 9, widths under
        // about 89 stay at 8, and widths over about 178 stay at 16.
        texture::Scales(cr, x0, y0, x1, y1, std::clamp(w * 0.09, 8.0, 16.0), m.shade.WithAlpha(0.4));
        break;
    case Skin::Plates:
        texture::Plates(cr, x0, y0, x1, y1, std::clamp(w * 0.28, 22.0, 44.0), m.line.WithAlpha(0.55),
                        m.light);
        break;
    case Skin::Cracks:
        // A width of 100 gives 4, and anything narrower than 75 still gets 3, so thin limbs are
        // not left bare.
        texture::Cracks(cr, c.rng, x0, y0, x1, y1, int(std::max(3.0, w / 25)), m.line.WithAlpha(0.5));
        break;
    case Skin::Bark:
        texture::Bark(cr, c.rng, x0, y0, x1, y1, m.line.WithAlpha(0.4));
        break;
    case Skin::Spots:
        texture::Spots(cr, c.rng, x0, y0, x1, y1, int(std::max(4.0, w / 18)), w * 0.025, w * 0.06,
                       m.light.WithAlpha(0.45));
        break;
    case Skin::Feathers:
        // Feathers reuse the scale pattern with a larger size and a fainter shade. At a width of
        // 100 the size is 14, against 9 for real scales.
        texture::Scales(cr, x0, y0, x1, y1, std::clamp(w * 0.14, 10.0, 20.0), m.shade.WithAlpha(0.35));
        break;
    }
}

void DrawBlob(Ctx& c, const BlobLook& look) {
    cairo_t* cr = c.cr;
    const double w = look.width, h = look.height, cx = 200, g = kGround;
    const Material& m = c.pal.skin;
    // A puddle at the foot.
    Ellipse(cr, cx, g - 4, w * 0.56, 14);
    // The puddle is painted first and reaches 0.56 of the width to each side, while the body's
    // foot reaches 0.5 on the left and 0.52 on the right. At a width of 200 that leaves a rim of
    // 12 and 8 pixels showing.
    c.pen.Shade(Material::Of(m.base.Mix(m.shade, 0.3), 0.2));
    // The points run clockwise on screen from the left foot over the top and back along the
    // ground. SmoothClosed joins them in this order, so a new point has to go between its
    // neighbours. The small left and right differences, such as the top at cx + 6, keep the lump
    // from looking mirrored.
    std::vector<Vec> body = {
        {cx - w * 0.5, g - 14},  {cx - w * 0.49, g - h * 0.42}, {cx - w * 0.3, g - h * 0.8},
        {cx + 6, g - h},         {cx + w * 0.28, g - h * 0.78}, {cx + w * 0.5, g - h * 0.4},
        {cx + w * 0.52, g - 14}, {cx + w * 0.2, g - 2},         {cx - w * 0.2, g - 2}};
    SmoothClosed(cr, body, 1.0);
    // Works on a local copy, so the lower alpha for a translucent body doesn't reach the shared
    // palette.
    Material bm = m.Glossy(0.75);
    if (look.translucent) {
        bm.base = bm.base.WithAlpha(0.9);
    }
    c.pen.Shade(
        bm,
        [&] {
            if (look.translucent) {
                // Bubbles suspended inside.
                for (int i = 0; i < 7; ++i) {
                    // With a width of 200 and a height of 160, bubbles land within 70 of the
                    // centre line and 16 to 88 above the ground, away from the narrow top. Only
                    // translucent blobs make these 21 draws, three for each of the seven bubbles.
                    const double bx = cx + c.rng.Range(-w * 0.35, w * 0.35),
                                 by = g - c.rng.Range(h * 0.1, h * 0.55);
                    const double r = c.rng.Range(4, 10);
                    Ellipse(cr, bx, by, r, r);
                    c.pen.Stroke(m.light.Lighter(0.4).WithAlpha(0.7), 1.6);
                    Ellipse(cr, bx - r * 0.3, by - r * 0.3, r * 0.25, r * 0.25);
                    c.pen.Fill(Rgba{1, 1, 1, 0.8});
                }
            }
        },
        0.8);
    // The wet shine that makes a slime read as a slime.
    SmoothClosed(cr,
                 {{cx - w * 0.36, g - h * 0.45},
                  {cx - w * 0.3, g - h * 0.68},
                  {cx - w * 0.16, g - h * 0.82},
                  {cx - w * 0.2, g - h * 0.66},
                  {cx - w * 0.28, g - h * 0.5}},
                 1.0);
    c.pen.Fill(Rgba{1, 1, 1, 0.75});
    Ellipse(cr, cx - w * 0.12, g - h * 0.86, 6, 5);
    c.pen.Fill(Rgba{1, 1, 1, 0.8});
    // Eye size follows the height while eye spacing follows the width, so a low, wide blob gets
    // small eyes set far apart. A height of 160 gives a radius of 18.4.
    const double er = h * 0.115;
    c.pen.Eye({cx - w * 0.16, g - h * 0.44}, er, EyeStyle::Round, c.pal.eye, 0, false);
    c.pen.Eye({cx + w * 0.16, g - h * 0.44}, er, EyeStyle::Round, c.pal.eye, 0, true);
    c.pen.Blush({cx - w * 0.29, g - h * 0.3}, er * 0.9);
    c.pen.Blush({cx + w * 0.29, g - h * 0.3}, er * 0.9);
    c.pen.OpenMouth({cx, g - h * 0.28}, w * 0.14, h * 0.09, 0, m.line);
    // Values other than 1 and 2 leave the head bare. Both crests are placed from g - h, the top of
    // the body, so they follow the blob's height; the droplet's lowest point is 34 - 16 = 18 above
    // it, which makes the drop float.
    if (look.crest == 1) {
        // A droplet crest and a splash ring: the water slime.
        const Vec d{cx + 6, g - h - 34};
        SmoothClosed(cr, {{d.x, d.y - 26}, {d.x + 15, d.y + 2}, {d.x, d.y + 16}, {d.x - 15, d.y + 2}}, 0.9);
        c.pen.Shade(c.pal.accent.Glossy(0.8));
        for (int side = -1; side <= 1; side += 2) {
            const Vec p{cx + side * (w * 0.5 + 16), g - 26};
            SmoothClosed(cr, {{p.x, p.y - 14}, {p.x + 8, p.y + 2}, {p.x, p.y + 9}, {p.x - 8, p.y + 2}}, 0.9);
            c.pen.Shade(c.pal.accent.Glossy(0.8));
        }
    } else if (look.crest == 2) {
        Crown(c, {cx + 4, g - h - 8}, 60, 30, Material::Of(Rgba::Hex(0xf0c040), 0.6), c.pal.glow);
    }
}

void DrawJelly(Ctx& c, const JellyLook& look) {
    cairo_t* cr = c.cr;
    const double cx = 200, top = 70, bw = 120, bh = 120;
    const Material& m = c.pal.skin;
    // Tentacles first, behind the bell.
    for (int i = 0; i < look.tentacles; ++i) {
        // Spreads the tentacles evenly from 96 left of centre to 96 right of it; five of them
        // stand at x = 104, 152, 200, 248 and 296. The divisor is one less than the count, so a
        // jelly that has tentacles needs at least two.
        const double t = double(i) / (look.tentacles - 1);
        const double x = cx - bw * 0.8 + t * bw * 1.6;
        std::vector<Vec> spine;
        const double phase = c.rng.Range(0, 2 * kPi);
        const double len = c.rng.Range(150, 200);
        for (int k = 0; k <= 6; ++k) {
            const double y = top + bh * 0.92 + len * k / 6.0;
            // Two offsets are added to the root position. The sine sway grows from 3.6 pixels at
            // the root to 15.6 at the tip, and the last term splays the tentacle away from the
            // centre, by 14.4 at the tip for the outermost ones.
            spine.push_back(
                {x + std::sin(phase + k * 1.1) * 12 * (k / 6.0 + 0.3) + (x - cx) * 0.15 * k / 6.0, y});
        }
        // The taper count has to match the number of spline points, since Tube takes one width per
        // point. Seven controls make six gaps of four samples plus the final point, which is 25.
        // Changing the loop bound or the 4 means changing this number too.
        Tube(cr, Spline(spine, 4), Taper(25, 7, 1.5));
        Material tm = c.pal.accent;
        tm.base = tm.base.WithAlpha(0.85);
        c.pen.Shade(tm, {}, 0.5);
    }
    // Frilled oral arms in the middle.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Vec> spine = {{cx + side * 16, top + bh * 0.9},
                                  {cx + side * 30, top + bh + 40},
                                  {cx + side * 12, top + bh + 90},
                                  {cx + side * 26, top + bh + 130}};
        // The same rule as for the tentacles: four controls make three gaps of five samples plus
        // one, hence 16 widths.
        Tube(cr, Spline(spine, 5), Taper(16, 15, 5));
        c.pen.Shade(c.pal.belly.Glossy(0.4), [&] {
            texture::Stripes(cr, cx - 60, top + bh, cx + 60, top + bh + 150, 10, 0.3, 3,
                             c.pal.belly.shade.WithAlpha(0.4));
        });
    }
    // The bell, with a scalloped rim.
    std::vector<Vec> bell;
    // Angles from pi to 2 pi have a negative sine, which is upward here, so the dome runs from
    // (80, 172) on the left over (200, 70) to (320, 172) on the right.
    for (int i = 0; i <= 12; ++i) {
        const double a = kPi + kPi * i / 12.0;
        bell.push_back({cx + std::cos(a) * bw, top + bh * 0.85 + std::sin(a) * bh * 0.85});
    }
    // The rim carries on from the right end of the dome and returns to the left, so the outline
    // does not cross itself. Its points alternate between y = 182 and y = 198, which makes the
    // scallops.
    for (int i = 0; i <= 8; ++i) {
        const double t = double(i) / 8;
        bell.push_back({cx + bw - t * 2 * bw, top + bh * 0.85 + (i % 2 == 0 ? 10 : 26)});
    }
    SmoothClosed(cr, bell, 0.8);
    Material bm = m.Glossy(0.7);
    bm.base = bm.base.WithAlpha(0.92);
    c.pen.Shade(bm, [&] {
        for (int i = 0; i < 4; ++i) {
            const double a = kPi * (1.15 + i * 0.23);
            const Vec p{cx + std::cos(a) * bw * 0.55, top + bh * 0.85 + std::sin(a) * bh * 0.5};
            // Adding a quarter turn to the angle lays the long axis of the spot along the dome's
            // curve instead of pointing it at the centre.
            Ellipse(cr, p.x, p.y, 16, 10, a + kPi / 2);
            c.pen.Fill(c.pal.accent.light.WithAlpha(0.45));
        }
    });
    c.pen.Eye({cx - 36, top + bh * 0.62}, 15, EyeStyle::Round, c.pal.eye, 0, false);
    c.pen.Eye({cx + 36, top + bh * 0.62}, 15, EyeStyle::Round, c.pal.eye, 0, true);
    c.pen.Smile({cx, top + bh * 0.8}, 22, 8, m.line);
    c.pen.Blush({cx - 62, top + bh * 0.74}, 12);
    c.pen.Blush({cx + 62, top + bh * 0.74}, 12);
    // Crackling sparks: the sting that numbs.
    const Rgba spark = Rgba::Hex(0xfff04a);
    for (int s = 0; s < 4; ++s) {
        const double a = kPi * (0.1 + 0.27 * s) + c.rng.Range(-0.1, 0.1);
        // Odd sparks get an extra half turn, which throws them to the upper side while even ones
        // stay low, so the four surround the body. The circle is centred on y = 210 with radius
        // 130 and could reach y = 340; the clamp below stops it at 330.
        Vec p = Vec{cx, top + 140} + Vec::Polar(a + kPi * (s % 2 == 0 ? 0 : 1), 130);
        p.y = std::clamp(p.y, 60.0, 330.0);
        std::vector<Vec> bolt;
        Vec q = p;
        // Each point is stored before the next step is taken, so a bolt has four points and falls
        // 24 to 48 pixels. The step after the last point is not stored but still takes two random
        // draws, so leaving it out would alter the sparks that follow.
        for (int k = 0; k < 4; ++k) {
            bolt.push_back(q);
            q = q + Vec{c.rng.Range(-14, 14), c.rng.Range(8, 16)};
        }
        c.pen.Glow(p + Vec{0, 20}, 36, spark.WithAlpha(0.45));
        cairo_move_to(cr, bolt[0].x, bolt[0].y);
        for (std::size_t k = 1; k < bolt.size(); ++k) {
            cairo_line_to(cr, bolt[k].x, bolt[k].y);
        }
        c.pen.Stroke(Rgba::Hex(0xb88a10), 5);
        // The same path is laid again for a second, thinner stroke. A bright line of 2.5 over a
        // dark one of 5 leaves a dark edge of 1.25 on each side, which keeps the bolt visible on a
        // light background.
        cairo_move_to(cr, bolt[0].x, bolt[0].y);
        for (std::size_t k = 1; k < bolt.size(); ++k) {
            cairo_line_to(cr, bolt[k].x, bolt[k].y);
        }
        c.pen.Stroke(spark.Lighter(0.4), 2.5);
    }
}

void DrawWisp(Ctx& c) {
    cairo_t* cr = c.cr;
    const Vec core{200, 235};
    c.pen.Glow(core, 190, c.pal.glow.WithAlpha(0.5));
    // A flickering tail of flame drawn upward from the core.
    Flame(c, {core.x, core.y + 70}, 280, 200, -0.15, 1.0);
    // The round body spans y = 175 to 315 and is painted after the flame, so it covers the point
    // at y = 305 from which the flame is placed.
    Ellipse(cr, core.x, core.y + 10, 74, 70);
    auto grad = Radial(core.x - 20, core.y - 10, 0, 90,
                       {{0, Rgba::Hex(0xfffbe0)}, {0.45, Rgba::Hex(0xffd36a)}, {1, Rgba::Hex(0xff8a2a)}});
    // Cairo takes its own reference to the pattern, so the context can keep it as its source after
    // grad releases its reference at the end of the function.
    cairo_set_source(cr, grad.get());
    cairo_fill(cr);
    // Dark, hollow eyes and a mischievous grin: a lantern that lures travellers.
    for (int side = -1; side <= 1; side += 2) {
        SmoothClosed(cr,
                     {{core.x + side * 34, core.y - 16},
                      {core.x + side * 14, core.y - 4},
                      {core.x + side * 18, core.y + 18},
                      {core.x + side * 38, core.y + 16}},
                     0.9);
        c.pen.Fill(Rgba::Hex(0x4a1808));
        Ellipse(cr, core.x + side * 24, core.y + 2, 5, 6);
        c.pen.Fill(Rgba::Hex(0xfff8d0));
    }
    // The grin is a crescent between two curves. The first goes left to right and sags deeper, the
    // second returns along a shallower line to the starting point. Halfway along they lie at 47.75
    // and 41.75 below the core's y, so the mouth is 6 pixels thick there. The right corner sits 2
    // higher, which skews the smile.
    cairo_move_to(cr, core.x - 26, core.y + 36);
    cairo_curve_to(cr, core.x - 10, core.y + 52, core.x + 12, core.y + 52, core.x + 28, core.y + 34);
    cairo_curve_to(cr, core.x + 12, core.y + 44, core.x - 10, core.y + 44, core.x - 26, core.y + 36);
    c.pen.Fill(Rgba::Hex(0x4a1808));
    for (int i = 0; i < 9; ++i) {
        // A braced list evaluates its items from left to right, so x is drawn before y with every
        // compiler. Plain function arguments carry no such promise, which matters when the same
        // seed must give the same picture.
        const Vec p = core + Vec{c.rng.Range(-150, 150), c.rng.Range(-170, 110)};
        const double r = c.rng.Range(3, 7);
        c.pen.Glow(p, r * 4, Rgba::Hex(0xffa030, 0.6));
        Ellipse(cr, p.x, p.y, r, r);
        c.pen.Fill(Rgba::Hex(0xfff0b0));
    }
}

void DrawMushroom(Ctx& c) {
    cairo_t* cr = c.cr;
    const double cx = 200, g = kGround;
    // The palette slots are reused by role: belly colours the stem, feet and arms, skin colours
    // the cap, accent its spots and glow the spores.
    const Material& stem = c.pal.belly;
    const Material& cap = c.pal.skin;
    // Stubby feet and the stem with the face.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, cx + side * 38, g - 12, 30, 16);
        c.pen.Shade(stem);
    }
    SmoothClosed(cr,
                 {{cx - 52, g - 16},
                  {cx - 58, g - 90},
                  {cx - 44, g - 170},
                  {cx + 44, g - 170},
                  {cx + 58, g - 90},
                  {cx + 52, g - 16},
                  {cx, g - 8}},
                 0.9);
    c.pen.Shade(stem);
    for (int side = -1; side <= 1; side += 2) {
        Tube(cr, {{cx + side * 50, g - 95}, {cx + side * 78, g - 78}, {cx + side * 88, g - 56}}, {12, 10, 9});
        c.pen.Shade(stem);
    }
    c.pen.Eye({cx - 22, g - 100}, 14, EyeStyle::Fierce, c.pal.eye, 0.1, false);
    c.pen.Eye({cx + 22, g - 100}, 14, EyeStyle::Fierce, c.pal.eye, -0.1, true);
    c.pen.OpenMouth({cx, g - 66}, 34, 14, 2, stem.line);
    // The gills under the cap.
    Ellipse(cr, cx, g - 172, 118, 26);
    // The gill disc spans g - 198 to g - 146 and is painted before the cap, whose underside then
    // covers its upper part.
    c.pen.Shade(Material::Of(stem.base.Darker(0.25), 0.1), [&] {
        for (int i = -8; i <= 8; ++i) {
            cairo_move_to(cr, cx, g - 160);
            cairo_line_to(cr, cx + i * 15, g - 190);
        }
        c.pen.Stroke(stem.line.WithAlpha(0.35), 1.4);
    });
    SmoothClosed(cr,
                 {{cx - 150, g - 172},
                  {cx - 138, g - 240},
                  {cx - 70, g - 305},
                  {cx + 10, g - 318},
                  {cx + 90, g - 296},
                  {cx + 146, g - 232},
                  {cx + 152, g - 172},
                  {cx + 70, g - 158},
                  {cx - 70, g - 158}},
                 1.0);
    c.pen.Shade(cap.Glossy(0.5), [&] {
        // Offsets are from the centre line at ground level, so negative y is up. Each spot takes
        // the size at the same index, and the loop runs over spots, so a new entry here needs a
        // matching one in sizes.
        const Vec spots[] = {{-90, -215}, {-30, -270},  {50, -260},  {105, -210},
                             {10, -205},  {-120, -185}, {130, -180}, {-60, -180}};
        const double sizes[] = {22, 18, 24, 16, 14, 10, 11, 12};
        for (std::size_t i = 0; i < std::size(spots); ++i) {
            // Half a turn is enough for the random rotation, because an ellipse looks the same
            // again after that.
            Ellipse(cr, cx + spots[i].x, g + spots[i].y, sizes[i], sizes[i] * 0.8, c.rng.Range(0, kPi));
            c.pen.Fill(c.pal.accent.base);
        }
    });
    // Drifting spores.
    for (int i = 0; i < 8; ++i) {
        const Vec p{cx + c.rng.Range(-170, 170), g - c.rng.Range(30, 250)};
        // Drops spores that would land on the cap or right beside it: one 40 to the side and 200
        // up is skipped, one 160 to the side at the same height is kept. So fewer than eight may
        // appear, and a skipped spore makes two random draws instead of three.
        if (std::fabs(p.x - cx) < 150 && p.y < g - 150) {
            continue;
        }
        const double r = c.rng.Range(4, 8);
        c.pen.Glow(p, r * 3, c.pal.glow.WithAlpha(0.6));
        Ellipse(cr, p.x, p.y, r, r);
        c.pen.Shade(Material::Of(c.pal.glow, 0.5));
    }
}

void DrawTree(Ctx& c, const TreeLook& look) {
    cairo_t* cr = c.cr;
    const double cx = 200, g = kGround;
    // The elder factor widens the trunk, root tips and branches and scales the puffs in both
    // offset and radius. Heights on the trunk and the whole face ignore it, so the eyes, mouth and
    // beard keep their places on both trees.
    const double k = look.elder ? 1.15 : 1.0;
    const Material& bark = c.pal.skin;
    const Material& leaf = c.pal.accent;
    // Canopy clusters behind the trunk top.
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs = {{-120, -250, 58}, {-60, -300, 64}, {20, -318, 66},
                               {100, -290, 60},  {140, -230, 50}, {-150, -190, 44},
                               {60, -240, 58},   {-30, -240, 56}, {150, -170, 40}};
    // The extra puffs go at the end of the list, so they are painted over the nine common ones and
    // leave those at indices 0 to 8, which the flowers further down use.
    if (look.elder) {
        puffs.push_back({-170, -250, 46});
        puffs.push_back({175, -280, 44});
        puffs.push_back({-100, -340, 48});
        puffs.push_back({90, -350, 50});
    }
    for (const Puff& p : puffs) {
        const double r = p.r * k;
        std::vector<Vec> pts;
        for (int i = 0; i < 16; ++i) {
            const double a = 2 * kPi * i / 16;
            // Every second point is pulled in to 0.9 and all are then shrunk by up to 6%, which
            // gives a lumpy, leafy edge. A radius of 58 gives 54.5 to 58 on even points and 49.1
            // to 52.2 on odd ones.
            const double rr = r * (i % 2 == 0 ? 1.0 : 0.9) * c.rng.Range(0.94, 1.0);
            pts.push_back({cx + p.x * k + std::cos(a) * rr, g + p.y * k + std::sin(a) * rr});
        }
        SmoothClosed(cr, pts, 1.0);
        c.pen.Shade(leaf, [&] {
            for (int i = 0; i < 7; ++i) {
                const Vec q{cx + p.x * k + c.rng.Range(-r, r) * 0.8, g + p.y * k + c.rng.Range(-r, r) * 0.8};
                // Without a fresh path, cairo_arc would draw a straight line from any current
                // point to the start of the arc. With y pointing down, the angles 0.1 pi to 0.9 pi
                // trace the lower side of the circle, so each leaf mark hangs like a shallow cup.
                cairo_new_path(cr);
                cairo_arc(cr, q.x, q.y, r * 0.28, kPi * 0.1, kPi * 0.9);
                c.pen.Stroke(leaf.shade.WithAlpha(0.5), 2.0);
            }
        });
    }
    // Roots spreading on the ground.
    for (int i = 0; i < 5; ++i) {
        // Runs from -0.5 to 0.5 in steps of 0.25, so the middle root drops straight down and the
        // others fan out. For t = 0.5 on a young tree the root passes x offsets of 30, 75 and 115.
        // The trunk comes later and hides the upper ends.
        const double t = i / 4.0 - 0.5;
        Tube(cr, {{cx + t * 60, g - 60}, {cx + t * 150, g - 20}, {cx + t * 230 * k, g - 2}}, {22, 14, 5});
        c.pen.Shade(bark.Glossy(0.15));
    }
    // The trunk, widest at the roots.
    SmoothClosed(cr,
                 {{cx - 88 * k, g - 8},
                  {cx - 62 * k, g - 100},
                  {cx - 66 * k, g - 200},
                  {cx - 40, g - 250},
                  {cx + 40, g - 252},
                  {cx + 66 * k, g - 200},
                  {cx + 62 * k, g - 100},
                  {cx + 90 * k, g - 8},
                  {cx, g}},
                 0.9);
    c.pen.Shade(bark.Glossy(0.15), [&] {
        // The box is wider than the trunk, 100 * k against at most 90 * k, and starts at g - 260,
        // above the trunk's top, so the grain leaves no bare strip at the edges.
        texture::Bark(cr, c.rng, cx - 100 * k, g - 260, cx + 100 * k, g, bark.line.WithAlpha(0.45));
        if (look.elder) {
            // Moss over the shoulders of the trunk.
            for (int i = 0; i < 6; ++i) {
                Ellipse(cr, cx + c.rng.Range(-70, 70), g - c.rng.Range(150, 250), c.rng.Range(14, 26),
                        c.rng.Range(8, 14));
                c.pen.Fill(leaf.base.WithAlpha(0.7));
            }
        }
    });
    // Branch arms.
    for (int side = -1; side <= 1; side += 2) {
        const Vec a{cx + side * 52 * k, g - 185};
        const Vec b{cx + side * 120 * k, g - 170};
        const Vec e{cx + side * 168 * k, g - 210};
        // Three controls with five samples per gap make 11 points, matching the 11 widths. The
        // middle control is the lowest, so the arm sags before it lifts to the hand.
        Tube(cr, Spline({a, b, e}, 5), Taper(11, 20, 8));
        c.pen.Shade(bark.Glossy(0.15));
        for (int f = -1; f <= 1; ++f) {
            // The decimal points are needed: inside braces C++ rejects turning a run-time int into
            // a double, so the arithmetic has to be in double already.
            Tube(cr, {e, e + Vec{side * 22.0 + f * 4, -12.0 + f * 16}}, {7, 3});
            c.pen.Shade(bark.Glossy(0.15));
        }
        Ellipse(cr, e.x + side * 18, e.y - 14, 22, 16);
        c.pen.Shade(leaf);
    }
    // A face carved by age: hollow eyes lit from within, a knot of a mouth.
    const Rgba ember = look.elder ? Rgba::Hex(0x9cff8a) : Rgba::Hex(0xffc24a);
    for (int side = -1; side <= 1; side += 2) {
        const Vec e{cx + side * 30, g - 168};
        SmoothClosed(cr,
                     {{e.x - 18, e.y - 6 + side * 4},
                      {e.x + 18, e.y - 6 - side * 4},
                      {e.x + 14, e.y + 12},
                      {e.x - 14, e.y + 12}},
                     0.8);
        c.pen.Fill(Rgba::Hex(0x1a0c08));
        c.pen.Glow({e.x, e.y + 4}, 20, ember.WithAlpha(0.7));
        Ellipse(cr, e.x, e.y + 4, 5, 5);
        c.pen.Fill(ember.Lighter(0.5));
        cairo_move_to(cr, e.x - 22, e.y - 14 + side * 6);
        cairo_line_to(cr, e.x + 22, e.y - 14 - side * 6);
        c.pen.Stroke(bark.line, 5);
    }
    SmoothClosed(
        cr, {{cx - 30, g - 110}, {cx, g - 122}, {cx + 30, g - 110}, {cx + 22, g - 88}, {cx - 22, g - 88}},
        0.8);
    c.pen.Fill(Rgba::Hex(0x1a0c08));
    if (look.elder) {
        // A beard of moss and the flowers of a thousand springs.
        std::vector<Vec> beard = {{cx - 50, g - 98}};
        for (int i = 0; i <= 6; ++i) {
            // Even points hang to g - 40 and odd ones stop at g - 58, so the lower edge has four
            // tips with three notches between them. The beard starts at g - 98 and is painted
            // after the mouth, whose lower edge at g - 88 it covers.
            beard.push_back({cx - 50 + i * 100.0 / 6, g - (i % 2 == 0 ? 40.0 : 58.0)});
        }
        beard.push_back({cx + 50, g - 98});
        SmoothClosed(cr, beard, 0.7);
        c.pen.Shade(Material::Of(leaf.base.Mix(Rgba::Hex(0xb8c070), 0.4), 0.1));
        for (int i = 0; i < 9; ++i) {
            // For an elder the list holds 13 puffs and i stays below 9, so one flower goes near
            // each of the common puffs and none is tied to the four extra ones. The remainder only
            // matters if the list gets shorter than the loop.
            const Puff& p = puffs[i % puffs.size()];
            const Vec q{cx + p.x * k + c.rng.Range(-30, 30), g + p.y * k + c.rng.Range(-30, 30)};
            Star(cr, q.x, q.y, 10, 5, 5, c.rng.Range(0, 1));
            c.pen.Flat(Rgba::Hex(0xffd0e8), Rgba::Hex(0xa04070), 1.2);
            Ellipse(cr, q.x, q.y, 3, 3);
            c.pen.Fill(Rgba::Hex(0xffe060));
        }
        Motes(c, {cx, g - 200}, 200, 10, ember, 4);
    }
}

void DrawAnt(Ctx& c) {
    cairo_t* cr = c.cr;
    const double g = kGround;
    const Material& m = c.pal.skin;
    const Material far = Material::Of(m.base.Darker(0.3), 0.3);
    const Vec thorax{205, g - 120}, head{120, g - 150}, abdomen{300, g - 130};
    // Draws the three legs of one side, shifted by (dx, dy). It is called for the darker far side
    // before the body and for the near side after the thorax, which puts the body between them.
    // The foot subtracts dy again, so the shift cancels and both sets of feet end at the same
    // height, 64 below the thorax centre.
    const auto legs = [&](const Material& mat, double dx, double dy) {
        for (int i = 0; i < 3; ++i) {
            const Vec hip = thorax + Vec{-18.0 + i * 18 + dx, 10 + dy};
            const Vec knee = hip + Vec{-40.0 + i * 40, -38};
            const Vec foot = knee + Vec{-20.0 + i * 28, 92 - dy};
            Tube(cr, {hip, knee}, {8, 6});
            c.pen.Shade(mat);
            Tube(cr, {knee, Lerp(knee, foot, 0.5), foot}, {6, 5, 3});
            c.pen.Shade(mat);
        }
    };
    legs(far, 14, -6);
    // Abdomen with glowing bands of ember.
    Ellipse(cr, abdomen.x, abdomen.y, 82, 62, -0.25);
    c.pen.Shade(m.Glossy(0.7), [&] {
        for (int i = 0; i < 3; ++i) {
            // The bands step 28 across and 7 up, a slope of 0.25 that follows the abdomen's tilt
            // of -0.25 radians. Their half-height of 66 exceeds the abdomen's 62, so they run from
            // edge to edge.
            Ellipse(cr, abdomen.x - 30 + i * 28, abdomen.y + 4 - i * 7, 8, 66, -0.25);
            c.pen.Fill(c.pal.accent.base.WithAlpha(0.85));
        }
    });
    Flame(c, abdomen + Vec{60, -40}, 90, 60, 0.35);
    Ellipse(cr, 252, g - 118, 22, 16);
    c.pen.Shade(m.Glossy(0.6));
    Ellipse(cr, thorax.x, thorax.y, 48, 32, -0.2);
    c.pen.Shade(m.Glossy(0.7));
    legs(m, 0, 0);
    // Antennae, then the head with its mandibles.
    for (int side = 0; side < 2; ++side) {
        // The antennae start 34 above the head's centre, inside its half-height of 44, so the head
        // painted afterwards hides their roots. The second one uses the far material and reads as
        // lying behind.
        const Vec base = head + Vec{-4.0 + side * 26, -34};
        const Vec elbow = base + Vec{-10.0 + side * 14, -48};
        const Vec tip = elbow + Vec{-38.0 + side * 10, -6};
        Tube(cr, {base, elbow}, {4, 3});
        c.pen.Shade(side == 0 ? m : far);
        Tube(cr, {elbow, tip}, {3, 2});
        c.pen.Shade(side == 0 ? m : far);
        Ellipse(cr, tip.x, tip.y, 6, 5);
        c.pen.Shade(c.pal.accent);
    }
    for (int side = 0; side < 2; ++side) {
        const Vec b = head + Vec{-32.0, 22.0 + side * 6};
        SmoothClosed(cr,
                     {b, b + Vec{-34, -6.0 + side * 16}, b + Vec{-44, 12.0 + side * 8},
                      b + Vec{-30, 4.0 + side * 10}, b + Vec{-6, 12}},
                     0.5);
        c.pen.Shade(c.pal.horn);
    }
    Ellipse(cr, head.x, head.y, 52, 44, 0.15);
    c.pen.Shade(m.Glossy(0.7));
    c.pen.Eye(head + Vec{-12, -8}, 15, EyeStyle::Fierce, c.pal.eye, 0.15);
    c.pen.Eye(head + Vec{26, -12}, 12, EyeStyle::Fierce, c.pal.eye, -0.1, true);
}

void DrawFlyer(Ctx& c, FlyerKind kind) {
    cairo_t* cr = c.cr;
    const Material& m = c.pal.skin;
    const Vec body{200, 205};
    // The bat is finished inside this branch and returns. Any kind other than Bat and Phoenix
    // falls through to the storm bird, so a new kind needs its own test here or it will get
    // lightning feathers.
    if (kind == FlyerKind::Bat) {
        for (int side = -1; side <= 1; side += 2) {
            BatWing(c, body + Vec{side * 30.0, -10}, 175, 0.9, side, c.pal.accent, m);
        }
        for (int side = -1; side <= 1; side += 2) {
            Tube(cr, {body + Vec{side * 16.0, 50}, body + Vec{side * 22.0, 82}}, {9, 6});
            c.pen.Shade(m);
            Claws(c, body + Vec{side * 22.0, 80}, {0, 1}, 10, 3, 1.0);
        }
        Ellipse(cr, body.x, body.y + 10, 58, 62);
        c.pen.Shade(m, [&] {
            texture::Fur(cr, c.rng, body.x - 60, body.y - 50, body.x + 60, body.y + 70, 30, 10,
                         m.shade.WithAlpha(0.5));
            Ellipse(cr, body.x, body.y + 30, 34, 34);
            c.pen.Fill(c.pal.belly.base.WithAlpha(0.8));
        });
        const Vec head = body + Vec{0, -50};
        for (int side = -1; side <= 1; side += 2) {
            Ear(c, head + Vec{side * 22.0, -20}, head + Vec{side * 52.0, -86}, 20, m, c.pal.belly);
        }
        Ellipse(cr, head.x, head.y, 52, 44);
        c.pen.Shade(m, [&] {
            // The box ends at the middle of the head, so the fur covers the forehead and leaves
            // the lower face plain for the nose and mouth.
            texture::Fur(cr, c.rng, head.x - 52, head.y - 44, head.x + 52, head.y, 14, 8,
                         m.shade.WithAlpha(0.5));
        });
        c.pen.Eye(head + Vec{-20, -4}, 14, EyeStyle::Fierce, c.pal.eye, 0.15);
        c.pen.Eye(head + Vec{20, -4}, 14, EyeStyle::Fierce, c.pal.eye, -0.15, true);
        Ellipse(cr, head.x, head.y + 14, 8, 5);
        c.pen.Fill(Rgba::Hex(0x3a1a2a));
        c.pen.OpenMouth(head + Vec{0, 24}, 30, 12, 2, m.line);
        return;
    }
    const bool phoenix = kind == FlyerKind::Phoenix;
    const Material& wing = c.pal.accent;
    if (phoenix) {
        c.pen.Glow(body, 210, Rgba::Hex(0xff9a30, 0.45));
    }
    // Long tail plumes.
    for (int i = -2; i <= 2; ++i) {
        const Vec base = body + Vec{i * 8.0, 60};
        // The fan leans to the right: the 10 and 30 do not depend on i, so the middle plume ends
        // 30 to the right of its root while the outer tips lie 82 left and 142 right of theirs.
        std::vector<Vec> spine = {base, base + Vec{i * 22.0, 60}, base + Vec{i * 40.0 + 10, 120},
                                  base + Vec{i * 56.0 + 30, 150}};
        Tube(cr, Spline(spine, 4), Taper(13, 14, 3));
        // Comparing with 0 matters because i starts at -2 and -1 % 2 is -1 in C++; a test for 1
        // would miss the odd plume on the left.
        c.pen.Shade(i % 2 == 0 ? wing : c.pal.belly, {}, 0.5);
        if (phoenix) {
            Flame(c, spine.back() + Vec{0, 10}, 50, 28, 0.3, 0.6);
        } else {
            // Zigzag lightning feathers.
            Polygon(cr, {spine.back() + Vec{-10, -10}, spine.back() + Vec{8, 4}, spine.back() + Vec{-4, 10},
                         spine.back() + Vec{12, 34}, spine.back() + Vec{-10, 12}, spine.back() + Vec{2, 6}});
            c.pen.Flat(Rgba::Hex(0xffe84a), Rgba::Hex(0x9a6a10), 1.6);
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        FeatherWing(c, body + Vec{side * 26.0, -20}, 185, 1.25, side, wing, 3);
    }
    for (int side = -1; side <= 1; side += 2) {
        Leg(c, body + Vec{side * 20.0, 40}, body + Vec{side * 26.0, 70}, body + Vec{side * 24.0, 100}, 9,
            c.pal.horn, FootKind::Talon, side);
    }
    Ellipse(cr, body.x, body.y + 10, 52, 68);
    c.pen.Shade(m, [&] {
        texture::Scales(cr, body.x - 50, body.y - 30, body.x + 50, body.y + 80, 14, m.shade.WithAlpha(0.35));
        Ellipse(cr, body.x, body.y + 30, 30, 44);
        c.pen.Fill(c.pal.belly.base.WithAlpha(0.8));
    });
    const Vec head = body + Vec{0, -68};
    // Crest feathers.
    for (int i = -2; i <= 2; ++i) {
        const Vec b = head + Vec{i * 9.0, -26};
        // The middle feather rises 55 and the outermost 35, which rounds the crest. The bases sit
        // 26 above the head's centre, inside its half-height of 36, so the head painted next
        // covers them.
        const Vec t = b + Vec{i * 16.0, -55.0 + std::abs(i) * 10};
        if (phoenix) {
            Flame(c, b, 70 - std::abs(i) * 10, 22, i * 0.25, 0.6);
        } else {
            SmoothClosed(
                cr,
                {b + Vec{-7, 0}, Lerp(b, t, 0.5) + Vec{6, 0}, t, Lerp(b, t, 0.6) + Vec{-4, 2}, b + Vec{7, 0}},
                0.4);
            c.pen.Shade(wing);
        }
    }
    Ellipse(cr, head.x, head.y, 40, 36);
    c.pen.Shade(m, [&] {
        texture::Scales(cr, head.x - 40, head.y - 36, head.x + 40, head.y + 36, 10, m.shade.WithAlpha(0.3));
    });
    c.pen.Eye(head + Vec{-16, -4}, 11, EyeStyle::Fierce, c.pal.eye, 0.2);
    c.pen.Eye(head + Vec{16, -4}, 11, EyeStyle::Fierce, c.pal.eye, -0.2, true);
    SmoothClosed(
        cr, {head + Vec{-14, 8}, head + Vec{14, 8}, head + Vec{6, 30}, head + Vec{0, 38}, head + Vec{-6, 30}},
        0.6);
    c.pen.Shade(Material::Of(Rgba::Hex(0xf4c040), 0.6));
    if (!phoenix) {
        // Lightning crackles around the storm bird.
        for (int side = -1; side <= 1; side += 2) {
            Vec p = body + Vec{side * 140.0, -110};
            cairo_move_to(cr, p.x, p.y);
            for (int k = 0; k < 4; ++k) {
                // Multiplying by side mirrors the drift: a step goes up to 16 away from the body
                // but at most 6 back towards it. Each bolt makes its own draws, so the two are not
                // exact mirror images.
                p = p + Vec{side * c.rng.Range(-6, 16), c.rng.Range(14, 24)};
                cairo_line_to(cr, p.x, p.y);
            }
            c.pen.Glow(p + Vec{0, -30}, 40, Rgba::Hex(0xfff06a, 0.35));
            c.pen.Stroke(Rgba::Hex(0xfff8b0), 3);
        }
    } else {
        // With a radius of 190 the motes stay at least 112 from the body's centre, clear of the
        // torso, which is only 52 by 68.
        Motes(c, body, 190, 10, Rgba::Hex(0xffc040), 4);
    }
}

} // namespace zt::art
