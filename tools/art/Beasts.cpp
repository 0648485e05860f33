/*
 * Draws four families of creature with cairo: four-legged beasts, upright figures, front-facing
 * dragons and coiled serpents. Each public function takes a drawing context and a look, turns the
 * look into coordinates and paints from back to front, since later shapes cover earlier ones. A
 * shape helper lays down a path and the pen call after it paints that path, so the two must stay
 * together. Callbacks given to Shade add surface detail to the shape being shaded. Textures share
 * the context's random source, so moving or adding one changes the random numbers that later ones
 * receive. The y axis points down.
 */
#include "art/Creatures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

// Cairo takes its angles in radians, and the polar offsets here are built from the same constant.
constexpr double kPi = std::numbers::pi;
// A fixed dark tone for nostrils, used whatever palette the creature has.
constexpr Rgba kInk = Rgba::Hex(0x2a1626);

// A beast's head seen three-quarters from the front, facing the viewer's left.
void BeastHead(Ctx& c, Muzzle kind, Vec h, double r, bool fierce) {
    // Here h is the centre of the head and r its radius. Offsets are multiples of r, so a head
    // keeps its proportions at any size. Negative x runs towards the snout and negative y towards
    // the crown: with r = 40, an offset of -0.55 r in y lies 22 pixels above the centre.
    cairo_t* cr = c.cr;
    const Material& skin = c.pal.skin;
    const Material& face = c.pal.belly;
    // The fierce flag matters to the dog, weasel and cat heads, where it picks the eyes and adds
    // fangs. The other kinds that have eyes fix their own style below.
    const EyeStyle eyes = fierce ? EyeStyle::Fierce : EyeStyle::Round;
    switch (kind) {
    case Muzzle::Canine:
    case Muzzle::Weasel:
    case Muzzle::Feline: {
        const bool weasel = kind == Muzzle::Weasel, feline = kind == Muzzle::Feline;
        // Ears: pointed for dogs, round for weasels and cats.
        for (int i = 0; i < 2; ++i) {
            // The second ear sits 0.55 r further back and is painted in skin darkened by 0.15,
            // which makes it read as the farther one.
            const Vec base = h + Vec{r * (0.05 + 0.55 * i), -r * 0.55};
            if (weasel || feline) {
                Ellipse(cr, base.x + r * 0.05, base.y - r * 0.2, r * 0.3, r * 0.32);
                c.pen.Shade(i == 0 ? skin : Material::Of(skin.base.Darker(0.15)));
                Ellipse(cr, base.x + r * 0.05, base.y - r * 0.18, r * 0.16, r * 0.18);
                c.pen.Fill(face.shade);
            } else {
                Ear(c, base, base + Vec{r * 0.25, -r * 1.0}, r * 0.3,
                    i == 0 ? skin : Material::Of(skin.base.Darker(0.15)), face);
            }
        }
        // How far the snout sticks out, in head radii. With r = 40 the tip lies 52 pixels from the
        // centre for a dog, 48 for a weasel and 30 for a cat. The outline, the pale muzzle and the
        // nose all use this number, so they move together.
        const double reach = weasel ? 1.2 : feline ? 0.75 : 1.3;
        SmoothClosed(cr,
                     {{h.x + r * 0.95, h.y - r * 0.2},
                      {h.x + r * 0.5, h.y - r * 0.8},
                      {h.x - r * 0.4, h.y - r * 0.78},
                      {h.x - r * (reach - 0.2), h.y - r * 0.1},
                      {h.x - r * reach, h.y + r * 0.25},
                      {h.x - r * (reach - 0.3), h.y + r * 0.6},
                      {h.x, h.y + r * 0.75},
                      {h.x + r * 0.8, h.y + r * 0.45}},
                     0.9);
        c.pen.Shade(skin, [&] {
            SmoothClosed(cr,
                         {{h.x - r * (reach - 0.1), h.y + r * 0.05},
                          {h.x - r * 0.2, h.y + r * 0.1},
                          {h.x + r * 0.3, h.y + r * 0.7},
                          {h.x - r * 0.6, h.y + r * 0.8}},
                         0.9);
            c.pen.Fill(face.base);
        });
        // The nose is centred 0.08 r inside the tip of the snout, whatever the reach, so a dog's
        // sits 1.22 r from the centre of the head.
        const Vec nose{h.x - r * (reach - 0.08), h.y + r * 0.12};
        Ellipse(cr, nose.x, nose.y, r * 0.16, r * 0.12);
        c.pen.Shade(Material::Of(feline ? Rgba::Hex(0xe07a8a) : Rgba::Hex(0x2a1e28), 0.8));
        cairo_move_to(cr, nose.x + r * 0.05, nose.y + r * 0.15);
        cairo_curve_to(cr, nose.x + r * 0.2, nose.y + r * 0.4, h.x - r * 0.1, h.y + r * 0.5, h.x + r * 0.1,
                       h.y + r * 0.42);
        // The floor keeps small heads legible: below r = 25 the scaled width would drop under 1.5
        // pixels. The other mouth and brow lines use the same guard with their own numbers.
        c.pen.Stroke(skin.line, std::max(r * 0.06, 1.5));
        if (fierce) {
            c.pen.Fangs({nose.x + r * 0.18, nose.y + r * 0.3}, {h.x - r * 0.15, h.y + r * 0.45}, 2, r * 0.2,
                        skin.line);
        }
        if (feline || weasel) {
            // Three whiskers fan out from one point beside the nose and end 0.10 r above it, then
            // 0.05 r and 0.20 r below it. Each move starts a new piece of the same path, so a
            // single stroke afterwards paints all three.
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, nose.x + r * 0.2, nose.y + r * 0.15);
                cairo_line_to(cr, nose.x - r * 0.4, nose.y + r * (0.05 + i * 0.15));
            }
            c.pen.Stroke(Rgba{1, 1, 1, 0.7}, 1.2);
        }
        // The eye nearer the snout is larger, 0.22 r against 0.18 r, and the two tilt in opposite
        // senses. That difference carries the three-quarter view.
        c.pen.Eye({h.x - r * 0.38, h.y - r * 0.25}, r * 0.22, eyes, c.pal.eye, 0.15);
        c.pen.Eye({h.x + r * 0.25, h.y - r * 0.28}, r * 0.18, eyes, c.pal.eye, -0.1, true);
        break;
    }
    case Muzzle::Reptile: {
        // A lizard-like head without ears, whose flat snout reaches 1.45 r, further than a dog's
        // 1.3 r.
        SmoothClosed(cr,
                     {{h.x + r * 0.9, h.y - r * 0.1},
                      {h.x + r * 0.55, h.y - r * 0.7},
                      {h.x - r * 0.3, h.y - r * 0.65},
                      {h.x - r * 1.3, h.y - r * 0.15},
                      {h.x - r * 1.45, h.y + r * 0.15},
                      {h.x - r * 1.2, h.y + r * 0.45},
                      {h.x - r * 0.2, h.y + r * 0.6},
                      {h.x + r * 0.7, h.y + r * 0.5}},
                     0.9);
        c.pen.Shade(skin, [&] {
            // Scales go on before the jaw patch, so the patch covers them and the throat stays
            // smooth.
            texture::Scales(cr, h.x - r * 1.5, h.y - r, h.x + r, h.y + r, r * 0.3, skin.shade.WithAlpha(0.4));
            SmoothClosed(cr,
                         {{h.x - r * 1.3, h.y + r * 0.25},
                          {h.x, h.y + r * 0.3},
                          {h.x + r * 0.6, h.y + r * 0.6},
                          {h.x - r * 1.0, h.y + r * 0.6}},
                         0.9);
            c.pen.Fill(face.base);
        });
        cairo_move_to(cr, h.x - r * 1.4, h.y + r * 0.2);
        cairo_curve_to(cr, h.x - r * 0.8, h.y + r * 0.32, h.x - r * 0.2, h.y + r * 0.3, h.x + r * 0.3,
                       h.y + r * 0.15);
        c.pen.Stroke(skin.line, std::max(r * 0.07, 1.5));
        // The teeth start and end close to the mouth curve just drawn. They do not depend on the
        // fierce flag, so a reptile head shows them in either case.
        c.pen.Fangs({h.x - r * 1.15, h.y + r * 0.26}, {h.x - r * 0.2, h.y + r * 0.3}, 4, r * 0.15, skin.line);
        Ellipse(cr, h.x - r * 1.25, h.y - r * 0.08, r * 0.07, r * 0.05);
        c.pen.Fill(kInk);
        // Brow ridges over slit eyes.
        c.pen.Eye({h.x - r * 0.35, h.y - r * 0.32}, r * 0.22, EyeStyle::Slit, c.pal.eye, 0.2);
        c.pen.Eye({h.x + r * 0.32, h.y - r * 0.36}, r * 0.17, EyeStyle::Slit, c.pal.eye, -0.1, true);
        // The brow is stroked after the eyes because it has to cut across the front one: that eye
        // reaches up to 0.54 r above the centre, and the line runs from 0.58 r down to 0.50 r.
        cairo_move_to(cr, h.x - r * 0.7, h.y - r * 0.58);
        cairo_line_to(cr, h.x - r * 0.1, h.y - r * 0.5);
        c.pen.Stroke(skin.line, std::max(r * 0.09, 2.0));
        break;
    }
    case Muzzle::Mole: {
        Ellipse(cr, h.x, h.y, r, r * 0.9);
        c.pen.Shade(skin, [&] {
            texture::Fur(cr, c.rng, h.x - r, h.y - r, h.x + r, h.y + r, 16, r * 0.25,
                         skin.shade.WithAlpha(0.5));
        });
        // The snout is a separate cone laid over the round head. Its tip is at 1.45 r, and the
        // pink nose that follows is centred at 1.42 r, so it caps the tip.
        SmoothClosed(cr,
                     {{h.x - r * 0.4, h.y - r * 0.05},
                      {h.x - r * 1.45, h.y + r * 0.25},
                      {h.x - r * 0.4, h.y + r * 0.5}},
                     0.7);
        c.pen.Shade(face);
        Ellipse(cr, h.x - r * 1.42, h.y + r * 0.24, r * 0.17, r * 0.15);
        c.pen.Shade(Material::Of(Rgba::Hex(0xf08aa0), 0.7));
        // These eyes use a fixed dark colour; the palette's eye colour has no effect on a mole.
        c.pen.Eye({h.x - r * 0.3, h.y - r * 0.18}, r * 0.13, EyeStyle::Beady, Rgba::Hex(0x302020));
        c.pen.Eye({h.x + r * 0.22, h.y - r * 0.2}, r * 0.11, EyeStyle::Beady, Rgba::Hex(0x302020));
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, h.x - r * 1.0, h.y + r * 0.3);
            cairo_line_to(cr, h.x - r * 1.5, h.y + r * (0.35 + i * 0.2));
        }
        c.pen.Stroke(Rgba{1, 1, 1, 0.8}, 1.3);
        c.pen.Smile({h.x - r * 0.7, h.y + r * 0.5}, r * 0.3, r * 0.1, skin.line);
        break;
    }
    case Muzzle::Turtle: {
        SmoothClosed(cr,
                     {{h.x + r * 0.8, h.y},
                      {h.x + r * 0.4, h.y - r * 0.85},
                      {h.x - r * 0.6, h.y - r * 0.8},
                      {h.x - r * 1.05, h.y - r * 0.05},
                      {h.x - r * 0.8, h.y + r * 0.6},
                      {h.x + r * 0.3, h.y + r * 0.75}},
                     1.0);
        c.pen.Shade(skin, [&] {
            // The spots stop at the height of the head's centre, which leaves the area of mouth
            // and cheek plain.
            texture::Spots(cr, c.rng, h.x - r, h.y - r, h.x + r, h.y, 5, r * 0.06, r * 0.12,
                           skin.light.WithAlpha(0.5));
        });
        c.pen.Eye({h.x - r * 0.42, h.y - r * 0.2}, r * 0.26, EyeStyle::Round, c.pal.eye, 0);
        c.pen.Eye({h.x + r * 0.2, h.y - r * 0.24}, r * 0.22, EyeStyle::Round, c.pal.eye, 0, true);
        c.pen.Smile({h.x - r * 0.45, h.y + r * 0.35}, r * 0.5, r * 0.18, skin.line);
        c.pen.Blush({h.x - r * 0.8, h.y + r * 0.15}, r * 0.15);
        break;
    }
    case Muzzle::Bull: {
        // The loop counts down so the near horn is painted over the far one. Both come before the
        // skull, whose outline then hides their roots.
        for (int i = 1; i >= 0; --i) {
            const Vec base = h + Vec{r * (-0.25 + i * 0.8), -r * 0.5};
            Horn(c, base, base + Vec{-r * 0.2 + i * r * 0.6, -r * 0.9},
                 base + Vec{-r * 0.9 + i * r * 0.4, -r * 1.35}, r * 0.26, c.pal.horn);
        }
        SmoothClosed(cr,
                     {{h.x + r * 0.9, h.y - r * 0.1},
                      {h.x + r * 0.5, h.y - r * 0.75},
                      {h.x - r * 0.5, h.y - r * 0.75},
                      {h.x - r * 1.15, h.y + r * 0.1},
                      {h.x - r * 1.1, h.y + r * 0.7},
                      {h.x - r * 0.3, h.y + r * 0.95},
                      {h.x + r * 0.6, h.y + r * 0.6}},
                     0.9);
        c.pen.Shade(skin, [&] {
            texture::Fur(cr, c.rng, h.x - r, h.y - r, h.x + r, h.y + r, 18, r * 0.22,
                         skin.shade.WithAlpha(0.45));
        });
        Ellipse(cr, h.x - r * 0.7, h.y + r * 0.55, r * 0.5, r * 0.38, -0.2);
        c.pen.Shade(face);
        Ellipse(cr, h.x - r * 0.95, h.y + r * 0.5, r * 0.08, r * 0.06);
        c.pen.Fill(kInk);
        Ellipse(cr, h.x - r * 0.55, h.y + r * 0.42, r * 0.08, r * 0.06);
        c.pen.Fill(kInk);
        c.pen.Eye({h.x - r * 0.45, h.y - r * 0.2}, r * 0.17, EyeStyle::Glow, c.pal.eye);
        c.pen.Eye({h.x + r * 0.25, h.y - r * 0.25}, r * 0.14, EyeStyle::Glow, c.pal.eye);
        break;
    }
    case Muzzle::Eagle: {
        // Crest feathers sweeping back.
        for (int i = 0; i < 4; ++i) {
            // The four feathers start ever further down the back of the head: the first root is
            // 0.5 r above the centre, the last 0.1 r below it. Their rise shrinks from 0.55 r to
            // 0.10 r, which spreads them like a fan.
            const Vec b = h + Vec{r * (0.2 + i * 0.15), -r * (0.5 - i * 0.2)};
            const Vec t = b + Vec{r * 1.0, -r * (0.55 - i * 0.15)};
            SmoothClosed(cr, {b + Vec{0, -r * 0.12}, t, b + Vec{0, r * 0.14}}, 0.5);
            c.pen.Shade(face);
        }
        // The skull is painted after the crest so that it hides the feather roots. Both use the
        // belly material, which sets the head off from a body in skin colour.
        Ellipse(cr, h.x, h.y, r * 0.95, r * 0.85);
        c.pen.Shade(face, [&] {
            texture::Scales(cr, h.x - r, h.y - r, h.x + r, h.y + r, r * 0.3, face.shade.WithAlpha(0.35));
        });
        const Material beak = Material::Of(Rgba::Hex(0xf2b838), 0.6);
        // The lowest point of the tip lies 0.3 r below the centre, while the next point, further
        // back, is at 0.2 r. That small step upwards is what makes the beak hooked.
        SmoothClosed(cr,
                     {{h.x - r * 0.5, h.y - r * 0.25},
                      {h.x - r * 1.25, h.y - r * 0.05},
                      {h.x - r * 1.45, h.y + r * 0.3},
                      {h.x - r * 1.2, h.y + r * 0.2},
                      {h.x - r * 0.5, h.y + r * 0.3}},
                     0.6);
        c.pen.Shade(beak);
        c.pen.Eye({h.x - r * 0.3, h.y - r * 0.25}, r * 0.2, EyeStyle::Fierce, c.pal.eye, 0.25);
        c.pen.Eye({h.x + r * 0.3, h.y - r * 0.28}, r * 0.15, EyeStyle::Fierce, c.pal.eye, -0.1, true);
        break;
    }
    case Muzzle::Horse:
        Ellipse(cr, h.x, h.y, r, r * 0.8);
        c.pen.Shade(skin);
        break;
    }
}

// Gives the y of a beast's back at x by treating the body as an ellipse L wide and H high around
// (bx, by). With bx = 215, by = 250, L = 200 and H = 100, the back is at 200 for x = 215 and near
// 206.7 for x = 265. The clamp keeps the root's argument from going negative, so beyond either end
// the result is by. L must not be zero. Rocks, spikes and flames use it to follow the back.
double BodyTop(double x, double bx, double by, double L, double H) {
    const double t = std::clamp((x - bx) / (L / 2), -1.0, 1.0);
    return by - H / 2 * std::sqrt(1 - t * t);
}

} // namespace

// Paints a four-legged beast facing left, from the far wing through tail, far legs, body, back
// ornaments, near legs and near wing to the necks and heads. The look's measurements fix the body
// first, and limbs, tail and heads hang from points on it. Optional parts are placed by depth, so
// a new one must go where its distance from the viewer puts it.
void DrawBeast(Ctx& c, const BeastLook& look) {
    cairo_t* cr = c.cr;
    const double L = look.length, H = look.height;
    // The body centre is set so that body and legs overlap. With H = 100 and legs of 80 the centre
    // is 110 above the ground and the underside about 62 above it, so the upper part of each leg
    // lies against the body instead of hanging below it.
    const double bx = 215, by = kGround - look.legLength - H * 0.3;
    const Material& skin = c.pal.skin;
    // Limbs on the far side take a darker skin nudged towards hue 260, which separates them from
    // the near pair in the same pose.
    const Material farSkin = Material::Of(skin.base.Darker(0.22).HueToward(260, 0.1), 0.2);
    const Vec shoulder{bx - L * 0.3, by + H * 0.1}, hip{bx + L * 0.3, by + H * 0.05};
    const bool fierce = !(look.muzzle == Muzzle::Turtle || look.muzzle == Muzzle::Mole);
    const double lt = look.legThick;

    // Draws one leg from a point on the body. dx shifts it sideways so that the far and near legs
    // do not coincide, and front chooses which way the joints bend.
    const auto leg = [&](Vec top, double dx, const Material& m, bool front) {
        const Vec t = top + Vec{dx, 0};
        if (look.lowSlung > 0) {
            // A low-slung beast gets a single, splayed knee hardly below the body: with a
            // thickness of 20 the front knee is 24 to the left and 8 down. The hind knee goes 20
            // to the right instead.
            const Vec knee = t + Vec{front ? -lt * 1.2 : lt * 1.0, lt * 0.4};
            // The ankle stops 0.45 of a leg thickness above the ground, which leaves room for the
            // foot below it. The jointed legs end at the same height.
            const Vec foot{knee.x + (front ? -lt * 0.4 : lt * 0.2), kGround - lt * 0.45};
            Leg(c, t, knee, foot, lt, m, look.foot, front ? -1 : 1);
            return;
        }
        // A shoulder or haunch of muscle, then the limb: elbow and wrist in front, knee and hock behind.
        const double ll = kGround - t.y;
        // The muscle mass is painted before the limb, so the limb grows out of it. The hind one is
        // bigger and leans the other way.
        Ellipse(cr, t.x + (front ? 0 : lt * 0.2), t.y + lt * 0.4, lt * (front ? 1.25 : 1.55),
                lt * (front ? 1.6 : 1.9), front ? 0.1 : -0.2);
        c.pen.Shade(m);
        std::vector<Vec> joints;
        if (front) {
            // Heights are fractions of the drop to the ground and sideways shifts are multiples of
            // the leg thickness, so a longer leg keeps the same slight bend instead of bowing
            // further.
            joints = {t + Vec{0, lt * 0.5},
                      t + Vec{lt * 0.25, ll * 0.42},
                      t + Vec{-lt * 0.05, ll * 0.78},
                      {t.x - lt * 0.2, kGround - lt * 0.45}};
        } else {
            // The hind leg zigzags: with a thickness of 20 its joints sit at +4, -11, +11 and +6
            // from the top point. The swing from forward to back is what reads as knee and hock.
            joints = {t + Vec{lt * 0.2, lt * 0.5},
                      t + Vec{-lt * 0.55, ll * 0.38},
                      t + Vec{lt * 0.55, ll * 0.72},
                      {t.x + lt * 0.3, kGround - lt * 0.45}};
        }
        Leg(c, joints, lt * 0.95, m, look.foot, front ? -1 : 1);
    };

    // Far wing, far legs and the tail behind the body.
    if (look.wings == WingKind::Feather) {
        // The far wing is rooted nearer the middle of the back than the near one and takes a
        // darkened accent. The argument 1 sends it to the other side from the near wing, which
        // passes -1.
        FeatherWing(c, {bx - L * 0.05, by - H * 0.35}, L * 0.75, 1.5, 1,
                    Material::Of(c.pal.accent.base.Darker(0.15), 0.3), 3);
    } else if (look.wings == WingKind::Bat) {
        BatWing(c, {bx - L * 0.05, by - H * 0.35}, L * 0.8, 1.4, 1,
                Material::Of(c.pal.accent.base.Darker(0.15), 0.2), farSkin);
    }
    {
        const Vec root{bx + L * 0.45, by - H * 0.05};
        std::vector<Vec> spine;
        // A tail length of 1 means 0.55 of the body: 110 pixels for a body of 200.
        const double tl = L * 0.55 * look.tailLength;
        if (look.tailUp) {
            // The raised tail climbs to 1.05 tl above its root. The hanging one in the other
            // branch first dips by a quarter of tl and lifts again just at its end.
            spine = {root, root + Vec{tl * 0.45, -tl * 0.2}, root + Vec{tl * 0.6, -tl * 0.75},
                     root + Vec{tl * 0.35, -tl * 1.05}};
        } else {
            spine = {root, root + Vec{tl * 0.5, tl * 0.25}, root + Vec{tl * 0.85, tl * 0.15},
                     root + Vec{tl * 1.05, -tl * 0.2}};
        }
        // A tail without a tip is left out when its length factor is 0.3 or less. A tipped one is
        // drawn at any length, with a tuft in the belly colour and other tips in the accent.
        if (look.tip != TailTip::None || look.tailLength > 0.3) {
            Tail(c, spine, look.tailWidth, skin, look.tip,
                 look.tip == TailTip::Tuft ? c.pal.belly : c.pal.accent);
        }
    }
    // Far legs are painted before the body, which covers their tops. They stand 22 pixels to the
    // right of the near legs drawn later: 16 against -6 at the shoulder and 18 against -4 at the
    // hip.
    leg(shoulder, 16, farSkin, true);
    leg(hip, 18, farSkin, false);
    if (look.goatHead) {
        // The chimera's goat rises from its back.
        const Vec g{bx + L * 0.12, by - H * 0.95};
        // The goat's neck starts 0.3 H above the body centre, while the back is at about 0.52 H.
        // The body is painted afterwards and so hides where the neck begins.
        Tube(cr, {{bx + L * 0.1, by - H * 0.3}, g + Vec{0, 20}}, {H * 0.16, H * 0.12});
        c.pen.Shade(c.pal.belly);
        // The goat's head is sized in fixed pixels and mirrored by side. Its place follows L and H
        // but its size does not, so a larger beast carries the same goat head.
        for (int side = -1; side <= 1; side += 2) {
            Horn(c, g + Vec{side * 12.0, -14}, g + Vec{side * 48.0, -36}, g + Vec{side * 30.0, 8}, 9,
                 c.pal.horn);
        }
        Ellipse(cr, g.x, g.y, 26, 30);
        c.pen.Shade(c.pal.belly);
        Ellipse(cr, g.x, g.y + 18, 15, 12);
        c.pen.Shade(c.pal.belly);
        c.pen.Eye(g + Vec{-10, -4}, 7, EyeStyle::Slit, Rgba::Hex(0xffd040), 0.1);
        c.pen.Eye(g + Vec{10, -4}, 7, EyeStyle::Slit, Rgba::Hex(0xffd040), -0.1, true);
        Polygon(cr, {g + Vec{-8, 28}, g + Vec{8, 28}, g + Vec{0, 50}});
        c.pen.Flat(c.pal.belly.light, c.pal.belly.line, 1.4);
    }
    // The body.
    SmoothClosed(cr,
                 {{bx - L * 0.5, by - H * 0.05},
                  {bx - L * 0.38, by - H * 0.45},
                  {bx, by - H * 0.52},
                  {bx + L * 0.4, by - H * 0.42},
                  {bx + L * 0.52, by},
                  {bx + L * 0.38, by + H * 0.42},
                  {bx, by + H * 0.48},
                  {bx - L * 0.38, by + H * 0.42}},
                 1.0);
    c.pen.Shade(skin, [&] {
        // Texture first, belly patch second: the patch is 0.85 opaque, so a trace of the texture
        // still shows through it.
        SkinTexture(c, look.skin, skin, bx - L * 0.55, by - H * 0.6, bx + L * 0.55, by + H * 0.6);
        SmoothClosed(cr,
                     {{bx - L * 0.45, by + H * 0.1},
                      {bx, by + H * 0.22},
                      {bx + L * 0.4, by + H * 0.15},
                      {bx + L * 0.3, by + H * 0.5},
                      {bx - L * 0.35, by + H * 0.5}},
                     1.0);
        c.pen.Fill(c.pal.belly.base.WithAlpha(0.85));
    });
    if (look.rockBack) {
        for (int i = 0; i < 5; ++i) {
            const double x = bx - L * 0.3 + i * L * 0.15;
            // The rock's foot is put 6 pixels below the computed back, because a rock that just
            // touched the curve would leave gaps on its sloping parts. Spikes and flames are sunk
            // by 4 and 8 pixels in the same way.
            const Vec p{x, BodyTop(x, bx, by, L, H) + 6};
            // The sine gives uneven sizes without using the random source: about 20, 26, 12, 25
            // and 22 for the five rocks, the same in each picture.
            const double s = 20 + 8 * std::sin(i * 2.3);
            Polygon(cr, {p + Vec{-s, 4}, p + Vec{-s * 0.7, -s * 0.8}, p + Vec{0, -s * 1.1},
                         p + Vec{s * 0.8, -s * 0.6}, p + Vec{s, 6}});
            c.pen.Shade(c.pal.accent, [&] {
                texture::Cracks(cr, c.rng, p.x - s, p.y - s, p.x + s, p.y, 1,
                                c.pal.accent.line.WithAlpha(0.5));
            });
        }
    }
    if (look.backSpikes) {
        std::vector<Vec> along;
        for (int i = 0; i < 6; ++i) {
            // Six spikes run from 0.3 L in front of the centre to 0.35 L behind it. That stays
            // inside the half length of 0.5 L, where BodyTop still follows a curve.
            const double x = bx - L * 0.3 + i * L * 0.13;
            along.push_back({x, BodyTop(x, bx, by, L, H) + 4});
        }
        Spikes(c, along, H * 0.28, c.pal.accent);
    }
    if (look.flameMane) {
        for (int i = 0; i < 4; ++i) {
            // The four flames cover nearly the same stretch, from 0.25 L in front of the centre to
            // 0.26 L behind it.
            const double x = bx - L * 0.25 + i * L * 0.17;
            Flame(c, {x, BodyTop(x, bx, by, L, H) + 8}, H * 0.55, H * 0.35, 0.35, 0.7);
        }
    }
    if (look.shell) {
        // A domed shell of hexagonal plates and a bright rim.
        SmoothClosed(cr,
                     {{bx - L * 0.55, by + H * 0.2},
                      {bx - L * 0.45, by - H * 0.55},
                      {bx - L * 0.1, by - H * 0.95},
                      {bx + L * 0.25, by - H * 0.9},
                      {bx + L * 0.55, by - H * 0.4},
                      {bx + L * 0.58, by + H * 0.2}},
                     1.0);
        c.pen.Shade(c.pal.accent.Glossy(0.55), [&] {
            for (int row = 0; row < 3; ++row) {
                // The rows hold four, four and three plates, the short one being the lowest.
                for (int i = 0; i < 4 - (row == 2 ? 1 : 0); ++i) {
                    // Odd rows shift by 0.11 L, half the spacing of 0.22 L, which gives the
                    // honeycomb offset.
                    const double x = bx - L * 0.33 + i * L * 0.22 + (row % 2) * L * 0.11;
                    const double y = by - H * 0.65 + row * H * 0.32;
                    std::vector<Vec> hex;
                    for (int k = 0; k < 6; ++k) {
                        // Starting at 30 degrees puts a corner of each plate at the top. A radius
                        // of 0.1 L makes a plate about 0.173 L wide, so a gap of roughly 0.047 L
                        // stays between neighbours.
                        hex.push_back(Vec{x, y} + Vec::Polar(k * kPi / 3 + kPi / 6, L * 0.1));
                    }
                    Polygon(cr, hex);
                    c.pen.Stroke(c.pal.accent.shade, 2.4);
                    // The outline is built again because stroking used up the first one.
                    Polygon(cr, hex);
                    c.pen.Fill(c.pal.accent.light.WithAlpha(0.2));
                }
            }
        });
        cairo_new_path(cr);
        // The rim spans 0.08 H to 0.28 H below the centre and is painted last, so it covers the
        // shell's lower edge at 0.2 H.
        RoundRect(cr, bx - L * 0.58, by + H * 0.08, L * 1.16, H * 0.2, H * 0.1);
        c.pen.Shade(c.pal.belly);
    }
    if (look.sickles) {
        // Gusts trail the weasel: pale crescents of wind.
        for (int i = 0; i < 3; ++i) {
            const Vec p{bx + L * (0.05 + i * 0.22), by - H * (0.85 + i * 0.2)};
            const double r = 20 + i * 5;
            cairo_new_path(cr);
            cairo_arc(cr, p.x, p.y, r, std::numbers::pi * 0.15, std::numbers::pi * 1.25);
            // The inner arc runs backwards, from the end of the outer one towards its start, so
            // the closed path encloses a crescent. It is smaller, 0.8 r, and its centre is shifted
            // by a quarter of r, which makes the crescent thin out towards its ends.
            cairo_arc_negative(cr, p.x + r * 0.25, p.y - r * 0.1, r * 0.8, std::numbers::pi * 1.2,
                               std::numbers::pi * 0.2);
            cairo_close_path(cr);
            c.pen.Flat(Rgba::Hex(0xeafff4, 0.85), Rgba::Hex(0x5ab890, 0.9), 1.6);
        }
    }
    // The near legs follow the body, shell and back ornaments, because they stand in front of
    // them.
    leg(shoulder, -6, skin, true);
    leg(hip, -4, skin, false);
    if (look.sickles) {
        // Sickle blades grown from the forelegs, curving forward like scythes.
        for (int i = 0; i < 2; ++i) {
            // The blade starts 45 percent of the way down from shoulder to ground. The first one
            // uses the near foreleg's own shift of -6, and the second stands 16 pixels to its
            // right.
            const Vec base = shoulder + Vec{-6.0 + i * 16, (kGround - shoulder.y) * 0.45};
            SmoothClosed(cr,
                         {base + Vec{6, 4}, base + Vec{-30, -20}, base + Vec{-62, -14}, base + Vec{-84, 8},
                          base + Vec{-56, -2}, base + Vec{-30, 2}, base + Vec{-4, 14}},
                         0.7);
            c.pen.Shade(i == 0 ? c.pal.metal.Glossy(0.9) : Material::Of(c.pal.metal.base.Darker(0.2), 0.6));
        }
    }
    if (look.wings == WingKind::Feather) {
        // The near wing is painted after the near legs and lies over the body. Its root is
        // slightly further forward than the far wing's, 0.12 L ahead of the centre against 0.05 L.
        FeatherWing(c, {bx - L * 0.12, by - H * 0.3}, L * 0.78, 1.3, -1, c.pal.accent, 3);
    } else if (look.wings == WingKind::Bat) {
        BatWing(c, {bx - L * 0.12, by - H * 0.3}, L * 0.8, 1.2, -1, c.pal.accent, skin);
    }
    // Neck and heads.
    const double hr = look.headSize;
    // A count of zero or less still gives one head.
    const int heads = std::max(1, look.heads);
    // Three heads fan out from the shoulders: the nearest low and forward, the middle one raised, the last
    // one behind and to the right.
    const Vec fan[3] = {{-hr * 0.75, hr * 0.55}, {hr * 0.4, -hr * 0.9}, {hr * 1.6, -hr * 0.3}};
    // Counting down paints head 0, the nearest, last and so on top.
    for (int k = heads - 1; k >= 0; --k) {
        // The offsets exist for exactly three heads, and this test also keeps the index inside the
        // array. With another count the offset is zero.
        const Vec offset = heads == 3 ? fan[k] : Vec{0, 0};
        // The head sits just ahead of the front of the body and rises with the neck factor: for H
        // = 100 and a neck of 0.5 it is 80 above the body centre, 35 fixed and 45 from the neck.
        const Vec head = Vec{bx - L * 0.5 - hr * 0.1, by - H * 0.35 - look.neck * H * 0.9} + offset;
        const Material& neckSkin = heads == 3 && k == 2 ? farSkin : skin;
        // The mane goes on before the neck and the face, so it frames them from behind. With
        // several heads just the nearest one gets it.
        if (look.mane && k == 0) {
            Mane(c, head + Vec{hr * 0.25, 0}, hr * 1.5, 13, c.pal.dark);
        }
        // The neck's foot moves by 0.4 of its head's sideways offset, so the necks meet near the
        // shoulders while the heads spread. With a head size of 40 the third head is 64 to the
        // right and its neck starts 25.6 to the right.
        const Vec neckBase = Vec{bx - L * 0.3, by - H * 0.1} + Vec{offset.x * 0.4, 0};
        Tube(cr, {neckBase, Lerp(neckBase, head, 0.55) + Vec{6, 0}, head + Vec{hr * 0.3, hr * 0.2}},
             {H * 0.32, H * 0.26, hr * 0.6});
        c.pen.Shade(neckSkin, [&] {
            SkinTexture(c, look.skin, skin, neckBase.x - 80, head.y - 40, neckBase.x + 80, neckBase.y + 40);
        });
        if (heads == 3) {
            // A spiked collar on every neck: the gatekeeper's hound.
            const Vec at = Lerp(neckBase, head, 0.62) + Vec{hr * 0.15, 0};
            Ellipse(cr, at.x, at.y, hr * 0.62, hr * 0.26, -0.5);
            c.pen.Shade(Material::Of(Rgba::Hex(0x8a2a2a), 0.4));
            for (int i = -1; i <= 1; ++i) {
                const Vec p = at + Vec{i * hr * 0.38, i * hr * 0.2};
                Polygon(cr, {p + Vec{-hr * 0.08, 0}, p + Vec{0, -hr * 0.24}, p + Vec{hr * 0.08, 0}});
                c.pen.Flat(Rgba::Hex(0xe8e4dc), c.pal.outline, 1.2);
            }
        }
        // The horns value is a style, not a count. Styles 1 and 3 are painted before the head,
        // which covers their roots; style 2 is painted after it, further down, and lies over the
        // brow. Style 1 sweeps back, style 2 reaches forward past the face, and style 3 is a crest
        // of five points with a gem.
        if (look.horns == 1) {
            for (int i = 1; i >= 0; --i) {
                const Vec b = head + Vec{hr * (0.1 + i * 0.5), -hr * 0.6};
                Horn(c, b, b + Vec{hr * 0.3, -hr * 0.6}, b + Vec{hr * 0.75, -hr * 0.75}, hr * 0.16,
                     c.pal.horn);
            }
        } else if (look.horns == 3) {
            // A crown-like crest: the basilisk's mark of rank.
            for (int i = 0; i < 5; ++i) {
                const Vec b = head + Vec{hr * (-0.4 + i * 0.3), -hr * 0.6 + std::abs(i - 2) * hr * 0.05};
                // The middle point is the tallest. The heights run 0.5, 0.7, 0.9, 0.7 and 0.5 of
                // the head size, and each point leans outwards by a tenth per step from the
                // middle.
                const Vec t = b + Vec{hr * 0.1 * (i - 2), -hr * (0.9 - std::abs(i - 2) * 0.2)};
                SmoothClosed(cr, {b + Vec{-hr * 0.12, 0}, t, b + Vec{hr * 0.12, 0}}, 0.3);
                c.pen.Shade(c.pal.accent.Glossy(0.6));
            }
            Gem(c, head + Vec{0, -hr * 0.75}, hr * 0.16, c.pal.glow);
        }
        // The head flame is for single-headed beasts, and it burns behind the head because the
        // head is painted next.
        if (look.flameMane && heads == 1) {
            Flame(c, head + Vec{hr * 0.3, -hr * 0.5}, hr * 1.3, hr * 0.9, 0.5, 0.7);
        }
        BeastHead(c, look.muzzle, head, hr, fierce);
        if (look.horns == 2) {
            for (int i = 1; i >= 0; --i) {
                const Vec b = head + Vec{hr * (-0.2 + i * 0.7), -hr * 0.55};
                Horn(c, b, b + Vec{-hr * 0.9, -hr * 0.5}, b + Vec{-hr * 1.2, -hr * 1.4 + i * hr * 0.3},
                     hr * 0.22, c.pal.horn);
            }
        }
    }
}

// Paints an upright figure seen from the front around x = 200. Head, shoulder and hip measures
// come first, then wings, cape, tail and back hair, the lower body, the torso with its outfit,
// arms with weapon or shield, and last the head with its ornaments. Outfit, lower body and pose
// are independent choices, so each later step checks the ones it has to agree with.
void DrawBiped(Ctx& c, const BipedLook& look) {
    cairo_t* cr = c.cr;
    const double Ht = look.height;
    const double lift = look.floating ? 30 : 0;
    // A floating figure is raised by 30 pixels. Later steps measure from this ground instead of
    // kGround, so the whole figure rises together.
    const double ground = kGround - lift;
    const double top = ground - Ht;
    // The head sets the scale of the body. A height of 300 with a head ratio of 0.2 gives a radius
    // of 30, and with bulk 1 a half shoulder width of 28.5, a half hip width of about 22 and arms
    // about 8.6 thick. Bulk widens the body and limbs but leaves the head as it is.
    const double headR = Ht * look.headRatio / 2;
    const Vec head{200, top + headR};
    const double neckY = head.y + headR * 0.85;
    const double sw = headR * 0.95 * look.bulk;
    const double shoulderY = neckY + headR * 0.12;
    // The leg ratio is the share of the height below the hip: 0.45 of 300 puts the hip 135 above
    // the ground. The torso takes what is left between there and the shoulders.
    const double hipY = ground - Ht * look.legRatio;
    const double hw = sw * 0.78;
    const double armT = sw * 0.3;
    const double legT = sw * 0.34;
    const Material& skin = c.pal.skin;
    const Material& cloth = c.pal.accent;
    const bool horse = look.lower == Lower::Horse;

    // Wings and cape sit behind everything.
    for (int side = -1; side <= 1; side += 2) {
        const Vec root{200 + side * sw * 0.5, shoulderY + headR * 0.2};
        switch (look.wings) {
        case WingKind::Feather:
            // A figure without arms gets longer wings, 0.52 of its height against 0.46. The accent
            // colour is used when it is bright, with a luma above 0.7; otherwise the feathers turn
            // off-white.
            FeatherWing(
                c, root, Ht * (look.noArms ? 0.52 : 0.46), 1.75, side,
                c.pal.accent.base.Luma() > 0.7 ? c.pal.accent : Material::Of(Rgba::Hex(0xf6f2ea), 0.3), 3);
            break;
        case WingKind::Bat:
            BatWing(c, root, Ht * 0.56, 1.6, side, Material::Of(c.pal.dark.base.Mix(cloth.base, 0.4), 0.2),
                    skin);
            break;
        case WingKind::Butterfly:
            ButterflyWing(c, root + Vec{0, headR * 0.3}, Ht * 0.38, side, cloth, c.pal.glow);
            break;
        case WingKind::Wisp:
            WispWing(c, root + Vec{0, headR * 0.2}, Ht * 0.45, side, c.pal.glow);
            break;
        case WingKind::None:
            break;
        }
    }
    if (look.cape) {
        // The cape stops 10 pixels above the ground and is wider than the shoulders, so that it
        // shows on both sides of the body painted over it.
        Cape(c, {200 - sw * 0.9, shoulderY}, {200 + sw * 0.9, shoulderY}, ground - shoulderY - 10, sw * 0.6,
             c.pal.dark, cloth);
    }
    if (look.tail != TailTip::None) {
        Tail(c,
             {{200 + hw * 0.3, hipY},
              {200 + hw * 1.6, hipY + 20},
              {200 + hw * 2.4, hipY - 10},
              {200 + hw * 2.6, hipY - 60}},
             legT * 0.6, skin, look.tail, c.pal.accent);
    }
    // Hair falls 85 percent of the way from head to hip on a figure with legs, and the full way on
    // the others. It is painted now because body and head must cover it.
    BackHair(c, look.head, head, headR, (hipY - head.y) * (look.lower == Lower::Legs ? 0.85 : 1.0));

    // Lower body.
    switch (look.lower) {
    case Lower::Legs:
        // A robe reaches the ground, so the legs it would hide are not drawn.
        if (look.outfit != Outfit::Robe) {
            for (int side = -1; side <= 1; side += 2) {
                const Vec hipP{200 + side * hw * 0.5, hipY};
                const Vec foot{200 + side * hw * 0.8, ground - legT * 0.5};
                const Vec knee = Lerp(hipP, foot, 0.5) + Vec{side * legT * 0.25, 0};
                const Material& lm = look.outfit == Outfit::Armor  ? c.pal.metal
                                     : look.outfit == Outfit::Ribs ? skin
                                                                   : skin;
                if (look.outfit == Outfit::Ribs) {
                    // A skeleton's leg is less than half as thick, with a wider knob painted over
                    // the knee to look like a joint.
                    Leg(c, hipP, knee, foot, legT * 0.45, lm, FootKind::Bare, side);
                    Ellipse(cr, knee.x, knee.y, legT * 0.6, legT * 0.5);
                    c.pen.Shade(lm);
                } else {
                    Leg(c, hipP, knee, foot, legT, lm, look.foot, side);
                }
            }
        }
        break;
    case Lower::FishTail: {
        // The tail starts 10 pixels above the hip, so the torso painted later hides the join. It
        // then runs to the right along the ground and lifts at the end to show the fin.
        std::vector<Vec> spine = {
            {200, hipY - 10}, {212, hipY + 50}, {250, ground - 30}, {300, ground - 34}, {330, ground - 70}};
        Tail(c, spine, hw * 1.0, cloth, TailTip::Fin, Material::Of(cloth.light, 0.5));
        break;
    }
    case Lower::Wisp: {
        std::vector<Vec> spine = {
            {200, hipY - 10}, {196, hipY + 60}, {220, ground - 40}, {260, ground - 30}, {280, ground - 70}};
        const auto pts = Spline(spine, 6);
        // The tube needs one radius for each point of the smoothed spine, hence the count taken
        // from pts.
        Tube(cr, pts, Taper(int(pts.size()), hw * 1.0, 2.0, 0.8));
        // The material is copied, so the changed opacity stays local and the palette keeps its own
        // colour.
        Material wm = cloth;
        wm.base = wm.base.WithAlpha(0.85);
        c.pen.Shade(wm, [&] {
            for (int i = 0; i < 4; ++i) {
                // Without a fresh path, cairo would join the end of one arc to the start of the
                // next with a line.
                cairo_new_path(cr);
                cairo_arc(cr, 200 + i * 18.0, hipY + 40 + i * 30.0, 26 - i * 4.0, 0.2, kPi * 1.2);
                c.pen.Stroke(Rgba{1, 1, 1, 0.5}, 2.5);
            }
        });
        break;
    }
    case Lower::Horse: {
        const double L = Ht * 0.9, Hh = Ht * 0.36;
        // The horse body is centred to the right, at 230, to make room for the rider-like torso in
        // front. For a height of 300 the barrel is 270 long and its forelegs stand at about x =
        // 149, just under the torso at 150.
        const double bx = 230, by = ground - Ht * 0.27 - Hh * 0.3;
        const Material& coat = c.pal.accent;
        const Material farCoat = Material::Of(coat.base.Darker(0.22), 0.2);
        // A flowing tail, then legs with hocks and knees, a barrel with chest and rump.
        Tail(c,
             {{bx + L * 0.45, by - Hh * 0.25},
              {bx + L * 0.62, by - Hh * 0.1},
              {bx + L * 0.66, by + Hh * 0.5},
              {bx + L * 0.6, by + Hh * 1.0}},
             13, c.pal.dark, TailTip::Tuft, c.pal.dark);
        // Joint heights scale with the distance to the ground, but widths are in fixed pixels. The
        // name top here is the leg's own start and hides the figure's top from outside.
        const auto horseLeg = [&](double x, const Material& m, bool front) {
            const double top = by + Hh * 0.05, ll = ground - top;
            Ellipse(cr, x + (front ? 0 : 6), top + 10, front ? 24 : 30, front ? 34 : 40, front ? 0.1 : -0.25);
            c.pen.Shade(m);
            std::vector<Vec> joints = front ? std::vector<Vec>{{x, top + 12},
                                                               {x + 5, top + ll * 0.45},
                                                               {x - 2, top + ll * 0.8},
                                                               {x - 4, ground - 8}}
                                            : std::vector<Vec>{{x + 6, top + 12},
                                                               {x - 8, top + ll * 0.4},
                                                               {x + 10, top + ll * 0.72},
                                                               {x + 6, ground - 8}};
            Leg(c, joints, 14, m, FootKind::Hoof, 1);
        };
        // The far pair stands 16 pixels to the right in darker coat and is painted before the
        // barrel. The near pair follows after it.
        horseLeg(bx - L * 0.3 + 16, farCoat, true);
        horseLeg(bx + L * 0.3 + 16, farCoat, false);
        SmoothClosed(cr,
                     {{bx - L * 0.52, by - Hh * 0.05},
                      {bx - L * 0.42, by - Hh * 0.48},
                      {bx - L * 0.1, by - Hh * 0.38},
                      {bx + L * 0.3, by - Hh * 0.5},
                      {bx + L * 0.52, by - Hh * 0.15},
                      {bx + L * 0.46, by + Hh * 0.4},
                      {bx, by + Hh * 0.5},
                      {bx - L * 0.42, by + Hh * 0.42}},
                     1.0);
        c.pen.Shade(coat, [&] {
            SmoothClosed(cr,
                         {{bx - L * 0.4, by + Hh * 0.2},
                          {bx + L * 0.3, by + Hh * 0.25},
                          {bx + L * 0.2, by + Hh * 0.55},
                          {bx - L * 0.3, by + Hh * 0.55}},
                         1.0);
            c.pen.Fill(coat.light.WithAlpha(0.45));
        });
        horseLeg(bx - L * 0.3, coat, true);
        horseLeg(bx + L * 0.3, coat, false);
        break;
    }
    }

    // Torso and outfit.
    const double torsoX = horse ? 150 : 200;
    // For the horse form the torso loses a tenth of its length. From here on, what is worn on the
    // torso is placed by torsoX and tHip, not by 200 and hipY, so it follows this shift.
    const double tHip = horse ? shoulderY + (hipY - shoulderY) * 0.9 : hipY;
    // Lays down the torso's outline but does not paint it; the caller has to shade it next. The
    // factor k changes the widths and leaves the heights alone.
    const auto torso = [&](double k) {
        SmoothClosed(cr,
                     {{torsoX - sw * k, shoulderY},
                      {torsoX, shoulderY - headR * 0.1},
                      {torsoX + sw * k, shoulderY},
                      {torsoX + sw * 1.0 * k, shoulderY + (tHip - shoulderY) * 0.35},
                      {torsoX + sw * 0.75 * k, tHip - (tHip - shoulderY) * 0.15},
                      {torsoX + hw * k, tHip},
                      {torsoX, tHip + headR * 0.15},
                      {torsoX - hw * k, tHip},
                      {torsoX - sw * 0.75 * k, tHip - (tHip - shoulderY) * 0.15},
                      {torsoX - sw * 1.0 * k, shoulderY + (tHip - shoulderY) * 0.35}},
                     1.0);
    };
    const auto skirt = [&](double len, double flare, const Material& m) {
        std::vector<Vec> pts = {{torsoX - hw * 1.0, tHip - headR * 0.1},
                                {torsoX + hw * 1.0, tHip - headR * 0.1}};
        const int n = 7;
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            // The hem runs from right to left because the two waist points go from left to right;
            // the other direction would cross the outline. With a half hip width of 20 and a flare
            // of 0.5 it goes from +30 to -30. Points with odd numbers reach just 0.86 of the
            // length, which makes the edge wavy.
            pts.push_back({torsoX + hw * (1.0 + flare) - t * hw * 2 * (1.0 + flare),
                           tHip + len * (i % 2 == 0 ? 1.0 : 0.86)});
        }
        SmoothClosed(cr, pts, 0.6);
        c.pen.Shade(m, [&] {
            for (int i = 1; i < 4; ++i) {
                const double x = torsoX - hw + i * hw * 0.5;
                // Three folds start half a hip width apart and spread outwards as they fall, while
                // the middle one stays vertical.
                cairo_move_to(cr, x, tHip + len * 0.2);
                cairo_line_to(cr, x + (x - torsoX) * 0.3, tHip + len * 0.9);
            }
            c.pen.Stroke(m.shade.WithAlpha(0.5), 2.0);
        });
    };
    if (look.outfit == Outfit::Robe) {
        SmoothClosed(cr,
                     {{torsoX - sw, shoulderY},
                      {torsoX + sw, shoulderY},
                      {torsoX + sw * 1.25, ground - 30},
                      {torsoX + sw * 1.4, ground},
                      {torsoX, ground + 4},
                      {torsoX - sw * 1.4, ground},
                      {torsoX - sw * 1.25, ground - 30}},
                     0.7);
        c.pen.Shade(cloth, [&] {
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, torsoX + i * sw * 0.25, shoulderY + 40);
                cairo_line_to(cr, torsoX + i * sw * 0.55, ground);
            }
            c.pen.Stroke(cloth.shade.WithAlpha(0.6), 3);
            cairo_new_path(cr);
            // The band is four shoulder units wide, more than the robe's 2.8 at the hem, so it
            // reaches both edges.
            cairo_rectangle(cr, torsoX - sw * 2, ground - 26, sw * 4, 10);
            c.pen.Fill(c.pal.metal.base.WithAlpha(0.8));
        });
    } else if (look.outfit == Outfit::Ribs) {
        // Spine, ribs and pelvis.
        Tube(cr, {{torsoX, shoulderY}, {torsoX, tHip}}, {sw * 0.12, sw * 0.1});
        c.pen.Shade(skin);
        for (int i = 0; i < 4; ++i) {
            // Four ribs share the torso less 30 pixels: on a torso of 110 they start 10, 30, 50
            // and 70 below the shoulders. Each is a little narrower than the one above.
            const double y = shoulderY + 10 + i * (tHip - shoulderY - 30) / 4;
            const double w = sw * (0.95 - i * 0.1);
            for (int side = -1; side <= 1; side += 2) {
                // The nine radii match the curve: two stretches of four steps and the end point.
                Tube(
                    cr,
                    Spline({{torsoX, y}, {torsoX + side * w * 0.8, y + 4}, {torsoX + side * w * 0.7, y + 16}},
                           4),
                    Taper(9, 5, 3.5));
                c.pen.Shade(skin);
            }
        }
        Ellipse(cr, torsoX, tHip, hw * 0.85, headR * 0.3);
        c.pen.Shade(skin);
    } else {
        torso(1.0);
        // Armour gives a metal torso; tunic, dress and rags give cloth. With no outfit or a
        // loincloth the body stays in skin colour.
        const Material& tm =
            look.outfit == Outfit::Armor ? c.pal.metal
            : look.outfit == Outfit::Tunic || look.outfit == Outfit::Dress || look.outfit == Outfit::Rags
                ? cloth
                : skin;
        c.pen.Shade(tm.Glossy(look.outfit == Outfit::Armor ? 0.6 : 0.3), [&] {
            // The look's own skin texture appears just when nothing is worn. Any outfit, a
            // loincloth included, switches to the plain texture.
            SkinTexture(c, look.outfit == Outfit::None ? look.skin : Skin::Plain, tm, torsoX - sw, shoulderY,
                        torsoX + sw, tHip);
            if (look.outfit == Outfit::None && look.skin == Skin::Plain && look.bulk > 1.2) {
                // Pectorals and belly for the big brutes.
                for (int side = -1; side <= 1; side += 2) {
                    cairo_new_path(cr);
                    cairo_arc(cr, torsoX + side * sw * 0.42, shoulderY + (tHip - shoulderY) * 0.25, sw * 0.38,
                              kPi * 0.15, kPi * 0.85);
                    c.pen.Stroke(skin.shade.WithAlpha(0.6), 2.5);
                }
                cairo_move_to(cr, torsoX, shoulderY + (tHip - shoulderY) * 0.5);
                cairo_line_to(cr, torsoX, tHip - 10);
                c.pen.Stroke(skin.shade.WithAlpha(0.5), 2.0);
            }
            if (look.outfit == Outfit::Armor) {
                cairo_move_to(cr, torsoX, shoulderY);
                cairo_line_to(cr, torsoX, tHip);
                c.pen.Stroke(c.pal.metal.light.WithAlpha(0.7), 3);
                Gem(c, {torsoX, shoulderY + (tHip - shoulderY) * 0.3}, sw * 0.14, c.pal.glow);
            }
            if (look.outfit == Outfit::Rags) {
                for (int i = 0; i < 3; ++i) {
                    // Three triangles in skin colour cut 24 pixels up from the lower edge, which
                    // reads as torn cloth.
                    Polygon(cr, {{torsoX - sw + i * sw * 0.7, tHip},
                                 {torsoX - sw * 0.7 + i * sw * 0.7, tHip - 24},
                                 {torsoX - sw * 0.4 + i * sw * 0.7, tHip}});
                    c.pen.Fill(skin.base);
                }
            }
        });
        if (look.outfit == Outfit::Dress) {
            // With legs the dress covers 55 percent of the way from hip to ground. Over a fish
            // tail, a wisp or a horse it shrinks to a short frill of 0.6 head radii, so the lower
            // body stays visible.
            skirt(look.lower == Lower::Legs ? (ground - tHip) * 0.55 : headR * 0.6, 0.5, cloth);
        } else if (look.outfit == Outfit::Tunic || look.outfit == Outfit::Armor) {
            skirt((ground - tHip) * 0.3, 0.15, look.outfit == Outfit::Armor ? c.pal.dark : cloth);
        } else if (look.outfit == Outfit::Loincloth) {
            SmoothClosed(cr,
                         {{torsoX - hw * 0.4, tHip - 4},
                          {torsoX + hw * 0.4, tHip - 4},
                          {torsoX + hw * 0.35, tHip + (ground - tHip) * 0.35},
                          {torsoX, tHip + (ground - tHip) * 0.4},
                          {torsoX - hw * 0.35, tHip + (ground - tHip) * 0.35}},
                         0.5);
            c.pen.Shade(cloth);
        } else if (look.outfit == Outfit::Rags) {
            skirt((ground - tHip) * 0.28, 0.1, c.pal.dark);
        }
        if (look.outfit != Outfit::None && look.outfit != Outfit::Dress) {
            cairo_new_path(cr);
            // The belt is painted after the skirt because it covers the seam: the skirt begins 0.1
            // head radii above the hip, and the belt spans 0.22 above to 0.02 below.
            RoundRect(cr, torsoX - hw * 1.02, tHip - headR * 0.22, hw * 2.04, headR * 0.24, headR * 0.08);
            c.pen.Shade(c.pal.dark);
            cairo_new_path(cr);
            RoundRect(cr, torsoX - headR * 0.14, tHip - headR * 0.26, headR * 0.28, headR * 0.32,
                      headR * 0.05);
            c.pen.Shade(Material::Of(Rgba::Hex(0xe2b04a), 0.6));
        }
    }

    // Arms: the weapon hand is on the viewer's right.
    for (int side = -1; side <= 1 && !look.noArms; side += 2) {
        const Vec sh{torsoX + side * sw * 0.92, shoulderY + armT * 0.7};
        // Arm length follows the torso, not the legs. With 100 between shoulder and hip and a head
        // radius of 30 it is 114, so a hanging hand ends about 105 below the arm's root.
        const double armLen = (hipY - shoulderY) * 1.05 + headR * 0.3;
        Vec elbow = sh + Vec{side * armT * 1.3, armLen * 0.5};
        Vec hand = sh + Vec{side * armT * 1.8, armLen * 0.92};
        if (side > 0 && look.weapon != WeaponKind::None) {
            elbow = sh + Vec{side * armT * 1.8, armLen * 0.42};
            hand = sh + Vec{side * armT * 2.0, armLen * 0.7};
            // The weapon is painted before its arm so that the hand closes over the grip.
            Weapon(c, look.weapon, hand, look.weaponAngle, Ht * 0.62 * look.weaponLength);
        }
        if (side < 0 && look.spellHand) {
            // The spell hand takes precedence over the arm pose. It is raised above its own elbow,
            // 0.25 of the arm's length below the shoulder against 0.35, to hold up the glowing gem
            // drawn further down.
            elbow = sh + Vec{side * armT * 2.0, armLen * 0.35};
            hand = sh + Vec{side * armT * 2.6, armLen * 0.25};
        } else if (look.armPose == 1) {
            elbow = sh + Vec{side * armT * 1.1, armLen * 0.3};
            hand = {torsoX + side * sw * 0.62, shoulderY + armLen * 0.36};
        } else if (look.armPose == 2 && !(side > 0 && look.weapon != WeaponKind::None)) {
            // This spread pose passes over an arm that holds a weapon, because the weapon is
            // already painted at the hand's earlier place.
            elbow = sh + Vec{side * armT * 2.2, armLen * 0.32};
            hand = sh + Vec{side * armT * 3.4, armLen * 0.42};
        }
        const Material& am = look.outfit == Outfit::Armor                    ? c.pal.metal
                             : (look.outfit == Outfit::Robe || look.sleeves) ? cloth
                                                                             : skin;
        // Armour overrides the hand the look asks for with a glove.
        const HandKind hk = look.outfit == Outfit::Armor ? HandKind::Glove : look.hand;
        if (look.outfit == Outfit::Ribs) {
            Arm(c, sh, elbow, hand, armT * 0.45, skin, HandKind::Bone, side);
        } else {
            Arm(c, sh, elbow, hand, armT, am, hk, side);
        }
        if (look.pauldrons || look.outfit == Outfit::Armor) {
            // The shoulder plate goes over the finished arm and hides where it joins the torso.
            Ellipse(cr, sh.x, sh.y - armT * 0.2, armT * 1.5, armT * 1.1);
            c.pen.Shade(c.pal.metal.Glossy(0.6));
        }
        if (side < 0 && look.shield) {
            // The shield comes after the left arm and covers the hand that carries it.
            Shield(c, hand + Vec{-armT * 0.3, -armT * 0.8}, sw * 1.05, cloth, c.pal.metal, true);
        }
        if (side < 0 && look.spellHand) {
            // The halo of light is painted first and the gem on top of it, both 1.6 arm widths
            // above the hand.
            c.pen.Glow(hand + Vec{0, -armT * 1.6}, armT * 4, c.pal.glow.WithAlpha(0.8));
            Gem(c, hand + Vec{0, -armT * 1.6}, armT * 0.7, c.pal.glow);
        }
    }

    // Head and the things worn on it.
    const Vec hc = horse ? Vec{torsoX, head.y} : head;
    // The neck ends half a radius below the centre of the head, inside the face, so the head
    // painted next hides its upper end.
    Tube(cr, {{hc.x, shoulderY + 6}, {hc.x, hc.y + headR * 0.5}}, {headR * 0.3, headR * 0.28});
    c.pen.Shade(look.head.kind == HeadKind::Skull ? skin : c.pal.belly);
    Head(c, look.head, hc, headR);
    if (look.beard) {
        // The outline starts at the left cheek, follows seven points along the lower edge to the
        // right cheek, and returns below the mouth through two raised points that keep the face
        // free.
        std::vector<Vec> beard = {{hc.x - headR * 0.85, hc.y + headR * 0.2}};
        for (int i = 0; i <= 6; ++i) {
            const double t = i / 6.0;
            // The sine lets the edge sag in the middle, and odd points are pulled up by 0.12 to
            // form locks. In head radii, the ends lie 1.05 below the centre, the third point about
            // 1.44 and the middle one 1.38.
            beard.push_back({hc.x - headR * 0.85 + t * headR * 1.7,
                             hc.y + headR * (1.05 + 0.45 * std::sin(t * kPi)) + (i % 2 ? -headR * 0.12 : 0)});
        }
        beard.push_back({hc.x + headR * 0.85, hc.y + headR * 0.2});
        beard.push_back({hc.x + headR * 0.3, hc.y + headR * 0.62});
        beard.push_back({hc.x - headR * 0.3, hc.y + headR * 0.62});
        SmoothClosed(cr, beard, 0.8);
        c.pen.Shade(Material::Of(look.head.hair, 0.3), [&] {
            texture::Fur(cr, c.rng, hc.x - headR, hc.y + headR * 0.4, hc.x + headR, hc.y + headR * 1.6, 14,
                         headR * 0.3, Rgba{0, 0, 0, 0.25});
        });
    }
    if (look.helmWings) {
        // A winged helm over the brow.
        SmoothClosed(cr,
                     {{hc.x - headR * 1.02, hc.y - headR * 0.15},
                      {hc.x - headR * 0.9, hc.y - headR * 0.8},
                      {hc.x, hc.y - headR * 1.15},
                      {hc.x + headR * 0.9, hc.y - headR * 0.8},
                      {hc.x + headR * 1.02, hc.y - headR * 0.15},
                      {hc.x, hc.y - headR * 0.45}},
                     0.8);
        c.pen.Shade(c.pal.metal.Glossy(0.7));
        Gem(c, {hc.x, hc.y - headR * 0.55}, headR * 0.15, c.pal.glow);
        for (int side = -1; side <= 1; side += 2) {
            const Vec root{hc.x + side * headR * 0.95, hc.y - headR * 0.55};
            for (int f = 0; f < 3; ++f) {
                // Each feather points more steeply upwards than the one before. Normalising
                // removes the difference in length, so the factors below alone set it: 1.1, 0.95
                // and 0.8 head radii.
                const Vec d = Vec{side * 1.0, -0.9 - f * 0.35}.Normalized();
                SmoothClosed(cr,
                             {root, root + d * (headR * (0.8 - f * 0.12)) + d.Perp() * (headR * 0.14),
                              root + d * (headR * (1.1 - f * 0.15)),
                              root + d * (headR * 0.4) - d.Perp() * (headR * 0.1)},
                             0.6);
                c.pen.Shade(Material::Of(Rgba::Hex(0xf8f6f0), 0.4));
            }
        }
    }
    if (look.halo) {
        // The halo is drawn last, so hair or a helm cannot cover it.
        Halo(c, {hc.x, hc.y - headR * 1.35}, headR * 0.8, headR * 0.22);
    }
}

// Paints a dragon from the front, nearly symmetrical about x = 200. Unlike the other creatures it
// stands at fixed pixel positions, and variant is the one field of the look that it reads. Variant
// 0 has a flame on its tail and glowing nostrils, 1 a leaf on its tail and streams of wind, and 2
// a second pair of wings, runes, a third pair of horns and a gem on the brow.
void DrawDragon(Ctx& c, const DragonLook& look) {
    cairo_t* cr = c.cr;
    const bool end = look.variant == 2;
    const Material& skin = c.pal.skin;
    const Material& belly = c.pal.belly;
    const Material& wing = c.pal.accent;
    const double cx = 200;
    // Wings: the end dragon has two pairs.
    if (end) {
        for (int side = -1; side <= 1; side += 2) {
            // The extra pair is darker and painted first, so it stays behind the main wings.
            BatWing(c, {cx + side * 30.0, 190}, 190, 0.55, side, Material::Of(wing.base.Darker(0.25), 0.2),
                    Material::Of(skin.base.Darker(0.2)));
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        BatWing(c, {cx + side * 34.0, 175}, end ? 215 : 200, 1.15, side, wing, skin);
    }
    // The tail curls around the feet.
    const TailTip tip = look.variant == 0   ? TailTip::Flame
                        : look.variant == 1 ? TailTip::Leaf
                                            : TailTip::Spade;
    // The tail begins inside the area the body will cover, so its root at x = 240 does not show.
    Tail(c,
         {{cx + 40, 300}, {cx + 120, 330}, {cx + 150, 360}, {cx + 60, 372}, {cx - 60, 366}, {cx - 130, 340}},
         30, skin, tip, end ? c.pal.horn : Material::Of(c.pal.glow, 0.5));
    // Haunches and clawed feet.
    for (int side = -1; side <= 1; side += 2) {
        // The haunch is 62 pixels off the centre and 46 wide to each side. Its inner part lies
        // under the body painted next, and the tilt is multiplied by side to mirror it.
        Ellipse(cr, cx + side * 62.0, 300, 46, 58, side * 0.2);
        c.pen.Shade(skin, [&] { SkinTexture(c, Skin::Scales, skin, cx - 140, 240, cx + 140, 360); });
        Leg(c, {cx + side * 70.0, 318}, {cx + side * 74.0, 340}, {cx + side * 72.0, 352}, 22, skin,
            FootKind::Claw, side);
    }
    // Body and belly plates.
    SmoothClosed(cr,
                 {{cx - 62, 160},
                  {cx + 62, 160},
                  {cx + 92, 240},
                  {cx + 80, 320},
                  {cx, 345},
                  {cx - 80, 320},
                  {cx - 92, 240}},
                 1.0);
    c.pen.Shade(skin, [&] { SkinTexture(c, Skin::Scales, skin, cx - 100, 150, cx + 100, 350); });
    SmoothClosed(cr,
                 {{cx - 38, 170},
                  {cx + 38, 170},
                  {cx + 54, 260},
                  {cx + 40, 330},
                  {cx, 340},
                  {cx - 40, 330},
                  {cx - 54, 260}},
                 1.0);
    c.pen.Shade(belly, [&] {
        for (int i = 0; i < 8; ++i) {
            // Eight plate lines stand 20 pixels apart, from y = 182 to 322. They are drawn 60
            // pixels to either side, more than the widest half of the belly, 54, so that they
            // reach its edges.
            const double y = 182 + i * 20.0;
            cairo_move_to(cr, cx - 60, y);
            cairo_curve_to(cr, cx - 20, y + 8, cx + 20, y + 8, cx + 60, y);
        }
        c.pen.Stroke(belly.shade.WithAlpha(0.7), 2.2);
    });
    if (end) {
        // Molten runes across the breast.
        for (int i = 0; i < 3; ++i) {
            const double y = 200 + i * 38.0;
            cairo_move_to(cr, cx - 70, y);
            cairo_line_to(cr, cx - 50, y + 10);
            cairo_line_to(cr, cx - 58, y + 22);
            cairo_move_to(cr, cx + 70, y);
            cairo_line_to(cr, cx + 50, y + 10);
            cairo_line_to(cr, cx + 58, y + 22);
        }
        c.pen.Stroke(c.pal.glow.WithAlpha(0.5), 7);
        // The same lines are laid down a second time because the first stroke used them up. A
        // wide, half-transparent stroke under a thin bright one gives the glow, so the coordinates
        // of both loops must stay equal.
        for (int i = 0; i < 3; ++i) {
            const double y = 200 + i * 38.0;
            cairo_move_to(cr, cx - 70, y);
            cairo_line_to(cr, cx - 50, y + 10);
            cairo_line_to(cr, cx - 58, y + 22);
            cairo_move_to(cr, cx + 70, y);
            cairo_line_to(cr, cx + 50, y + 10);
            cairo_line_to(cr, cx + 58, y + 22);
        }
        c.pen.Stroke(c.pal.glow.Lighter(0.6), 2.5);
    }
    // Forelimbs raised, claws spread.
    for (int side = -1; side <= 1; side += 2) {
        // The arms are painted after the body, so the claws, which turn inwards again, show in
        // front of it.
        Arm(c, {cx + side * 66.0, 185}, {cx + side * 100.0, 225}, {cx + side * 84.0, 262}, 16, skin,
            HandKind::Claw, side);
    }
    // Neck and head.
    Tube(cr, {{cx, 190}, {cx, 140}, {cx, 110}}, {48, 40, 34});
    c.pen.Shade(skin, [&] { SkinTexture(c, Skin::Scales, skin, cx - 50, 80, cx + 50, 200); });
    const Vec h{cx, 92};
    const double r = end ? 54 : 50;
    // Horns sweep back from the brow; the end dragon wears a crown of them.
    const int hornPairs = end ? 3 : 2;
    for (int i = hornPairs - 1; i >= 0; --i) {
        for (int side = -1; side <= 1; side += 2) {
            // Each further pair sits wider and lower and is shorter and thinner: the thickness
            // goes from 0.20 r to 0.16 r and 0.12 r. The loop counts down so the highest pair is
            // painted over the others.
            const Vec b = h + Vec{side * r * (0.55 + i * 0.25), -r * (0.55 - i * 0.35)};
            Horn(c, b, b + Vec{side * r * (0.8 + i * 0.2), -r * (0.5 - i * 0.1)},
                 b + Vec{side * r * (1.1 + i * 0.3), -r * (1.35 - i * 0.35)}, r * (0.2 - i * 0.04),
                 c.pal.horn);
        }
    }
    // Cheek frills.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            // The frills are rooted at 0.85 r from the centre, inside the skull's widest point of
            // 0.95 r, and the skull painted next covers their bases.
            const Vec b = h + Vec{side * r * 0.85, r * (-0.05 + i * 0.25)};
            SmoothClosed(
                cr,
                {b + Vec{0, -r * 0.1}, b + Vec{side * r * (0.55 - i * 0.1), r * 0.05}, b + Vec{0, r * 0.12}},
                0.3);
            c.pen.Shade(wing);
        }
    }
    SmoothClosed(cr,
                 {{h.x, h.y - r * 0.85},
                  {h.x + r * 0.8, h.y - r * 0.6},
                  {h.x + r * 0.95, h.y + r * 0.05},
                  {h.x + r * 0.62, h.y + r * 0.6},
                  {h.x + r * 0.42, h.y + r * 1.05},
                  {h.x, h.y + r * 1.15},
                  {h.x - r * 0.42, h.y + r * 1.05},
                  {h.x - r * 0.62, h.y + r * 0.6},
                  {h.x - r * 0.95, h.y + r * 0.05},
                  {h.x - r * 0.8, h.y - r * 0.6}},
                 0.9);
    c.pen.Shade(skin, [&] {
        // The scales end 0.4 r below the centre, just above the lighter snout patch, so the snout
        // stays smooth.
        SkinTexture(c, Skin::Scales, skin, h.x - r, h.y - r, h.x + r, h.y + r * 0.4);
        SmoothClosed(cr,
                     {{h.x - r * 0.4, h.y + r * 0.45},
                      {h.x + r * 0.4, h.y + r * 0.45},
                      {h.x + r * 0.3, h.y + r * 1.1},
                      {h.x - r * 0.3, h.y + r * 1.1}},
                     0.9);
        c.pen.Fill(skin.light.WithAlpha(0.35));
    });
    // Jaw line with fangs, nostrils, and burning eyes under heavy brows.
    cairo_move_to(cr, h.x - r * 0.55, h.y + r * 0.62);
    cairo_curve_to(cr, h.x - r * 0.3, h.y + r * 0.9, h.x + r * 0.3, h.y + r * 0.9, h.x + r * 0.55,
                   h.y + r * 0.62);
    c.pen.Stroke(skin.line, 3);
    c.pen.Fangs({h.x - r * 0.45, h.y + r * 0.72}, {h.x + r * 0.45, h.y + r * 0.72}, 4, r * 0.18, skin.line);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, h.x + side * r * 0.2, h.y + r * 0.5, r * 0.08, r * 0.05, side * 0.4);
        c.pen.Fill(kInk);
        if (look.variant == 0) {
            // The fiery variant gets an ember glow over each nostril.
            c.pen.Glow(h + Vec{side * r * 0.22, r * 0.35}, r * 0.35, Rgba::Hex(0xff7a2a, 0.5));
        }
    }
    c.pen.Eye({h.x - r * 0.42, h.y - r * 0.05}, r * 0.2, EyeStyle::Slit, c.pal.eye, 0.3);
    c.pen.Eye({h.x + r * 0.42, h.y - r * 0.05}, r * 0.2, EyeStyle::Slit, c.pal.eye, -0.3, true);
    for (int side = -1; side <= 1; side += 2) {
        // The brow lines fall from 0.32 r above the centre at the outside to 0.12 r near the
        // middle, which makes the frown. They are stroked after the eyes so that they cut across
        // the top of them.
        cairo_move_to(cr, h.x + side * r * 0.72, h.y - r * 0.32);
        cairo_line_to(cr, h.x + side * r * 0.12, h.y - r * 0.12);
    }
    c.pen.Stroke(skin.line, 4.5);
    if (end) {
        Gem(c, {h.x, h.y - r * 0.5}, r * 0.18, c.pal.glow);
    }
    if (look.variant == 1) {
        // Gale streams wrapping the tempest.
        for (int i = 0; i < 3; ++i) {
            // The streams are painted over the finished dragon so that they seem to wrap it. The
            // widths fall from 4 to 2 down the body.
            const double y = 230 + i * 50.0;
            cairo_move_to(cr, cx - 190, y);
            cairo_curve_to(cr, cx - 100, y - 40, cx + 100, y + 30, cx + 190, y - 20);
            c.pen.Stroke(Rgba::Hex(0xe8fff4, 0.55), 4 - i);
        }
    }
}

namespace {

// A serpent's head in profile, aimed along `f`, its crown facing `-s`. Built from points so the light stays
// in the upper left whatever the angle.
void SerpentHead(Ctx& c, Vec h, Vec f, Vec s, double hr, int heads) {
    cairo_t* cr = c.cr;
    const Material& skin = c.pal.skin;
    // Turns head coordinates into canvas ones: u counts head sizes along f and v along s. With h =
    // (100, 100), f = (-1, 0), s = (0, 1) and hr = 40, P(0.5, -0.25) is (80, 90). The vectors f
    // and s must be at right angles and of length one, or the head comes out skewed.
    const auto P = [&](double u, double v) { return h + f * (u * hr) + s * (v * hr); };
    const bool many = heads > 1;
    // Horns swept back over the neck.
    Horn(c, P(-0.1, -0.55), P(-0.8, -1.0), P(-1.5, -0.95), hr * 0.16, c.pal.horn);
    if (many) {
        Horn(c, P(-0.35, -0.35), P(-0.95, -0.6), P(-1.35, -0.45), hr * 0.11, c.pal.horn);
    }
    // The open lower jaw and the mouth behind the teeth.
    SmoothClosed(cr, {P(0.1, 0.18), P(1.25, 0.5), P(1.15, 0.72), P(0.1, 0.66), P(-0.5, 0.42)}, 0.8);
    c.pen.Shade(c.pal.belly);
    Polygon(cr, {P(0.15, 0.16), P(1.35, 0.08), P(1.22, 0.46)});
    c.pen.Fill(Rgba::Hex(0x5a1020));
    // An ellipse does not turn with P, so the tongue gets the angle of the head explicitly, plus a
    // slight droop. The eye below needs the same angle.
    Ellipse(cr, P(0.7, 0.32).x, P(0.7, 0.32).y, hr * 0.3, hr * 0.09, std::atan2(f.y, f.x) + 0.2);
    c.pen.Fill(Rgba::Hex(0xd8506a));
    c.pen.Fangs(P(1.05, 0.42), P(0.65, 0.36), 2, hr * 0.16, skin.line);
    // Skull and snout.
    SmoothClosed(cr,
                 {P(-0.85, 0.0), P(-0.7, -0.62), P(0.1, -0.78), P(0.6, -0.55), P(1.4, -0.32), P(1.62, -0.05),
                  P(1.32, 0.12), P(0.2, 0.2), P(-0.5, 0.38)},
                 0.85);
    c.pen.Shade(skin, [&] {
        // The texture box is an upright square reaching two head sizes each way. The skull's
        // farthest points are about 1.62 away, so the box covers it at any angle.
        SkinTexture(c, Skin::Scales, skin, h.x - hr * 2, h.y - hr * 2, h.x + hr * 2, h.y + hr * 2);
    });
    c.pen.Fangs(P(1.25, 0.1), P(0.75, 0.16), 2, hr * 0.2, skin.line);
    const Vec nose = P(1.38, -0.16);
    Ellipse(cr, nose.x, nose.y, hr * 0.07, hr * 0.05);
    c.pen.Fill(c.pal.outline);
    // A heavy brow over a burning eye.
    const Vec eye = P(0.25, -0.36);
    c.pen.Eye(eye, hr * 0.21, EyeStyle::Slit, c.pal.eye, std::atan2(f.y, f.x));
    // The head count is used for ornament and not for size: more than five heads add the glow here
    // and the whiskers below.
    if (heads > 5) {
        c.pen.Glow(eye, hr * 0.5, c.pal.eye.WithAlpha(0.45));
    }
    cairo_move_to(cr, P(-0.05, -0.62).x, P(-0.05, -0.62).y);
    cairo_line_to(cr, P(0.55, -0.5).x, P(0.55, -0.5).y);
    c.pen.Stroke(skin.line, std::max(hr * 0.1, 2.0));
    if (heads > 5) {
        // Long whiskers trailing from the snout.
        for (int k = 0; k < 2; ++k) {
            const Vec a = P(1.3, -0.05 + k * 0.15);
            const Vec m = P(1.7, 0.5 + k * 0.3);
            const Vec e = P(1.3, 1.1 + k * 0.3);
            cairo_move_to(cr, a.x, a.y);
            // Both control points are the same, which pulls the whisker into one sharp sweep.
            cairo_curve_to(cr, m.x, m.y, m.x, m.y, e.x, e.y);
            c.pen.Stroke(Rgba::Hex(0xf0e0b0, 0.9), 2.0);
        }
    }
}

} // namespace

// Paints a serpent with one or more heads rising from three coils. It first works out all necks as
// a list of foot, head and angle, then sorts them by distance from the middle and paints each neck
// with its fins and head as one unit. Working in two passes is what lets the painting order differ
// from the left-to-right order.
void DrawSerpent(Ctx& c, const SerpentLook& look) {
    cairo_t* cr = c.cr;
    const Material& skin = c.pal.skin;
    const Material& belly = c.pal.belly;
    const double cx = 200;
    // At least one head is drawn. A count of one is handled apart below, because spacing the heads
    // divides by n - 1.
    const int n = std::max(1, look.heads);
    // Coils of the body resting on the ground.
    for (int i = 2; i >= 0; --i) {
        // The coils are painted from the top down, so each lower one overlaps the one above. They
        // lie 28, 64 and 100 above the ground and get narrower upwards: half widths of 150, 124
        // and 98.
        const double y = kGround - 28 - i * 36;
        const double w = 150 - i * 26;
        std::vector<Vec> coil = {{cx - w, y + 8}, {cx - w * 0.5, y + 24}, {cx + w * 0.4, y + 22},
                                 {cx + w, y},     {cx + w * 0.6, y - 22}, {cx - w * 0.3, y - 18}};
        // The 21 radii fit the smoothed coil: six points make five stretches of four steps, plus
        // the end point.
        Tube(cr, Spline(coil, 4), Taper(21, 30 - i * 3, 26 - i * 3));
        c.pen.Shade(skin, [&] { SkinTexture(c, Skin::Scales, skin, cx - 200, y - 40, cx + 200, y + 40); });
    }
    if (look.waves) {
        for (int i = 0; i < 7; ++i) {
            // Seven waves stand 60 pixels apart from x = 20 to x = 380. Each is 64 wide at its
            // foot, so neighbours overlap slightly and leave no gap.
            const double x = cx - 180 + i * 60.0;
            SmoothClosed(cr,
                         {{x - 34, kGround},
                          {x - 10, kGround - 34},
                          {x + 12, kGround - 44},
                          {x + 6, kGround - 24},
                          {x + 30, kGround}},
                         0.8);
            c.pen.Shade(Material::Of(Rgba::Hex(0x6ac8f0), 0.6));
        }
    }
    struct Neck {
        Vec base, head;
        double angle;
    };
    std::vector<Neck> necks;
    for (int k = 0; k < n; ++k) {
        const double t = n == 1 ? 0.5 : double(k) / (n - 1);
        // Several heads fan out from -162 degrees at the left to -18 at the right. With y pointing
        // down, negative angles rise, so -90 is straight up, and that is where a lone head goes.
        const double a = n == 1 ? -kPi / 2 : -kPi * (0.9 - 0.8 * t);
        // The outermost necks are 20 pixels shorter than a middle one. With more than five heads,
        // every second neck is cut to 0.74 as well, which makes two tiers: of eight heads the
        // first reaches 180 and the second about 137.
        const double reach =
            n == 1 ? 230
                   : ((n > 5 ? 200 : 215) - std::fabs(t - 0.5) * 40) * (n > 5 && k % 2 == 1 ? 0.74 : 1.0);
        const Vec base{cx + (t - 0.5) * 80, kGround - 110};
        necks.push_back({base, base + Vec::Polar(a, reach) + Vec{0, n == 1 ? 0.0 : 10.0}, a});
    }
    // Outer necks first so the centre heads sit in front.
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) {
        order[k] = k;
    }
    // Sorts by distance from the middle index, farthest first. With five heads, 0 and 4 come
    // before 1 and 3, and 2 is painted last.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return std::fabs(a - (n - 1) / 2.0) > std::fabs(b - (n - 1) / 2.0); });
    // Heads shrink as their number grows: 46 for one, 34 for two to five and 27 beyond that.
    const double hr = n == 1 ? 46 : n > 5 ? 27 : 34;
    for (int k : order) {
        const Neck& nk = necks[k];
        // Heads turn to face outward in profile, the way a serpent rears to strike.
        const double outward = n == 1 ? -1.0
                                      : (std::fabs(nk.head.x - cx) < 8 ? (k % 2 == 0 ? -1.0 : 1.0)
                                                                       : (nk.head.x < cx ? -1.0 : 1.0));
        // A head within 8 pixels of the centre line has no clear side, so its index decides: even
        // looks left, odd looks right. Heads of a group tilt upwards, while a lone head looks left
        // and slightly down.
        const Vec dir = n == 1 ? Vec{-1, 0.12}.Normalized() : Vec{outward, -0.35}.Normalized();
        // The neck stops 0.9 head sizes behind the head's centre. The skull, drawn 1.3 times
        // larger, reaches about 1.1 back, so the neck ends inside it.
        const Vec neckEnd = nk.head - dir * (hr * 0.9);
        // Pushing the middle point sideways bends the neck. Neighbouring necks bend in opposite
        // directions by 14 pixels, and a lone neck takes a wider curve of 40.
        const Vec mid = Lerp(nk.base, neckEnd, 0.5) +
                        (neckEnd - nk.base).Normalized().Perp() * (n == 1 ? 40.0 : ((k % 2) ? 14.0 : -14.0));
        const auto spine = Spline({nk.base, mid, neckEnd}, 8);
        Tube(cr, spine, Taper(int(spine.size()), hr * 0.85, hr * 0.55));
        c.pen.Shade(skin, [&] {
            SkinTexture(c, Skin::Scales, skin, nk.head.x - 120, nk.head.y - 60, nk.base.x + 120,
                        nk.base.y + 40);
        });
        if (look.fins) {
            std::vector<Vec> along;
            // Fins skip the first two points and the last two, and sit on every third in between.
            // A spine of 17 points gets them at 2, 5, 8, 11 and 14.
            for (std::size_t i = 2; i + 2 < spine.size(); i += 3) {
                along.push_back(spine[i] + spine[i].Perp() * 0.0);
            }
            for (const Vec& p : along) {
                const Vec d = (p - nk.base).Normalized();
                Vec out = d.Perp();
                // The perpendicular is flipped when it points left, so the fins of each neck stand
                // out to the right.
                if (out.x < 0) {
                    out = out * -1.0;
                }
                SmoothClosed(
                    cr, {p + d * (hr * 0.3), p + out * (hr * 1.3) + d * (hr * 0.5), p - d * (hr * 0.3)}, 0.4);
                c.pen.Shade(c.pal.accent, {}, 0.5);
            }
        }
        Vec side = dir.Perp();
        if (side.y < 0) {
            side = side * -1.0; // the crown of the head faces up
        }
        const Vec h = nk.head;
        const Vec f = dir;
        const Vec s = side;
        const auto P = [&](double u, double v) { return h + f * (u * hr) + s * (v * hr); };
        // The head is drawn 1.3 times larger than the size used for the neck. The P above still
        // uses the plain hr, so crest positions are in neck units.
        SerpentHead(c, h, f, s, hr * 1.3, n);
        if (n == 1) {
            // The sea king's crest of fins.
            for (int side = -1; side <= 1; side += 2) {
                for (int i = 0; i < 3; ++i) {
                    // Three fins on each side of the head's axis, each further back than the last,
                    // painted over the finished head. The loop's side is a sign and hides the
                    // vector of the same name, whose value lives on in s.
                    const Vec b = P(-0.3 - i * 0.3, side * 0.6);
                    SmoothClosed(
                        cr, {b, P(-0.9 - i * 0.35, side * (1.5 - i * 0.2)), P(-0.6 - i * 0.3, side * 0.5)},
                        0.4);
                    c.pen.Shade(c.pal.accent, {}, 0.5);
                }
            }
            (void)belly;
        }
    }
}

} // namespace zt::art
