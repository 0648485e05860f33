/*
 * Draws character heads, and the long hair that hangs behind them, as layered cairo shapes sized
 * from a centre and a head radius. Head picks a recipe by look.kind and paints back to front,
 * since later shapes cover earlier ones, then adds a crown or horns on top. Each step builds a
 * path on the shared cairo context and then has the shared pen in Ctx paint it, so path and paint
 * calls must stay paired. Small helpers supply the repeated parts: face outline, mirrored eyes,
 * mouth, hair cap and snout. BackHair is a separate entry that Head does not call, so a caller who
 * wants that hair behind the face has to call it first.
 */
#include "art/Parts.h"

#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;

// A face outline: round cranium, narrower jaw. `jaw` widens the lower half (orcs, ogres).
void FaceShape(cairo_t* cr, Vec c, double r, double jaw = 0.65, double chin = 1.0) {
    // Only the path is built here; the caller paints it. The points run clockwise from the crown,
    // with y growing downward. With r = 100, jaw = 0.62 and chin = 1, the cheeks are 98 out and
    // the jaw corners sit 62 out and 72 down. A smaller chin lifts the jaw corners and the chin
    // tip together.
    SmoothClosed(cr,
                 {{c.x, c.y - r},
                  {c.x + r * 0.85, c.y - r * 0.62},
                  {c.x + r * 0.98, c.y + r * 0.05},
                  {c.x + r * jaw, c.y + r * 0.72 * chin},
                  {c.x, c.y + r * chin},
                  {c.x - r * jaw, c.y + r * 0.72 * chin},
                  {c.x - r * 0.98, c.y + r * 0.05},
                  {c.x - r * 0.85, c.y - r * 0.62}},
                 1.0);
}

// The spread is half the distance between the eyes, measured from the centre. The right eye gets
// the negated tilt and the opposite flag, so the pair mirrors; heads that need uneven eyes call
// Eye directly instead.
void PairEyes(Ctx& c, Vec center, double spread, double r, EyeStyle style, const Rgba& iris,
              double tilt = 0.12) {
    c.pen.Eye({center.x - spread, center.y}, r, style, iris, tilt, false);
    c.pen.Eye({center.x + spread, center.y}, r, style, iris, -tilt, true);
}

// Sizes are fractions of the head radius r, not of the mouth itself. Kinds 0 to 4 each have a
// shape, and any other value leaves the face without a mouth.
void Mouth(Ctx& c, int kind, Vec at, double r, const Rgba& line) {
    switch (kind) {
    case 0:
        c.pen.Smile(at, r * 0.35, r * 0.14, line);
        break;
    case 1:
        c.pen.OpenMouth(at, r * 0.62, r * 0.26, 4, line);
        break;
    case 2:
        c.pen.OpenMouth(at, r * 0.7, r * 0.42, 4, line);
        break;
    case 3:
        cairo_move_to(c.cr, at.x - r * 0.22, at.y);
        cairo_line_to(c.cr, at.x + r * 0.22, at.y + r * 0.02);
        // The floor keeps the line visible on small heads: below r of about 26.7, 6 percent of r
        // would be thinner than 1.6. The other std::max widths in these drawings work the same
        // way.
        c.pen.Stroke(line, std::max(r * 0.06, 1.6));
        break;
    case 4:
        Ellipse(c.cr, at.x, at.y + r * 0.04, r * 0.1, r * 0.13);
        c.pen.Flat(Rgba::Hex(0x8a2a44), line, 1.4);
        break;
    default:
        break;
    }
}

// Reads just hair and hairStyle from the look, which lets Head pass a makeshift look for orcs.
// Style 0 draws nothing, every other style gets the cap, and style 4 adds a sixth bang and a fan
// of spikes.
void HairCap(Ctx& c, const HeadLook& look, Vec ctr, double r) {
    cairo_t* cr = c.cr;
    const Material hair = Material::Of(look.hair, 0.45);
    if (look.hairStyle == 0) {
        return;
    }
    // The outline goes from the left temple over the crown to the right temple, then returns along
    // the brow from right to left. Keep that order, or the closed curve crosses itself.
    std::vector<Vec> pts;
    // Cap over the cranium with pointed bangs over the brow.
    pts.push_back({ctr.x - r * 1.05, ctr.y + r * 0.25});
    pts.push_back({ctr.x - r * 1.02, ctr.y - r * 0.55});
    pts.push_back({ctr.x - r * 0.55, ctr.y - r * 1.1});
    pts.push_back({ctr.x + r * 0.2, ctr.y - r * 1.15});
    pts.push_back({ctr.x + r * 0.9, ctr.y - r * 0.8});
    pts.push_back({ctr.x + r * 1.06, ctr.y + r * 0.25});
    const int bangs = look.hairStyle == 4 ? 6 : 5;
    for (int i = 0; i < bangs; ++i) {
        // Here t falls from 1 to 0 so the bangs run right to left. With five bangs the tips are
        // based at +0.92r, +0.46r, 0, -0.46r and -0.92r. The division needs at least two bangs.
        const double t = 1.0 - double(i) / (bangs - 1);
        const double x = ctr.x - r * 0.92 + t * r * 1.84;
        // The sine gives uneven tips that are the same on every run, between 0.12r and 0.28r above
        // the centre.
        pts.push_back({x + r * 0.06, ctr.y - r * (0.2 + 0.08 * std::sin(i * 2.1))});
        // A notch is cut up to 0.58r between neighbouring tips. The last tip gets none, because
        // the curve closes from there to the left temple.
        if (i + 1 < bangs) {
            pts.push_back({x - r * 0.2, ctr.y - r * 0.58});
        }
    }
    SmoothClosed(cr, pts, 0.55);
    // Four separate highlight strands are gathered in one path and stroked once, so the
    // half-transparent colour does not build up where they meet.
    c.pen.Shade(hair, [&] {
        for (int i = 0; i < 4; ++i) {
            const double x = ctr.x - r * 0.5 + i * r * 0.3;
            cairo_move_to(cr, x, ctr.y - r * 1.0);
            cairo_curve_to(cr, x - r * 0.1, ctr.y - r * 0.7, x - r * 0.1, ctr.y - r * 0.5, x - r * 0.15,
                           ctr.y - r * 0.35);
        }
        c.pen.Stroke(hair.light.Lighter(0.3).WithAlpha(0.5), std::max(r * 0.05, 1.2));
    });
    if (look.hairStyle == 4) {
        for (int i = 0; i < 5; ++i) {
            // The five spikes sit at -153, -121.5, -90, -58.5 and -27 degrees, evenly spread about
            // -90. Each tip is turned a further 0.15 radians from its root, which makes the whole
            // fan lean one way.
            const double a = -kPi * 0.85 + i * kPi * 0.175;
            const Vec b = ctr + Vec::Polar(a, r * 0.85);
            const Vec t = ctr + Vec::Polar(a - 0.15, r * 1.45);
            // The roots lie at 0.85r, inside the cap already painted, and the tips at 1.45r. Two
            // points at right angles to the spike's direction give the root its width.
            SmoothClosed(
                cr, {b + Vec::Polar(a + kPi / 2, r * 0.22), t, b + Vec::Polar(a - kPi / 2, r * 0.22)}, 0.4);
            c.pen.Shade(hair, {}, 0.5);
        }
    }
}

// Here w is a half width, while the muzzle reaches from 0.75h above the given point to h below it.
// The nose pad and mouth line go on after the muzzle so that they stay visible.
void Snout(Ctx& c, Vec at, double w, double h, const Material& m, bool wolf) {
    cairo_t* cr = c.cr;
    SmoothClosed(cr,
                 {{at.x - w, at.y - h * 0.2},
                  {at.x, at.y - h * 0.75},
                  {at.x + w, at.y - h * 0.2},
                  {at.x + w * 0.75, at.y + h * 0.8},
                  {at.x, at.y + h},
                  {at.x - w * 0.75, at.y + h * 0.8}},
                 0.9);
    c.pen.Shade(m);
    SmoothClosed(cr,
                 {{at.x - w * 0.4, at.y - h * 0.45},
                  {at.x + w * 0.4, at.y - h * 0.45},
                  {at.x + w * 0.22, at.y - h * 0.05},
                  {at.x, at.y + h * 0.05},
                  {at.x - w * 0.22, at.y - h * 0.05}},
                 0.8);
    c.pen.Shade(Material::Of(Rgba::Hex(0x2a1e2a), 0.7));
    // Two subpaths share one stroke: a short line down from the nose, and a mouth curve that
    // passes through that line's lower end at 0.4h. Move one and the other must follow, or the
    // join opens.
    cairo_move_to(cr, at.x, at.y + h * 0.05);
    cairo_line_to(cr, at.x, at.y + h * 0.4);
    cairo_move_to(cr, at.x - w * 0.5, at.y + h * 0.45);
    cairo_curve_to(cr, at.x - w * 0.25, at.y + h * 0.65, at.x, at.y + h * 0.45, at.x, at.y + h * 0.4);
    cairo_curve_to(cr, at.x, at.y + h * 0.45, at.x + w * 0.25, at.y + h * 0.65, at.x + w * 0.5,
                   at.y + h * 0.45);
    c.pen.Stroke(m.line, std::max(w * 0.07, 1.5));
    if (wolf) {
        // The fangs start at 0.5h, just under the mouth line, and follow it in drawing order so
        // they overlap it.
        c.pen.Fangs({at.x - w * 0.38, at.y + h * 0.5}, {at.x + w * 0.38, at.y + h * 0.5}, 2, w * 0.28,
                    m.line);
    }
}

} // namespace

// Draws for hair styles 2 and 3 and returns for the others. The length is an absolute distance
// below the centre in the same units as r, not a multiple of r.
void BackHair(Ctx& c, const HeadLook& look, Vec ctr, double r, double length) {
    if (look.hairStyle != 2 && look.hairStyle != 3) {
        return;
    }
    // Darkened a little so the mass behind the head stays distinct from the cap, which uses the
    // plain hair colour.
    const Material hair = Material::Of(look.hair.Darker(0.1), 0.35);
    cairo_t* cr = c.cr;
    // Same direction as the hair cap: up the left side, over the top and down the right, leaving
    // the loop to come back along the ends from right to left.
    std::vector<Vec> pts = {{ctr.x - r * 1.0, ctr.y - r * 0.6},
                            {ctr.x, ctr.y - r * 1.1},
                            {ctr.x + r * 1.0, ctr.y - r * 0.6},
                            {ctr.x + r * 1.25, ctr.y + length * 0.5}};
    const int locks = 5;
    // The inclusive bound gives six tips with five notches between them. Tips run from +1.35r to
    // -1.35r in steps of 0.54r, so the 0.27r offset puts each notch halfway to the next tip.
    // Changing the number of locks means changing that offset too.
    for (int i = 0; i <= locks; ++i) {
        const double t = double(i) / locks;
        const double x = ctr.x + r * 1.35 - t * r * 2.7;
        // Tip depth varies between 0.83 and 1.07 of the length, again by a sine so the result is
        // repeatable.
        const double y = ctr.y + length * (0.95 + 0.12 * std::sin(t * 9.0));
        pts.push_back({x, y});
        if (i < locks) {
            pts.push_back({x - r * 0.27, y - length * 0.18});
        }
    }
    pts.push_back({ctr.x - r * 1.25, ctr.y + length * 0.5});
    SmoothClosed(cr, pts, 0.8);
    c.pen.Shade(hair, [&] {
        // Six strands start from -r to +r in steps of 0.4r and stop at 0.9 of the length, short of
        // the longest tips.
        for (int i = 0; i < 6; ++i) {
            const double x = ctr.x - r * 1.0 + i * r * 0.4;
            cairo_move_to(cr, x, ctr.y);
            cairo_curve_to(cr, x + r * 0.2, ctr.y + length * 0.3, x - r * 0.2, ctr.y + length * 0.6, x,
                           ctr.y + length * 0.9);
        }
        c.pen.Stroke(hair.shade.WithAlpha(0.5), std::max(r * 0.05, 1.2));
    });
}

// Much of the look applies to certain kinds only. The eye style is read for Human, Dog and Wolf,
// and the mouth for Human; the other kinds fix their own. There is no default case, so a kind
// without a recipe would get at most a crown.
void Head(Ctx& c, const HeadLook& look, Vec ctr, double r) {
    cairo_t* cr = c.cr;
    const Material& skin = c.pal.skin;
    // The palette's belly material doubles as the face colour for people and as the paler second
    // tone on muzzles and ears.
    const Material& face = c.pal.belly;
    const Rgba line = Rgba::Hex(0x2a1626);
    switch (look.kind) {
    case HeadKind::Human:
    case HeadKind::Zombie: {
        if (look.pointyEars) {
            // The ears go first so the face covers their roots, which lie at 0.85r while the face
            // is about 0.98r wide at that height. The other eared kinds rely on the same order.
            Ear(c, {ctr.x - r * 0.85, ctr.y + r * 0.1}, {ctr.x - r * 1.6, ctr.y - r * 0.45}, r * 0.2, face,
                face);
            Ear(c, {ctr.x + r * 0.85, ctr.y + r * 0.1}, {ctr.x + r * 1.6, ctr.y - r * 0.45}, r * 0.2, face,
                face);
        }
        FaceShape(cr, ctr, r, 0.62);
        c.pen.Shade(face, [&] {
            if (look.kind == HeadKind::Zombie) {
                Ellipse(cr, ctr.x + r * 0.45, ctr.y + r * 0.45, r * 0.28, r * 0.2);
                c.pen.Fill(face.shade.WithAlpha(0.5));
            }
        });
        HairCap(c, look, ctr, r);
        if (look.kind == HeadKind::Zombie) {
            // The eyes differ in size, height and style, which the mirroring of PairEyes could not
            // give.
            c.pen.Eye({ctr.x - r * 0.38, ctr.y + r * 0.12}, r * 0.2, EyeStyle::Round, c.pal.eye, 0.3);
            c.pen.Eye({ctr.x + r * 0.38, ctr.y + r * 0.14}, r * 0.17, EyeStyle::Hollow, c.pal.eye);
            // Stitches across the brow.
            cairo_move_to(cr, ctr.x - r * 0.1, ctr.y - r * 0.35);
            cairo_line_to(cr, ctr.x + r * 0.55, ctr.y - r * 0.1);
            c.pen.Stroke(line, 1.6);
            for (int i = 0; i < 4; ++i) {
                // The half step centres each stitch in its quarter of the scar, at 0.125, 0.375,
                // 0.625 and 0.875, so none falls on an end. The two end points repeat those of the
                // scar line above and must change with them.
                const Vec p = Lerp({ctr.x - r * 0.1, ctr.y - r * 0.35}, {ctr.x + r * 0.55, ctr.y - r * 0.1},
                                   (i + 0.5) / 4);
                cairo_move_to(cr, p.x - r * 0.03, p.y - r * 0.08);
                cairo_line_to(cr, p.x + r * 0.03, p.y + r * 0.08);
            }
            c.pen.Stroke(line, 1.4);
            c.pen.OpenMouth({ctr.x, ctr.y + r * 0.55}, r * 0.45, r * 0.2, 2, line);
        } else {
            PairEyes(c, {ctr.x, ctr.y + r * 0.16}, r * 0.4, r * 0.23, look.eyes, c.pal.eye, 0.05);
            // Cheeks are coloured just for the smile and the small round open mouth.
            if (look.mouth == 0 || look.mouth == 4) {
                c.pen.Blush({ctr.x - r * 0.58, ctr.y + r * 0.48}, r * 0.18);
                c.pen.Blush({ctr.x + r * 0.58, ctr.y + r * 0.48}, r * 0.18);
            }
            Mouth(c, look.mouth, {ctr.x, ctr.y + r * 0.62}, r, line);
        }
        break;
    }
    case HeadKind::Goblin: {
        // The ears reach 1.9r to each side, so the drawing area has to be much wider than the head
        // itself.
        Ear(c, {ctr.x - r * 0.8, ctr.y}, {ctr.x - r * 1.9, ctr.y - r * 0.35}, r * 0.3, skin, face);
        Ear(c, {ctr.x + r * 0.8, ctr.y}, {ctr.x + r * 1.9, ctr.y - r * 0.35}, r * 0.3, skin, face);
        FaceShape(cr, ctr, r, 0.8, 0.92);
        c.pen.Shade(skin);
        PairEyes(c, {ctr.x, ctr.y - r * 0.02}, r * 0.42, r * 0.22, EyeStyle::Fierce, c.pal.eye, 0.1);
        Ellipse(cr, ctr.x, ctr.y + r * 0.3, r * 0.18, r * 0.22);
        c.pen.Shade(skin);
        c.pen.OpenMouth({ctr.x, ctr.y + r * 0.6}, r * 0.75, r * 0.22, 4, line);
        break;
    }
    case HeadKind::Dog:
    case HeadKind::Wolf: {
        const bool wolf = look.kind == HeadKind::Wolf;
        // Added to 0.7 this sets the ear tip height: 1.75r above the centre for a wolf, 1.5r for a
        // dog.
        const double earH = wolf ? 1.05 : 0.8;
        Ear(c, {ctr.x - r * 0.55, ctr.y - r * 0.55}, {ctr.x - r * 0.95, ctr.y - r * (0.7 + earH)}, r * 0.3,
            skin, face);
        Ear(c, {ctr.x + r * 0.55, ctr.y - r * 0.55}, {ctr.x + r * 0.95, ctr.y - r * (0.7 + earH)}, r * 0.3,
            skin, face);
        if (wolf) {
            // Cheek ruff.
            for (int side = -1; side <= 1; side += 2) {
                // Multiplying x by side, -1 then +1, mirrors one set of points. The ruff is
                // painted before the face, which hides its inner edge.
                SmoothClosed(cr,
                             {{ctr.x + side * r * 0.7, ctr.y - r * 0.2},
                              {ctr.x + side * r * 1.25, ctr.y + r * 0.15},
                              {ctr.x + side * r * 0.95, ctr.y + r * 0.35},
                              {ctr.x + side * r * 1.15, ctr.y + r * 0.6},
                              {ctr.x + side * r * 0.6, ctr.y + r * 0.7}},
                             0.5);
                c.pen.Shade(skin);
            }
        }
        FaceShape(cr, ctr, r, 0.75, 0.9);
        c.pen.Shade(skin, [&] {
            SmoothClosed(cr,
                         {{ctr.x, ctr.y - r * 0.3},
                          {ctr.x + r * 0.5, ctr.y + r * 0.2},
                          {ctr.x, ctr.y + r},
                          {ctr.x - r * 0.5, ctr.y + r * 0.2}},
                         1.0);
            c.pen.Fill(face.base.WithAlpha(0.9));
        });
        PairEyes(c, {ctr.x, ctr.y - r * 0.05}, r * 0.42, r * 0.2, look.eyes, c.pal.eye, 0.12);
        // The muzzle bottom lands at 0.42r + 0.36r = 0.78r, inside the chin at 0.9r.
        Snout(c, {ctr.x, ctr.y + r * 0.42}, r * 0.42, r * 0.36, face, wolf);
        break;
    }
    case HeadKind::Orc:
    case HeadKind::Ogre: {
        const bool ogre = look.kind == HeadKind::Ogre;
        Ear(c, {ctr.x - r * 0.9, ctr.y}, {ctr.x - r * 1.35, ctr.y - r * 0.3}, r * 0.22, skin, face);
        Ear(c, {ctr.x + r * 0.9, ctr.y}, {ctr.x + r * 1.35, ctr.y - r * 0.3}, r * 0.22, skin, face);
        // A jaw of 0.98 equals the cheek width, so the lower face does not narrow until the chin.
        FaceShape(cr, ctr, r, 0.98, 1.02);
        c.pen.Shade(skin);
        if (ogre) {
            Horn(c, {ctr.x, ctr.y - r * 0.85}, {ctr.x + r * 0.05, ctr.y - r * 1.3},
                 {ctr.x + r * 0.2, ctr.y - r * 1.6}, r * 0.2, c.pal.horn);
        } else {
            // Orcs take the hair colour from the look but always wear style 4. At 0.7r the cap is
            // about 0.74r wide on each side, which leaves the face showing at the temples.
            HairCap(c, HeadLook{.kind = HeadKind::Human, .hair = look.hair, .hairStyle = 4},
                    ctr + Vec{0, -r * 0.15}, r * 0.7);
        }
        // Heavy brow.
        SmoothClosed(cr,
                     {{ctr.x - r * 0.8, ctr.y - r * 0.12},
                      {ctr.x, ctr.y - r * 0.38},
                      {ctr.x + r * 0.8, ctr.y - r * 0.12},
                      {ctr.x, ctr.y - r * 0.16}},
                     0.8);
        c.pen.Shade(skin.Glossy(0.1));
        PairEyes(c, {ctr.x, ctr.y + r * 0.02}, r * 0.38, r * 0.17, EyeStyle::Fierce, c.pal.eye, 0.15);
        // A broad flat nose.
        Ellipse(cr, ctr.x, ctr.y + r * 0.3, r * 0.26, r * 0.17);
        c.pen.Shade(skin);
        Ellipse(cr, ctr.x - r * 0.1, ctr.y + r * 0.33, r * 0.05, r * 0.04);
        c.pen.Fill(line);
        Ellipse(cr, ctr.x + r * 0.1, ctr.y + r * 0.33, r * 0.05, r * 0.04);
        c.pen.Fill(line);
        cairo_move_to(cr, ctr.x - r * 0.45, ctr.y + r * 0.66);
        cairo_curve_to(cr, ctr.x - r * 0.15, ctr.y + r * 0.6, ctr.x + r * 0.15, ctr.y + r * 0.6,
                       ctr.x + r * 0.45, ctr.y + r * 0.66);
        c.pen.Stroke(line, std::max(r * 0.06, 1.8));
        // Tusks up from the lower jaw.
        for (int side = -1; side <= 1; side += 2) {
            // Each tusk starts at 0.68r, just under the mouth line, and rises to 0.34r. It has to
            // follow the mouth stroke to overlap the lip.
            Horn(c, {ctr.x + side * r * 0.33, ctr.y + r * 0.68}, {ctr.x + side * r * 0.38, ctr.y + r * 0.5},
                 {ctr.x + side * r * 0.3, ctr.y + r * 0.34}, r * 0.09, Material::Of(Rgba::Hex(0xf4ead2), 0.5),
                 false);
        }
        break;
    }
    case HeadKind::Skull: {
        FaceShape(cr, ctr, r, 0.55, 0.95);
        const Material bone = Material::Of(Rgba::Hex(0xeee6d2), 0.3);
        c.pen.Shade(bone, [&] {
            // The area for the cracks ends at the centre height, which keeps it clear of the nose
            // and teeth.
            texture::Cracks(cr, c.rng, ctr.x - r, ctr.y - r, ctr.x + r, ctr.y, 2, bone.line.WithAlpha(0.4));
        });
        PairEyes(c, {ctr.x, ctr.y + r * 0.1}, r * 0.38, r * 0.24, EyeStyle::Hollow, c.pal.eye);
        Polygon(cr, {{ctr.x, ctr.y + r * 0.3},
                     {ctr.x - r * 0.1, ctr.y + r * 0.48},
                     {ctr.x + r * 0.1, ctr.y + r * 0.48}});
        c.pen.Fill(line);
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            // Five teeth are spaced 0.12r apart and 0.11r wide, leaving a gap of 0.01r.
            // Subtracting 0.055r, half a width, centres the row on the face.
            RoundRect(cr, ctr.x + i * r * 0.12 - r * 0.055, ctr.y + r * 0.62, r * 0.11, r * 0.2, r * 0.03);
            c.pen.Flat(Rgba::Hex(0xfaf5e8), bone.line, 1.2);
        }
        break;
    }
    case HeadKind::Lizard: {
        // Three-quarter view with the snout toward the viewer's left.
        const Vec snout = ctr + Vec{-r * 0.55, r * 0.35};
        for (int i = 0; i < 4; ++i) {
            // The spikes step down the back of the head, from 0.1r out and 0.85r up to 0.76r out
            // and 0.49r up, while their size shrinks from 0.55r to 0.31r. They come before the
            // head so that it covers their roots.
            const Vec b = ctr + Vec{r * (0.1 + i * 0.22), -r * (0.85 - i * 0.12)};
            Spikes(c, {b}, r * (0.55 - i * 0.08), c.pal.accent, Vec{0.35, -1}.Normalized());
        }
        // Three points hang on the snout and the rest on the centre, so moving the snout stretches
        // the muzzle and leaves the skull alone.
        SmoothClosed(cr,
                     {{ctr.x - r * 0.2, ctr.y - r * 0.95},
                      {ctr.x + r * 0.8, ctr.y - r * 0.6},
                      {ctr.x + r * 0.95, ctr.y + r * 0.3},
                      {ctr.x + r * 0.4, ctr.y + r * 0.85},
                      {snout.x - r * 0.2, snout.y + r * 0.45},
                      {snout.x - r * 0.55, snout.y + r * 0.05},
                      {snout.x - r * 0.35, snout.y - r * 0.4},
                      {ctr.x - r * 0.7, ctr.y - r * 0.55}},
                     0.9);
        c.pen.Shade(skin, [&] {
            // The scale area starts at -1.5r instead of -r because the snout's outline reaches
            // -1.1r.
            texture::Scales(cr, ctr.x - r * 1.5, ctr.y - r, ctr.x + r, ctr.y + r, r * 0.28,
                            skin.shade.WithAlpha(0.45));
        });
        cairo_move_to(cr, snout.x - r * 0.5, snout.y + r * 0.12);
        cairo_curve_to(cr, snout.x, snout.y + r * 0.35, ctr.x + r * 0.2, ctr.y + r * 0.6, ctr.x + r * 0.5,
                       ctr.y + r * 0.45);
        c.pen.Stroke(line, std::max(r * 0.06, 1.6));
        c.pen.Fangs({snout.x - r * 0.2, snout.y + r * 0.22}, {ctr.x + r * 0.1, ctr.y + r * 0.55}, 3, r * 0.16,
                    line);
        Ellipse(cr, snout.x - r * 0.4, snout.y - r * 0.15, r * 0.05, r * 0.035);
        c.pen.Fill(line);
        // In this turned view the eyes are uneven: the left one is larger and sits slightly
        // higher. They keep opposite tilts, as a mirrored pair would.
        c.pen.Eye({ctr.x - r * 0.3, ctr.y - r * 0.25}, r * 0.22, EyeStyle::Slit, c.pal.eye, 0.15);
        c.pen.Eye({ctr.x + r * 0.35, ctr.y - r * 0.2}, r * 0.2, EyeStyle::Slit, c.pal.eye, -0.15);
        break;
    }
    case HeadKind::Bull: {
        for (int side = -1; side <= 1; side += 2) {
            Horn(c, {ctr.x + side * r * 0.6, ctr.y - r * 0.6}, {ctr.x + side * r * 1.7, ctr.y - r * 0.7},
                 {ctr.x + side * r * 1.55, ctr.y - r * 1.6}, r * 0.26, c.pal.horn);
            Ear(c, {ctr.x + side * r * 0.8, ctr.y - r * 0.2}, {ctr.x + side * r * 1.45, ctr.y + r * 0.05},
                r * 0.2, skin, face);
        }
        FaceShape(cr, ctr, r, 0.78, 0.95);
        c.pen.Shade(skin, [&] {
            texture::Fur(cr, c.rng, ctr.x - r, ctr.y - r, ctr.x + r, ctr.y, 14, r * 0.25,
                         skin.shade.WithAlpha(0.5));
        });
        SmoothClosed(cr,
                     {{ctr.x - r * 0.3, ctr.y - r * 0.95},
                      {ctr.x, ctr.y - r * 1.25},
                      {ctr.x + r * 0.35, ctr.y - r * 0.95},
                      {ctr.x, ctr.y - r * 0.65}},
                     0.7);
        c.pen.Shade(c.pal.dark);
        PairEyes(c, {ctr.x, ctr.y - r * 0.15}, r * 0.42, r * 0.17, EyeStyle::Fierce, c.pal.eye, 0.2);
        // The muzzle reaches 0.97r down, just past the chin at 0.95r, so it forms the bottom edge
        // of the head.
        Ellipse(cr, ctr.x, ctr.y + r * 0.55, r * 0.6, r * 0.42);
        c.pen.Shade(face);
        Ellipse(cr, ctr.x - r * 0.24, ctr.y + r * 0.52, r * 0.09, r * 0.07);
        c.pen.Fill(line);
        Ellipse(cr, ctr.x + r * 0.24, ctr.y + r * 0.52, r * 0.09, r * 0.07);
        c.pen.Fill(line);
        // cairo_arc draws a line from any current point to its start, so the path is cleared
        // before the nose ring.
        cairo_new_path(cr);
        // With y downward, angles from 0.1 to just under pi trace the lower half, leaving the ring
        // open at the top where it enters the nose. The arc is built again for the second stroke,
        // and gold 0.05r wide over brown 0.09r leaves a 0.02r rim on each side.
        cairo_arc(cr, ctr.x, ctr.y + r * 0.7, r * 0.2, 0.1, kPi - 0.1);
        c.pen.Stroke(Rgba::Hex(0x7a5a1a), r * 0.09);
        cairo_arc(cr, ctr.x, ctr.y + r * 0.7, r * 0.2, 0.1, kPi - 0.1);
        c.pen.Stroke(Rgba::Hex(0xf2c85a), r * 0.05);
        break;
    }
    case HeadKind::Demon:
    case HeadKind::Stone: {
        for (int side = -1; side <= 1; side += 2) {
            Horn(c, {ctr.x + side * r * 0.45, ctr.y - r * 0.7}, {ctr.x + side * r * 1.5, ctr.y - r * 1.1},
                 {ctr.x + side * r * 1.0, ctr.y - r * 1.85}, r * 0.24, c.pal.horn);
        }
        Ear(c, {ctr.x - r * 0.85, ctr.y}, {ctr.x - r * 1.5, ctr.y - r * 0.35}, r * 0.2, skin, face);
        Ear(c, {ctr.x + r * 0.85, ctr.y}, {ctr.x + r * 1.5, ctr.y - r * 0.35}, r * 0.2, skin, face);
        FaceShape(cr, ctr, r, 0.7, 1.0);
        c.pen.Shade(skin, [&] {
            if (look.kind == HeadKind::Stone) {
                texture::Cracks(cr, c.rng, ctr.x - r, ctr.y - r, ctr.x + r, ctr.y + r, 3,
                                skin.line.WithAlpha(0.45));
            }
        });
        if (look.hairStyle != 0) {
            HairCap(c, look, ctr, r);
        }
        PairEyes(c, {ctr.x, ctr.y + r * 0.08}, r * 0.4, r * 0.2, EyeStyle::Glow, c.pal.eye);
        // The brows slope down toward the nose and cross the upper part of the eyes, so they must
        // be drawn after them.
        cairo_move_to(cr, ctr.x - r * 0.7, ctr.y - r * 0.2);
        cairo_line_to(cr, ctr.x - r * 0.15, ctr.y - r * 0.02);
        cairo_move_to(cr, ctr.x + r * 0.7, ctr.y - r * 0.2);
        cairo_line_to(cr, ctr.x + r * 0.15, ctr.y - r * 0.02);
        c.pen.Stroke(line, std::max(r * 0.09, 2.0));
        c.pen.OpenMouth({ctr.x, ctr.y + r * 0.58}, r * 0.6, r * 0.24, 4, line);
        break;
    }
    case HeadKind::Helm: {
        const Material& metal = c.pal.metal;
        for (int side = -1; side <= 1; side += 2) {
            Horn(c, {ctr.x + side * r * 0.6, ctr.y - r * 0.55}, {ctr.x + side * r * 1.5, ctr.y - r * 0.8},
                 {ctr.x + side * r * 1.35, ctr.y - r * 1.7}, r * 0.2, c.pal.horn);
        }
        SmoothClosed(cr,
                     {{ctr.x, ctr.y - r * 1.1},
                      {ctr.x + r * 0.9, ctr.y - r * 0.6},
                      {ctr.x + r * 0.95, ctr.y + r * 0.4},
                      {ctr.x + r * 0.45, ctr.y + r * 1.0},
                      {ctr.x, ctr.y + r * 1.1},
                      {ctr.x - r * 0.45, ctr.y + r * 1.0},
                      {ctr.x - r * 0.95, ctr.y + r * 0.4},
                      {ctr.x - r * 0.9, ctr.y - r * 0.6}},
                     0.8);
        c.pen.Shade(metal.Glossy(0.6), [&] {
            cairo_move_to(cr, ctr.x, ctr.y - r * 1.1);
            cairo_line_to(cr, ctr.x, ctr.y - r * 0.2);
            c.pen.Stroke(metal.light.WithAlpha(0.6), r * 0.12);
        });
        // The visor: a T-shaped dark slot with eyes burning inside.
        cairo_new_path(cr);
        // Both bars go into one path and one fill. They overlap between 0 and 0.16r, and cairo's
        // default winding rule keeps that overlap solid.
        RoundRect(cr, ctr.x - r * 0.7, ctr.y - r * 0.1, r * 1.4, r * 0.26, r * 0.1);
        RoundRect(cr, ctr.x - r * 0.1, ctr.y, r * 0.2, r * 0.75, r * 0.08);
        c.pen.Fill(Rgba::Hex(0x0c0610));
        // The slot runs from -0.1r to 0.16r, so its middle is 0.03r; eyes of radius 0.12r just fit
        // its half height of 0.13r.
        PairEyes(c, {ctr.x, ctr.y + r * 0.03}, r * 0.36, r * 0.12, EyeStyle::Glow, c.pal.eye);
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, ctr.x + side * r * 0.5, ctr.y + r * (0.35 + i * 0.17), r * 0.04, 0, 2 * kPi);
                c.pen.Fill(metal.light);
            }
        }
        break;
    }
    case HeadKind::Hood: {
        const Material& cloth = c.pal.accent;
        SmoothClosed(cr,
                     {{ctr.x + r * 0.3, ctr.y - r * 1.65},
                      {ctr.x + r * 1.15, ctr.y - r * 0.3},
                      {ctr.x + r * 1.2, ctr.y + r * 0.9},
                      {ctr.x, ctr.y + r * 1.15},
                      {ctr.x - r * 1.2, ctr.y + r * 0.9},
                      {ctr.x - r * 1.1, ctr.y - r * 0.4}},
                     0.85);
        c.pen.Shade(cloth);
        SmoothClosed(cr,
                     {{ctr.x, ctr.y - r * 0.8},
                      {ctr.x + r * 0.8, ctr.y - r * 0.2},
                      {ctr.x + r * 0.75, ctr.y + r * 0.8},
                      {ctr.x, ctr.y + r * 0.95},
                      {ctr.x - r * 0.75, ctr.y + r * 0.8},
                      {ctr.x - r * 0.8, ctr.y - r * 0.2}},
                     0.9);
        c.pen.Fill(Rgba::Hex(0x120a18));
        // A skull face in the shadow.
        FaceShape(cr, ctr + Vec{0, r * 0.1}, r * 0.62, 0.55, 0.95);
        c.pen.Shade(Material::Of(Rgba::Hex(0xc9bfae), 0.2));
        PairEyes(c, {ctr.x, ctr.y + r * 0.12}, r * 0.24, r * 0.15, EyeStyle::Hollow, c.pal.eye);
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            RoundRect(cr, ctr.x + i * r * 0.08 - r * 0.035, ctr.y + r * 0.45, r * 0.07, r * 0.13, r * 0.02);
            c.pen.Flat(Rgba::Hex(0xe8e0d0), Rgba::Hex(0x403040), 1.0);
        }
        break;
    }
    case HeadKind::Gnome: {
        FaceShape(cr, ctr, r, 0.7);
        c.pen.Shade(face);
        // Tall pointed hat.
        SmoothClosed(cr,
                     {{ctr.x - r * 1.15, ctr.y - r * 0.3},
                      {ctr.x - r * 0.6, ctr.y - r * 1.1},
                      {ctr.x + r * 0.4, ctr.y - r * 2.3},
                      {ctr.x + r * 0.55, ctr.y - r * 2.25},
                      {ctr.x + r * 0.7, ctr.y - r * 1.0},
                      {ctr.x + r * 1.15, ctr.y - r * 0.3},
                      {ctr.x, ctr.y - r * 0.45}},
                     0.6);
        c.pen.Shade(c.pal.accent);
        cairo_new_path(cr);
        // The band covers -0.55r to -0.25r, hiding the hat's lower edge, which curves between
        // -0.3r and -0.45r.
        RoundRect(cr, ctr.x - r * 1.15, ctr.y - r * 0.55, r * 2.3, r * 0.3, r * 0.15);
        c.pen.Shade(c.pal.dark);
        PairEyes(c, {ctr.x, ctr.y - r * 0.02}, r * 0.36, r * 0.14, EyeStyle::Beady, Rgba::Hex(0x3a2a20));
        // The beard.
        std::vector<Vec> beard = {{ctr.x - r * 0.95, ctr.y + r * 0.05}};
        for (int i = 0; i <= 6; ++i) {
            const double t = i / 6.0;
            const double x = ctr.x - r * 0.95 + t * r * 1.9;
            // The sine makes the beard longest in the middle, and odd points are pulled up by
            // 0.15r to give a jagged edge. For example, point 2 hangs at about 1.53r and point 3
            // at 1.45r.
            const double y = ctr.y + r * (1.05 + 0.55 * std::sin(t * kPi)) + (i % 2 == 0 ? 0 : -r * 0.15);
            beard.push_back({x, y});
        }
        // The lower edge ran left to right, so the outline now returns right to left, dipping to
        // 0.3r to leave the face open.
        beard.push_back({ctr.x + r * 0.95, ctr.y + r * 0.05});
        beard.push_back({ctr.x + r * 0.4, ctr.y + r * 0.3});
        beard.push_back({ctr.x - r * 0.4, ctr.y + r * 0.3});
        SmoothClosed(cr, beard, 0.8);
        c.pen.Shade(Material::Of(Rgba::Hex(0xf0ece4), 0.2), [&] {
            texture::Fur(cr, c.rng, ctr.x - r, ctr.y + r * 0.3, ctr.x + r, ctr.y + r * 1.5, 16, r * 0.35,
                         Rgba::Hex(0xb0a8a0, 0.6));
        });
        // Painted last so the nose, which reaches 0.45r, overlaps the top of the beard.
        Ellipse(cr, ctr.x, ctr.y + r * 0.25, r * 0.24, r * 0.2);
        c.pen.Shade(Material::Of(Rgba::Hex(0xf09a80)));
        break;
    }
    case HeadKind::Golem: {
        cairo_new_path(cr);
        RoundRect(cr, ctr.x - r * 0.85, ctr.y - r * 0.85, r * 1.7, r * 1.7, r * 0.35);
        c.pen.Shade(skin, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, ctr.x - r * 0.6, ctr.y - r * 0.6, r * 0.07, 0, 2 * kPi);
            // This arc is joined to the first by a straight line. Both start at the same height,
            // so the join encloses no area and the fill shows two separate dots; a stroke would
            // reveal the line.
            cairo_arc(cr, ctr.x + r * 0.6, ctr.y - r * 0.6, r * 0.07, 0, 2 * kPi);
            c.pen.Fill(skin.light);
        });
        cairo_new_path(cr);
        RoundRect(cr, ctr.x - r * 0.6, ctr.y - r * 0.12, r * 1.2, r * 0.3, r * 0.12);
        c.pen.Fill(Rgba::Hex(0x100810));
        // The eyes sit at the middle of the slot, -0.12r + 0.15r = 0.03r, and their 0.14r radius
        // stays within its half height.
        PairEyes(c, {ctr.x, ctr.y + r * 0.03}, r * 0.32, r * 0.14, EyeStyle::Glow, c.pal.eye);
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            RoundRect(cr, ctr.x + i * r * 0.28 - r * 0.08, ctr.y + r * 0.4, r * 0.16, r * 0.26, r * 0.04);
            c.pen.Fill(skin.shade);
        }
        break;
    }
    case HeadKind::Bird: {
        FaceShape(cr, ctr, r, 0.7);
        c.pen.Shade(skin);
        PairEyes(c, {ctr.x, ctr.y - r * 0.05}, r * 0.42, r * 0.2, EyeStyle::Fierce, c.pal.eye);
        SmoothClosed(cr,
                     {{ctr.x - r * 0.3, ctr.y + r * 0.2},
                      {ctr.x + r * 0.3, ctr.y + r * 0.2},
                      {ctr.x, ctr.y + r * 0.9}},
                     0.5);
        c.pen.Shade(Material::Of(Rgba::Hex(0xf2b43a), 0.5));
        break;
    }
    }
    // The crown applies to every kind and sits at a fixed 1.05r above the centre, whatever hat,
    // hair or helmet is already there.
    if (look.crown) {
        Crown(c, {ctr.x, ctr.y - r * 1.05}, r * 1.1, r * 0.5, Material::Of(Rgba::Hex(0xe8b840), 0.6),
              c.pal.glow);
    }
    // Limited to Human because other horned kinds draw theirs in their own case, before the head.
    // These come last and so lie over the hair and any crown.
    if (look.horns && look.kind == HeadKind::Human) {
        for (int side = -1; side <= 1; side += 2) {
            Horn(c, {ctr.x + side * r * 0.5, ctr.y - r * 0.8}, {ctr.x + side * r * 1.0, ctr.y - r * 1.4},
                 {ctr.x + side * r * 0.7, ctr.y - r * 1.8}, r * 0.16, c.pal.horn);
        }
    }
}

} // namespace zt::art
