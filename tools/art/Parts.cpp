/*
 * Draws body parts, weapons and trimmings of figures as layered vector shapes on a cairo context.
 * The functions work out points from a few anchor positions and one or two sizes, lay an outline
 * on the context, then paint it through the pen before starting the next one, so call order
 * decides what lies on top. Larger parts are built from smaller ones: limbs and bat wings end in
 * claws, a tail can end in a flame, and staffs, shields and crowns carry gems. The Ctx supplies
 * the drawing surface, pen, palette and random source they share. Positive y points down the
 * picture.
 */
#include "art/Parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;

// Turns v by a radians from +x toward +y, which looks clockwise because y points down. For
// example, {0, 1} turned by 0.7 becomes about {-0.64, 0.76}, so a downward vector swings to the
// left.
Vec Rot(Vec v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A leaf or feather: pointed at the tip, round at the base.
void Leaf(cairo_t* cr, Vec base, Vec dir, double length, double width, double roundBase = 0.3) {
    // The direction is normalized here, so length and width keep their scale whatever the length
    // of dir. Only the path is laid; the caller has to paint it before building another shape.
    const Vec d = dir.Normalized();
    const Vec n = d.Perp();
    const Vec mid = base + d * (length * 0.38);
    // The leaf is widest at 38% of its length. Its first point lies behind base by width *
    // roundBase, so a larger roundBase gives a fuller butt that hides the joint.
    SmoothClosed(cr, {base - d * (width * roundBase), mid + n * width, base + d * length, mid - n * width},
                 0.95);
}

} // namespace

// Draws count horn-coloured claws fanned around dir, with spread as the whole angle in radians
// between the outer two. A count of zero or less draws nothing.
void Claws(Ctx& c, Vec center, Vec dir, double size, int count, double spread) {
    for (int i = 0; i < count; ++i) {
        // A single claw gets angle 0, which also avoids dividing by count - 1 = 0. With three
        // claws and a spread of 1.3 the angles are -0.65, 0 and 0.65.
        const double t = count == 1 ? 0 : (double(i) / (count - 1) - 0.5) * spread;
        const Vec d = Rot(dir.Normalized(), t);
        // The root sits 0.7 * size away from center and the claw runs another 0.75 * size, so its
        // tip ends 1.45 * size out along d. Callers use this offset to start claws near the edge
        // of a paw or hand.
        const Vec base = center + d * (size * 0.7);
        const Vec n = d.Perp();
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, base.x + n.x * size * 0.22, base.y + n.y * size * 0.22);
        const Vec tip = base + d * size * 0.75 + n * (size * 0.15);
        // The second control point equals the end point, which keeps the tip sharp. One edge
        // bulges and the other returns as a straight line, so the claw looks hooked.
        cairo_curve_to(c.cr, base.x + d.x * size * 0.4 + n.x * size * 0.25,
                       base.y + d.y * size * 0.4 + n.y * size * 0.25, tip.x, tip.y, tip.x, tip.y);
        cairo_line_to(c.cr, base.x - n.x * size * 0.22, base.y - n.y * size * 0.22);
        cairo_close_path(c.cr);
        c.pen.Flat(c.pal.horn.light, c.pal.horn.line, 1.3);
    }
}

// Convenience form for a leg with one knee; it forwards to the version that takes a joint list.
void Leg(Ctx& c, Vec hip, Vec knee, Vec foot, double thick, const Material& m, FootKind kind, int side) {
    Leg(c, std::vector<Vec>{hip, knee, foot}, thick, m, kind, side);
}

// Draws the limb as a tapering tube through joints, then lays the foot over its lower end to cover
// the seam. The joints run from hip to foot and must not be empty, because the last one is read as
// the foot without a check.
void Leg(Ctx& c, const std::vector<Vec>& joints, double thick, const Material& m, FootKind kind, int side) {
    cairo_t* cr = c.cr;
    const Vec foot = joints.back();
    const auto spine = Spline(joints, 5);
    // Taper is asked for as many radii as the spine has points, so a change to the sampling above
    // needs no change here.
    Tube(cr, spine, Taper(int(spine.size()), thick * 1.05, thick * 0.68));
    c.pen.Shade(m);
    const double fw = thick * 1.25;
    switch (kind) {
    case FootKind::Paw:
    case FootKind::Claw: {
        Ellipse(cr, foot.x + side * thick * 0.15, foot.y + thick * 0.25, fw, thick * 0.62);
        c.pen.Shade(m);
        // The step of 2 visits only -1 and 1, giving two short lines that divide the paw into
        // three toes.
        for (int i = -1; i <= 1; i += 2) {
            cairo_move_to(cr, foot.x + side * thick * 0.15 + i * fw * 0.3, foot.y + thick * 0.45);
            cairo_line_to(cr, foot.x + side * thick * 0.15 + i * fw * 0.3, foot.y + thick * 0.82);
            c.pen.Stroke(m.line, 1.6);
        }
        // A clawed foot is a paw with three claws added afterwards, so they lie over the toes.
        if (kind == FootKind::Claw) {
            Claws(c, {foot.x + side * thick * 0.15, foot.y + thick * 0.55}, {0, 1}, thick * 0.55, 3, 1.3);
        }
        break;
    }
    case FootKind::Hoof: {
        // Hooves and boots take the palette's dark material instead of m, so they do not follow
        // the colour of the limb.
        cairo_new_path(cr);
        RoundRect(cr, foot.x - thick * 0.85, foot.y - thick * 0.1, thick * 1.7, thick * 0.95, thick * 0.3);
        c.pen.Shade(c.pal.dark);
        break;
    }
    case FootKind::Boot: {
        // The boot's upper points lie 0.6 * thick above the foot point, so the shaft overlaps the
        // end of the leg tube.
        SmoothClosed(cr,
                     {{foot.x - thick * 0.9, foot.y + thick * 0.7},
                      {foot.x - thick * 0.8, foot.y - thick * 0.6},
                      {foot.x + thick * 0.8, foot.y - thick * 0.6},
                      {foot.x + thick * 0.9 + side * thick * 0.5, foot.y + thick * 0.5},
                      {foot.x + side * thick * 0.4, foot.y + thick * 0.78}},
                     0.7);
        c.pen.Shade(c.pal.dark);
        break;
    }
    case FootKind::Bare: {
        Ellipse(cr, foot.x + side * thick * 0.2, foot.y + thick * 0.3, fw * 0.9, thick * 0.5);
        c.pen.Shade(m);
        break;
    }
    case FootKind::Talon: {
        // Three toes leave the foot point at -0.7, 0 and 0.7 radians from straight down.
        for (int i = -1; i <= 1; ++i) {
            const Vec d = Rot({0, 1}, i * 0.7);
            Tube(cr, {foot, foot + d * (thick * 1.2)}, {thick * 0.28, thick * 0.2});
            c.pen.Shade(c.pal.horn);
            // The claw centre is 0.7 * thick along the toe and Claws adds 0.7 * 0.6 * thick, so
            // the claw starts at 1.12 * thick. That is just inside the toe's end at 1.2 * thick,
            // which leaves no gap.
            Claws(c, foot + d * (thick * 0.7), d, thick * 0.6, 1, 0);
        }
        break;
    }
    }
}

// Works like Leg: a tapered tube through the three joints, then a hand drawn over its end. Hand
// size follows thick, so one value scales the whole arm.
void Arm(Ctx& c, Vec shoulder, Vec elbow, Vec hand, double thick, const Material& m, HandKind kind,
         int side) {
    cairo_t* cr = c.cr;
    const auto spine = Spline({shoulder, elbow, hand}, 5);
    Tube(cr, spine, Taper(int(spine.size()), thick, thick * 0.78));
    c.pen.Shade(m);
    const double hr = thick * 0.95;
    switch (kind) {
    case HandKind::Fist:
    case HandKind::Open:
        Ellipse(cr, hand.x, hand.y, hr, hr * 0.92);
        c.pen.Shade(m);
        // The crease offsets are multiplied by side, so the line mirrors between left and right
        // hands.
        cairo_move_to(cr, hand.x - hr * 0.5 * side, hand.y - hr * 0.1);
        cairo_line_to(cr, hand.x + hr * 0.2 * side, hand.y - hr * 0.1);
        c.pen.Stroke(m.line.WithAlpha(0.7), 1.4);
        break;
    case HandKind::Claw:
        Ellipse(cr, hand.x, hand.y, hr, hr * 0.92);
        c.pen.Shade(m);
        // The claws continue the line from elbow to hand, so they turn with the forearm. The elbow
        // and hand therefore need to be apart for that line to have a direction.
        Claws(c, hand, (hand - elbow).Normalized(), hr * 0.9, 3, 1.2);
        break;
    case HandKind::Glove:
        Ellipse(cr, hand.x, hand.y, hr * 1.1, hr);
        c.pen.Shade(c.pal.metal);
        break;
    case HandKind::Bone:
        Ellipse(cr, hand.x, hand.y, hr * 0.8, hr * 0.7);
        c.pen.Shade(m);
        for (int i = -1; i <= 1; ++i) {
            // Three thin finger bones fan by -0.4, 0 and 0.4 radians around the forearm's
            // direction.
            const Vec d = Rot((hand - elbow).Normalized(), i * 0.4);
            Tube(cr, {hand, hand + d * (hr * 1.5)}, {hr * 0.22, hr * 0.16});
            c.pen.Shade(m);
        }
        break;
    }
}

// Builds a wing from overlapping rows of feathers hung along a curved leading edge. The long row
// is drawn first and shorter rows cover its roots; with rows at zero or less, just the leading
// edge is drawn.
void FeatherWing(Ctx& c, Vec root, double span, double lift, int side, const Material& m, int rows) {
    cairo_t* cr = c.cr;
    const double s = side;
    // The leading edge: shoulder, wrist and tip.
    const Vec wrist = root + Vec{s * span * 0.55, -span * 0.42 * lift};
    const Vec tip = root + Vec{s * span * 1.0, -span * 0.2 * lift - span * 0.05};
    const auto edge = Spline({root, wrist, tip}, 8);
    const int n = int(edge.size());
    // Rows after the second share one set of values, so a fourth row would repeat the third and
    // land on top of it.
    for (int row = 0; row < rows; ++row) {
        const double len = span * (row == 0 ? 0.62 : row == 1 ? 0.36 : 0.2);
        const Material fm = row == 0   ? Material::Of(m.base.Mix(m.shade, 0.3), 0.15)
                            : row == 1 ? m
                                       : Material::Of(m.light, 0.2);
        const int count = row == 0 ? 11 : row == 1 ? 10 : 9;
        // Counting down draws the feathers at the wing tip first, so those nearer the body overlap
        // them.
        for (int i = count - 1; i >= 0; --i) {
            const double t = 0.12 + 0.88 * double(i) / (count - 1);
            // Maps t to the nearest lower sample of the edge. Since t runs from 0.12 to 1, the
            // shoulder stays bare and the last feather uses sample n - 1; the clamp guards the
            // index against rounding.
            const int k = std::clamp(int(t * (n - 1)), 0, n - 1);
            const Vec base = edge[k];
            // Feathers hang down near the body and sweep outward toward the tip.
            const double a = kPi / 2 - s * (t * t * 1.35) - s * 0.1;
            const Vec dir{std::cos(a) * s * (s > 0 ? 1 : 1), std::sin(a)};
            const Vec d{s > 0 ? std::cos(a) : -std::cos(a), std::sin(a)};
            (void)dir;
            // Feathers lengthen toward the tip. In the first row the factor at t = 1 is 1.2, so
            // the last feather is 0.62 * 1.2 = 0.744 of the span.
            const double l = len * (row == 0 ? (0.75 + 0.45 * t) : (0.8 + 0.3 * t));
            Leaf(cr, base, d, l, span * (row == 0 ? 0.075 : 0.07));
            c.pen.Shade(fm, {}, 0.6);
            // Only the long row gets a quill line, which stops at 85% of the feather so it does
            // not reach the point.
            if (row == 0) {
                const Vec q = base + d.Normalized() * (l * 0.85);
                cairo_move_to(cr, base.x, base.y);
                cairo_line_to(cr, q.x, q.y);
                c.pen.Stroke(fm.line.WithAlpha(0.45), 1.1);
            }
        }
    }
    // The edge tube comes last because it hides the roots of the feathers in the rows below it.
    Tube(cr, edge, Taper(n, span * 0.09, span * 0.035));
    c.pen.Shade(Material::Of(m.light, 0.3));
}

// Draws a membrane stretched between an arm and four fingers, then lays the bones over it. The
// lift value raises the elbow and wrist; the finger angles and the lower body anchor do not depend
// on it.
void BatWing(Ctx& c, Vec root, double span, double lift, int side, const Material& membrane,
             const Material& bone) {
    cairo_t* cr = c.cr;
    const double s = side;
    const Vec elbow = root + Vec{s * span * 0.32, -span * 0.38 * lift};
    const Vec wrist = root + Vec{s * span * 0.62, -span * 0.62 * lift};
    std::vector<Vec> tips;
    for (int i = 0; i < 4; ++i) {
        const double a = -0.75 + i * 0.55; // from up-outward to down-outward
        // Fingers shorten as they turn downward: 0.62, 0.55, 0.48 and 0.41 of the span, at angles
        // -0.75, -0.2, 0.35 and 0.9. Multiplying x by s mirrors them for the other side.
        const double l = span * (0.62 - i * 0.07);
        tips.push_back(wrist + Vec{s * std::cos(a) * l, std::sin(a) * l});
    }
    // The point where the membrane rejoins the body, below the shoulder.
    const Vec low = root + Vec{s * span * 0.12, span * 0.32};
    cairo_new_path(cr);
    cairo_move_to(cr, root.x, root.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, wrist.x, wrist.y);
    cairo_line_to(cr, tips[0].x, tips[0].y);
    // The loop runs one step past the last index on purpose: that step joins the last fingertip to
    // low. The test i < tips.size() keeps it from reading beyond the vector.
    for (std::size_t i = 1; i <= tips.size(); ++i) {
        const Vec from = tips[i - 1];
        const Vec to = i < tips.size() ? tips[i] : low;
        const Vec mid = Lerp(from, to, 0.5);
        // Pulling the control point 38% of the way to the wrist makes the hem curve inward between
        // fingertips.
        const Vec ctrl = Lerp(mid, wrist, 0.38);
        cairo_curve_to(cr, ctrl.x, ctrl.y, ctrl.x, ctrl.y, to.x, to.y);
    }
    cairo_close_path(cr);
    // The membrane is painted before the bones so that its fill cannot cover them.
    c.pen.Shade(membrane, {}, 0.5);
    for (const Vec& t : tips) {
        Tube(cr, {wrist, Lerp(wrist, t, 0.5), t}, {span * 0.022, span * 0.016, span * 0.008});
        c.pen.Shade(bone, {}, 0.5);
    }
    Tube(cr, {root, elbow, wrist}, {span * 0.055, span * 0.04, span * 0.032});
    c.pen.Shade(bone);
    // One claw at the wrist points up and slightly outward; with a count of 1 the spread has no
    // effect.
    Claws(c, wrist, Vec{s * 0.2, -1}, span * 0.07, 1, 0);
}

// Paints two translucent lobes from a common root: a full-size upper one and then a lower one at
// 0.68 scale, which overlaps it near the body.
void ButterflyWing(Ctx& c, Vec root, double size, int side, const Material& m, const Rgba& pattern) {
    cairo_t* cr = c.cr;
    const double s = side;
    for (int lobe = 0; lobe < 2; ++lobe) {
        const double sc = lobe == 0 ? 1.0 : 0.68;
        const double dy = lobe == 0 ? -1 : 0.55;
        std::vector<Vec> pts = {root, root + Vec{s * size * 0.45 * sc, size * dy * 0.95 * sc},
                                root + Vec{s * size * 1.0 * sc, size * dy * 0.8 * sc},
                                root + Vec{s * size * 0.95 * sc, size * dy * 0.15 * sc},
                                root + Vec{s * size * 0.3 * sc, size * 0.05}};
        SmoothClosed(cr, pts, 1.0);
        // Works on a copy so that the caller's material keeps its opacity. Only base and light are
        // made translucent; the other colours stay as they were.
        Material wm = m;
        wm.base = m.base.WithAlpha(0.85);
        wm.light = m.light.WithAlpha(0.85);
        double x0, y0, x1, y1;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        c.pen.Shade(wm, [&] {
            const Vec ctr = root + Vec{s * size * 0.62 * sc, size * dy * 0.55 * sc};
            Ellipse(cr, ctr.x, ctr.y, size * 0.2 * sc, size * 0.17 * sc);
            c.pen.Fill(pattern);
            Ellipse(cr, ctr.x, ctr.y, size * 0.09 * sc, size * 0.08 * sc);
            c.pen.Fill(Rgba{1, 1, 1, 0.8});
            // Veins from the root.
            for (int i = 0; i < 4; ++i) {
                // Ends the four veins at 0, 1/3, 2/3 and 1 of the way between two outline points.
                // Dividing by 3.0 matters: integer division would put the first three at the same
                // spot.
                const Vec e = Lerp(pts[1], pts[3], i / 3.0);
                cairo_move_to(cr, root.x, root.y);
                cairo_line_to(cr, e.x, e.y);
            }
            // The veins are stroked as one path, so their translucent colour does not build up
            // where they meet at the root.
            c.pen.Stroke(m.line.WithAlpha(0.35), 1.2);
        });
    }
}

// Draws three glowing blades from one root, each shorter and lower than the one before, fading as
// they leave the body.
void WispWing(Ctx& c, Vec root, double size, int side, const Rgba& color) {
    cairo_t* cr = c.cr;
    for (int i = 0; i < 3; ++i) {
        // Angles start from straight up and open toward side by 0.55, 1.0 and 1.45 radians, so the
        // third blade is almost level.
        const double a = -kPi / 2 + side * (0.55 + i * 0.45);
        const Vec d{std::cos(a), std::sin(a)};
        Leaf(cr, root, d, size * (1.0 - i * 0.2), size * 0.2, 0.1);
        auto grad = Radial(root.x, root.y, 0, size,
                           {{0, color.WithAlpha(0.85)}, {1, color.Lighter(0.5).WithAlpha(0.35)}});
        cairo_set_source(cr, grad.get());
        // The path is preserved because the outline below strokes the same leaf.
        cairo_fill_preserve(cr);
        c.pen.Stroke(color.Darker(0.2).WithAlpha(0.8), 1.6);
        cairo_move_to(cr, root.x, root.y);
        // The factor 0.85 - 0.17 * i is 85% of each blade's own length, so the highlight stops
        // short of the tip in all three.
        const Vec e = root + d * (size * (0.85 - i * 0.17));
        cairo_line_to(cr, e.x, e.y);
        c.pen.Stroke(Rgba{1, 1, 1, 0.6}, 1.2);
    }
}

// Draws a horn as a tube along a curve, narrowing from width to 6% of it. The curve and the radii
// are both requested with 10 samples and are indexed together, so change the two counts as a pair.
void Horn(Ctx& c, Vec base, Vec control, Vec tip, double width, const Material& m, bool ridged) {
    cairo_t* cr = c.cr;
    const auto spine = Curve(base, control, tip, 10);
    const auto radii = Taper(10, width, width * 0.06, 0.9);
    Tube(cr, spine, radii, false);
    c.pen.Shade(m, [&] {
        if (!ridged) {
            return;
        }
        // Ridges use samples 1 to 6 and read a neighbour on both sides, so the highest index
        // touched is 7. The last part of the horn stays smooth.
        for (int i = 1; i < 7; ++i) {
            const Vec p = spine[i];
            const Vec n = (spine[i + 1] - spine[i - 1]).Normalized().Perp();
            // The extra 10% carries a ridge line past the horn's edge, so it spans the full width.
            const double r = radii[i] * 1.1;
            cairo_move_to(cr, p.x + n.x * r, p.y + n.y * r);
            cairo_line_to(cr, p.x - n.x * r, p.y - n.y * r);
        }
        c.pen.Stroke(m.line.WithAlpha(0.4), 1.3);
    });
}

// Draws a tapered tube through spine and then an ornament at its end. The sampled tail needs at
// least two points, since the last two give the direction in which the ornament points. The tipMat
// colour is not used for None or Flame.
void Tail(Ctx& c, const std::vector<Vec>& spine, double width, const Material& m, TailTip tip,
          const Material& tipMat) {
    cairo_t* cr = c.cr;
    const auto pts = Spline(spine, 6);
    const int n = int(pts.size());
    // A tuft needs a thicker end to grow from, so the tube closes to 0.55 of the width there and
    // to 0.18 otherwise.
    const double endW = tip == TailTip::Tuft ? width * 0.55 : width * 0.18;
    Tube(cr, pts, Taper(n, width, endW, 0.9));
    c.pen.Shade(m);
    const Vec end = pts.back();
    const Vec dir = (pts[n - 1] - pts[n - 2]).Normalized();
    switch (tip) {
    case TailTip::None:
        break;
    case TailTip::Flame:
        // The flame starts slightly inside the tail to hide the join, and leans with the
        // horizontal part of the tail's direction.
        Flame(c, end - dir * (width * 0.2), width * 3.2, width * 1.6, dir.x * 0.4);
        break;
    case TailTip::Spade: {
        const Vec nrm = dir.Perp();
        const Vec t = end + dir * (width * 2.0);
        SmoothClosed(cr,
                     {end, end + nrm * width * 1.1 - dir * (width * 0.2), t,
                      end - nrm * width * 1.1 - dir * (width * 0.2)},
                     0.6);
        c.pen.Shade(tipMat);
        break;
    }
    case TailTip::Tuft:
        // A brush of fur: three locks fanned at the tip.
        for (int i = -1; i <= 1; ++i) {
            // Adds -0.35, 0 and 0.35 radians to the tail's own angle. The locks start 1.4 widths
            // back from the end to wrap around it, and the middle one is the longest.
            const double a = std::atan2(dir.y, dir.x) + i * 0.35;
            Leaf(cr, end - dir * (width * 1.4), Vec::Polar(a, 1), width * (i == 0 ? 3.2 : 2.6), width * 0.8,
                 0.6);
            c.pen.Shade(tipMat, {}, 0.5);
        }
        break;
    case TailTip::Fin: {
        const Vec nrm = dir.Perp();
        // The middle point reaches 0.8 widths forward and the side points 1.2, which leaves the
        // notch of a forked fin.
        SmoothClosed(cr,
                     {end, end + nrm * width * 2.2 + dir * width * 1.2, end + dir * width * 0.8,
                      end - nrm * width * 2.2 + dir * width * 1.2},
                     0.8);
        c.pen.Shade(tipMat);
        break;
    }
    case TailTip::Snake: {
        // The head is rotated to the tail's angle, and both eyes are placed along and across that
        // direction, so they stay put on the head however the tail bends.
        Ellipse(cr, end.x + dir.x * width * 0.6, end.y + dir.y * width * 0.6, width * 1.4, width * 1.0,
                std::atan2(dir.y, dir.x));
        c.pen.Shade(tipMat);
        const Vec e = end + dir * (width * 1.1) + dir.Perp() * (width * -0.35);
        c.pen.Eye(e, width * 0.32, EyeStyle::Slit, Rgba::Hex(0xffd23a));
        const Vec e2 = end + dir * (width * 1.1) + dir.Perp() * (width * 0.45);
        c.pen.Eye(e2, width * 0.28, EyeStyle::Slit, Rgba::Hex(0xffd23a));
        break;
    }
    case TailTip::Leaf:
        Leaf(cr, end, dir, width * 3.0, width * 1.2);
        c.pen.Shade(tipMat);
        break;
    }
}

// Stacks three shrinking flames, from orange-red to pale yellow, over a glow. The intensity
// affects only the glow. Each layer takes three values from c.rng, so adding or removing a flame
// changes the random values that later drawing receives.
void Flame(Ctx& c, Vec base, double height, double width, double lean, double intensity) {
    cairo_t* cr = c.cr;
    const Rgba layers[3] = {Rgba::Hex(0xff5a1f), Rgba::Hex(0xffa424), Rgba::Hex(0xfff0a0)};
    c.pen.Glow(base + Vec{lean * height * 0.3, -height * 0.4}, height * 0.9,
               Rgba::Hex(0xff8a2a, 0.45 * intensity));
    for (int layer = 0; layer < 3; ++layer) {
        // Layers scale by 1, 0.72 and 0.44, and each base moves up by 5% of the height so the
        // outer colours show around the inner ones.
        const double k = 1.0 - layer * 0.28;
        const double h = height * k, w = width * k;
        const Vec b = base + Vec{0, -height * 0.05 * layer};
        std::vector<Vec> pts;
        pts.push_back(b + Vec{-w * 0.5, 0});
        const int tongues = 3;
        for (int i = 0; i < tongues; ++i) {
            const double t = (i + 0.5) / tongues;
            pts.push_back(b + Vec{-w * 0.55 + t * 0.25 * w + lean * h * t * 0.5, -h * (0.3 + 0.2 * t)});
            // This is the peak of a tongue and the point before it is the valley. Without jitter
            // the peaks are about 0.63, 0.78 and 0.93 of h, rising from left to right; the jitter
            // moves them by up to 8% of h.
            pts.push_back(b + Vec{-w * 0.35 + t * w * 0.3 + lean * h * (0.4 + 0.3 * t),
                                  -h * (0.55 + 0.45 * t) + c.rng.Range(-0.08, 0.08) * h});
        }
        pts.push_back(b + Vec{w * 0.5 + lean * h * 0.3, -h * 0.45});
        pts.push_back(b + Vec{w * 0.5, 0});
        pts.push_back(b + Vec{0, h * 0.12});
        SmoothClosed(cr, pts, 0.9);
        Rgba col = layers[layer];
        auto grad = Linear(b.x, b.y, b.x, b.y - h, {{0, col.Lighter(0.2)}, {1, col.WithAlpha(0.85)}});
        cairo_set_source(cr, grad.get());
        cairo_fill_preserve(cr);
        if (layer == 0) {
            c.pen.Stroke(Rgba::Hex(0xb42a10, 0.9), 1.6);
        } else {
            // Filling kept the path, and inner layers have no outline to use it up, so it must be
            // cleared or it would mix with the next shape.
            cairo_new_path(cr);
        }
    }
}

// Draws the weapon in its own frame: the hand is the origin, the working end lies toward negative
// y, and lengths are fractions of L. The angle then turns the whole weapon clockwise.
void Weapon(Ctx& c, WeaponKind kind, Vec hand, double angle, double L) {
    if (kind == WeaponKind::None) {
        return;
    }
    cairo_t* cr = c.cr;
    // The function never calls cairo_restore itself, so it relies on this scope object to undo the
    // move and rotation at each exit below.
    SaveScope save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, angle);
    const Material wood = Material::Of(Rgba::Hex(0x8a5a34), 0.2);
    const Material& metal = c.pal.metal;
    // The from and to values are distances above the hand, so a negative from reaches below it.
    // For example, -0.16 L to 0.04 L gives a rectangle from y = -0.04 L down to 0.16 L.
    const auto shaft = [&](double from, double to, double w, const Material& m) {
        cairo_new_path(cr);
        RoundRect(cr, -w / 2, -to, w, to - from, w / 2);
        c.pen.Shade(m, {}, 0.6);
    };
    switch (kind) {
    case WeaponKind::Dagger:
    case WeaponKind::Sword:
    case WeaponKind::Greatsword: {
        const double bw = kind == WeaponKind::Greatsword ? L * 0.16
                          : kind == WeaponKind::Sword    ? L * 0.1
                                                         : L * 0.14;
        // The blade starts 0.08 L above the hand, so a dagger's point is at 0.63 L and that of the
        // longer blades at 0.86 L.
        const double bl = kind == WeaponKind::Dagger ? L * 0.55 : L * 0.78;
        shaft(-L * 0.16, L * 0.04, L * 0.06, c.pal.dark);
        Ellipse(cr, 0, L * 0.19, L * 0.05, L * 0.05);
        c.pen.Shade(Material::Of(Rgba::Hex(0xe8b84a), 0.5));
        cairo_new_path(cr);
        cairo_move_to(cr, -bw / 2, -L * 0.08);
        cairo_line_to(cr, -bw / 2, -L * 0.08 - bl * 0.82);
        cairo_line_to(cr, 0, -L * 0.08 - bl);
        cairo_line_to(cr, bw / 2, -L * 0.08 - bl * 0.82);
        cairo_line_to(cr, bw / 2, -L * 0.08);
        cairo_close_path(cr);
        c.pen.Shade(metal.Glossy(0.6), [&] {
            cairo_move_to(cr, 0, -L * 0.1);
            cairo_line_to(cr, 0, -L * 0.08 - bl * 0.9);
            c.pen.Stroke(metal.light.Lighter(0.5).WithAlpha(0.8), std::max(bw * 0.12, 1.2));
        });
        cairo_new_path(cr);
        // The guard is drawn last because it covers the blade's square lower end: it spans y from
        // -0.1 L to -0.04 L and the blade begins at -0.08 L.
        RoundRect(cr, -L * 0.16, -L * 0.1, L * 0.32, L * 0.06, L * 0.03);
        c.pen.Shade(Material::Of(Rgba::Hex(0xd9a73e), 0.5));
        break;
    }
    case WeaponKind::Club: {
        cairo_new_path(cr);
        SmoothClosed(cr,
                     {{-L * 0.04, L * 0.15},
                      {L * 0.04, L * 0.15},
                      {L * 0.14, -L * 0.6},
                      {L * 0.1, -L * 0.86},
                      {-L * 0.1, -L * 0.86},
                      {-L * 0.14, -L * 0.6}},
                     0.8);
        c.pen.Shade(wood, [&] {
            texture::Bark(cr, c.rng, -L * 0.2, -L * 0.9, L * 0.2, L * 0.2, wood.line.WithAlpha(0.35));
        });
        // Five studs climb the club from 0.45 L to 0.77 L on alternating sides. The sign sits in
        // sx, so scaling it by 1.6 pushes the point outward on either side.
        for (int i = 0; i < 5; ++i) {
            const double y = -L * (0.45 + 0.08 * i);
            const double sx = (i % 2 == 0 ? 1 : -1) * L * 0.12;
            cairo_new_path(cr);
            cairo_move_to(cr, sx, y - L * 0.03);
            cairo_line_to(cr, sx * 1.6, y);
            cairo_line_to(cr, sx, y + L * 0.03);
            cairo_close_path(cr);
            c.pen.Flat(Rgba::Hex(0xd8d0c0), metal.line, 1.2);
        }
        break;
    }
    case WeaponKind::Axe:
    case WeaponKind::Pickaxe:
    case WeaponKind::Hammer:
    case WeaponKind::Scythe: {
        // These four share one handle and differ only in the head, which is painted afterwards and
        // so covers the top of the shaft.
        shaft(-L * 0.2, L * 0.85, L * 0.06, wood);
        cairo_new_path(cr);
        if (kind == WeaponKind::Axe) {
            SmoothClosed(cr,
                         {{0, -L * 0.86},
                          {L * 0.2, -L * 0.98},
                          {L * 0.34, -L * 0.8},
                          {L * 0.3, -L * 0.55},
                          {L * 0.18, -L * 0.5},
                          {0, -L * 0.62}},
                         0.7);
            const Vec back[] = {
                {0, -L * 0.8}, {-L * 0.14, -L * 0.86}, {-L * 0.12, -L * 0.62}, {0, -L * 0.66}};
            // The cutting blade's path is still pending here and must be painted before the small
            // back plate starts its own.
            c.pen.Shade(metal.Glossy(0.55));
            Polygon(cr, {back[0], back[1], back[2], back[3]});
            c.pen.Shade(metal);
        } else if (kind == WeaponKind::Pickaxe) {
            SmoothClosed(cr,
                         {{-L * 0.36, -L * 0.62},
                          {-L * 0.1, -L * 0.86},
                          {L * 0.1, -L * 0.86},
                          {L * 0.36, -L * 0.62},
                          {L * 0.08, -L * 0.76},
                          {-L * 0.08, -L * 0.76}},
                         0.5);
            c.pen.Shade(metal.Glossy(0.5));
        } else if (kind == WeaponKind::Hammer) {
            RoundRect(cr, -L * 0.26, -L * 0.98, L * 0.52, L * 0.3, L * 0.05);
            c.pen.Shade(metal.Glossy(0.5), [&] {
                texture::Stripes(cr, -L * 0.3, -L, L * 0.3, -L * 0.6, L * 0.13, 0, L * 0.02,
                                 metal.line.WithAlpha(0.4));
            });
        } else {
            SmoothClosed(cr,
                         {{0, -L * 0.86},
                          {-L * 0.3, -L * 0.95},
                          {-L * 0.62, -L * 0.7},
                          {-L * 0.3, -L * 0.82},
                          {0, -L * 0.76}},
                         0.6);
            c.pen.Shade(metal.Glossy(0.6));
        }
        break;
    }
    case WeaponKind::Spear:
    case WeaponKind::Trident: {
        // The shaft ends at 0.85 L and both heads start at or below about that height, so no gap
        // shows.
        shaft(-L * 0.3, L * 0.85, L * 0.05,
              kind == WeaponKind::Trident ? Material::Of(Rgba::Hex(0xc9a13a), 0.5) : wood);
        cairo_new_path(cr);
        if (kind == WeaponKind::Spear) {
            SmoothClosed(cr, {{0, -L * 1.12}, {L * 0.07, -L * 0.95}, {0, -L * 0.82}, {-L * 0.07, -L * 0.95}},
                         0.5);
            c.pen.Shade(metal.Glossy(0.6));
        } else {
            for (int i = -1; i <= 1; ++i) {
                cairo_new_path(cr);
                const double x = i * L * 0.12;
                cairo_move_to(cr, x - L * 0.025, -L * 0.86);
                // The middle prong reaches 1.12 L and the outer ones 1.04 L.
                cairo_line_to(cr, x, -L * (i == 0 ? 1.12 : 1.04));
                cairo_line_to(cr, x + L * 0.025, -L * 0.86);
                cairo_close_path(cr);
                c.pen.Shade(metal.Glossy(0.6));
            }
            cairo_new_path(cr);
            cairo_move_to(cr, -L * 0.12, -L * 0.87);
            cairo_curve_to(cr, -L * 0.12, -L * 0.78, L * 0.12, -L * 0.78, L * 0.12, -L * 0.87);
            // The crossbar is stroked twice, wide in the line colour and then narrower in the base
            // colour, which leaves a dark border. The staff ring and the bow use the same method.
            c.pen.Stroke(metal.line, L * 0.05);
            cairo_move_to(cr, -L * 0.12, -L * 0.87);
            cairo_curve_to(cr, -L * 0.12, -L * 0.78, L * 0.12, -L * 0.78, L * 0.12, -L * 0.87);
            c.pen.Stroke(metal.base, L * 0.03);
        }
        break;
    }
    case WeaponKind::Staff: {
        shaft(-L * 0.25, L * 0.78, L * 0.055, c.pal.dark);
        cairo_new_path(cr);
        // The arc covers 1.8 pi, leaving an opening of 0.2 pi centred on straight down. The ring's
        // lowest point would be at 0.77 L, and the shaft's top at 0.78 L fills that opening.
        cairo_arc(cr, 0, -L * 0.9, L * 0.13, kPi * 0.6, kPi * 2.4);
        c.pen.Stroke(c.pal.dark.line, L * 0.06);
        cairo_arc(cr, 0, -L * 0.9, L * 0.13, kPi * 0.6, kPi * 2.4);
        c.pen.Stroke(c.pal.dark.base, L * 0.035);
        // The glow goes under the gem so that it does not wash out the facets.
        c.pen.Glow({0, -L * 0.9}, L * 0.3, c.pal.glow.WithAlpha(0.8));
        Gem(c, {0, -L * 0.9}, L * 0.09, c.pal.glow);
        break;
    }
    case WeaponKind::Bow: {
        cairo_new_path(cr);
        cairo_move_to(cr, L * 0.05, -L * 0.55);
        // The curve's middle lies at x = -0.25 L while the string is at 0.05 L, so the hand at the
        // origin falls between them.
        cairo_curve_to(cr, -L * 0.35, -L * 0.35, -L * 0.35, L * 0.35, L * 0.05, L * 0.55);
        c.pen.Stroke(wood.line, L * 0.07);
        cairo_move_to(cr, L * 0.05, -L * 0.55);
        cairo_curve_to(cr, -L * 0.35, -L * 0.35, -L * 0.35, L * 0.35, L * 0.05, L * 0.55);
        c.pen.Stroke(wood.light, L * 0.04);
        cairo_move_to(cr, L * 0.05, -L * 0.55);
        cairo_line_to(cr, L * 0.05, L * 0.55);
        c.pen.Stroke(Rgba::Hex(0xf0e8d8), 1.4);
        break;
    }
    case WeaponKind::None:
        break;
    }
}

void Shield(Ctx& c, Vec ctr, double size, const Material& face, const Material& rim, bool crest) {
    cairo_t* cr = c.cr;
    const double w = size, h = size * 1.2;
    // Lays the outline scaled by k around ctr. At size 50 the upper half width is 25 for k = 1 and
    // 20 for k = 0.8, so a rim 5 wide stays visible around the face.
    const auto shape = [&](double k) {
        SmoothClosed(cr,
                     {{ctr.x - w * 0.5 * k, ctr.y - h * 0.45 * k},
                      {ctr.x, ctr.y - h * 0.52 * k},
                      {ctr.x + w * 0.5 * k, ctr.y - h * 0.45 * k},
                      {ctr.x + w * 0.45 * k, ctr.y + h * 0.1 * k},
                      {ctr.x, ctr.y + h * 0.55 * k},
                      {ctr.x - w * 0.45 * k, ctr.y + h * 0.1 * k}},
                     0.55);
    };
    shape(1.0);
    c.pen.Shade(rim.Glossy(0.6));
    shape(0.8);
    c.pen.Shade(face);
    if (crest) {
        Star(cr, ctr.x, ctr.y - h * 0.02, size * 0.2, size * 0.09, 4);
        c.pen.Flat(rim.light, rim.line, 1.4);
        Gem(c, {ctr.x, ctr.y - h * 0.02}, size * 0.07, c.pal.glow);
    }
}

// Draws an outer ear and a smaller inner one along the line from base to tip. The two points must
// differ, because that line sets the direction of the width.
void Ear(Ctx& c, Vec base, Vec tip, double width, const Material& outer, const Material& inner) {
    const Vec d = (tip - base);
    const Vec n = d.Normalized().Perp();
    SmoothClosed(c.cr,
                 {base + n * width, Lerp(base, tip, 0.55) + n * (width * 0.7), tip,
                  Lerp(base, tip, 0.55) - n * (width * 0.7), base - n * width},
                 0.8);
    c.pen.Shade(outer);
    // The inner ear spans 12% to 80% of the length, so the outer colour frames it at both ends.
    const Vec b2 = Lerp(base, tip, 0.12);
    const Vec t2 = Lerp(base, tip, 0.8);
    SmoothClosed(c.cr,
                 {b2 + n * (width * 0.55), Lerp(b2, t2, 0.55) + n * (width * 0.35), t2,
                  Lerp(b2, t2, 0.55) - n * (width * 0.35), b2 - n * (width * 0.55)},
                 0.8);
    c.pen.Shade(inner, {}, 0.5);
}

void Crown(Ctx& c, Vec ctr, double w, double h, const Material& gold, const Rgba& gem) {
    cairo_t* cr = c.cr;
    std::vector<Vec> pts = {{ctr.x - w / 2, ctr.y + h / 2}};
    // Places five peaks across the width, the even ones higher by a quarter of h. With w = 80 they
    // stand 20 apart and the valleys lie 10 to the right of a peak.
    for (int i = 0; i <= 4; ++i) {
        const double x = ctr.x - w / 2 + w * i / 4.0;
        pts.push_back({x, ctr.y - h / 2 - (i % 2 == 0 ? h * 0.25 : 0)});
        // The last peak is on the right edge, so a valley after it would fall outside the crown.
        if (i < 4) {
            pts.push_back({x + w / 8, ctr.y});
        }
    }
    pts.push_back({ctr.x + w / 2, ctr.y + h / 2});
    Polygon(cr, pts);
    c.pen.Shade(gold.Glossy(0.6));
    Gem(c, {ctr.x, ctr.y + h * 0.12}, h * 0.22, gem);
    Gem(c, {ctr.x - w * 0.3, ctr.y + h * 0.18}, h * 0.13, gem);
    Gem(c, {ctr.x + w * 0.3, ctr.y + h * 0.18}, h * 0.13, gem);
}

// Layers a glow, a dark ring, a lighter ring and a highlight. The light stroke is 0.12 rx wide
// over 0.2 rx, so 0.04 rx of dark shows on each side. Both radii must be nonzero, since cairo
// cannot scale by zero.
void Halo(Ctx& c, Vec ctr, double rx, double ry) {
    c.pen.Glow(ctr, rx * 1.6, Rgba::Hex(0xfff2a8, 0.5));
    Ellipse(c.cr, ctr.x, ctr.y, rx, ry);
    c.pen.Stroke(Rgba::Hex(0xb88a2a), rx * 0.2);
    Ellipse(c.cr, ctr.x, ctr.y, rx, ry);
    c.pen.Stroke(Rgba::Hex(0xffe58a), rx * 0.12);
    cairo_new_path(c.cr);
    // Scaling turns a unit arc into part of the ellipse. It is undone before the stroke so that
    // the line keeps an even width; the path itself stays where it was laid. The arc covers the
    // upper left.
    cairo_save(c.cr);
    cairo_translate(c.cr, ctr.x, ctr.y);
    cairo_scale(c.cr, rx, ry);
    cairo_arc(c.cr, 0, 0, 1, kPi * 1.1, kPi * 1.5);
    cairo_restore(c.cr);
    c.pen.Stroke(Rgba::Hex(0xffffff, 0.85), rx * 0.05);
}

// Paints a diamond shape lit from the upper left: gradient fill, outline, then a pale facet on
// top. The size is half the height, and the half width is 0.8 of it.
void Gem(Ctx& c, Vec ctr, double size, const Rgba& color) {
    cairo_t* cr = c.cr;
    Polygon(cr, {{ctr.x, ctr.y - size},
                 {ctr.x + size * 0.8, ctr.y},
                 {ctr.x, ctr.y + size},
                 {ctr.x - size * 0.8, ctr.y}});
    auto grad = Linear(ctr.x - size, ctr.y - size, ctr.x + size, ctr.y + size,
                       {{0, color.Lighter(0.6)}, {0.5, color}, {1, color.Darker(0.45)}});
    cairo_set_source(cr, grad.get());
    cairo_fill_preserve(cr);
    // The outline never gets thinner than 1, so small gems keep an edge: size 5 would give 0.75
    // and is raised to 1, while size 10 gives 1.5.
    c.pen.Stroke(color.Darker(0.65), std::max(size * 0.15, 1.0));
    Polygon(cr, {{ctr.x - size * 0.1, ctr.y - size * 0.7},
                 {ctr.x - size * 0.5, ctr.y - size * 0.05},
                 {ctr.x - size * 0.15, ctr.y - size * 0.1}});
    c.pen.Fill(Rgba{1, 1, 1, 0.75});
}

// Sets one spike on each point of along; an empty list draws nothing.
void Spikes(Ctx& c, const std::vector<Vec>& along, double height, const Material& m, Vec up) {
    for (std::size_t i = 0; i < along.size(); ++i) {
        const Vec p = along[i];
        Vec d = up;
        // An up of exactly {0, -1} with two or more points means the spikes follow the line's
        // slope. Other values of up are used unchanged for all spikes, and their length also
        // scales the spike.
        if (along.size() > 1 && up.x == 0 && up.y == -1) {
            // The slope is taken between the two neighbours; at either end the point itself stands
            // in for the missing one.
            const Vec a = along[i == 0 ? 0 : i - 1], b = along[std::min(i + 1, along.size() - 1)];
            d = (b - a).Normalized().Perp() * -1.0;
            // The perpendicular can fall on either side of the line, depending on the order of the
            // points, so one that points down is flipped.
            if (d.y > 0) {
                d = d * -1.0;
            }
        }
        const Vec n = d.Perp();
        // Heights vary between half and full by a fixed sine pattern, so the row looks uneven yet
        // comes out the same on each run.
        const double h = height * (0.75 + 0.25 * std::sin(double(i) * 1.7));
        SmoothClosed(c.cr, {p + n * (h * 0.35), p + d * h + n * (h * -0.08), p - n * (h * 0.35)}, 0.3);
        c.pen.Shade(m, {}, 0.5);
    }
}

void Mane(Ctx& c, Vec ctr, double radius, int tufts, const Material& m) {
    for (int i = 0; i < tufts; ++i) {
        // Spaces the tufts evenly around the full circle, with a small turn so that none points
        // exactly right. They start at 0.45 of the radius and reach 1.2 of it, which leaves the
        // centre for a head.
        const double a = 2 * kPi * i / tufts + 0.2;
        const Vec dir{std::cos(a), std::sin(a)};
        Leaf(c.cr, ctr + dir * (radius * 0.45), dir, radius * 0.75, radius * 0.28, 0.8);
        c.pen.Shade(m, {}, 0.5);
    }
}

// Draws one closed outline, clockwise from the left shoulder: collar, right edge, wavy hem from
// right to left, then the left edge. Fold lines are added while shading. The left point should
// have the smaller x, since w comes from their difference.
void Cape(Ctx& c, Vec left, Vec right, double length, double flare, const Material& outer,
          const Material& inner) {
    cairo_t* cr = c.cr;
    const double w = right.x - left.x;
    const Vec bl = {left.x - flare, left.y + length};
    const Vec br = {right.x + flare, right.y + length};
    std::vector<Vec> hem;
    const int folds = 5;
    for (int i = 0; i <= folds * 2; ++i) {
        const double t = double(i) / (folds * 2);
        // The hem has 11 points, and each odd one is raised by 6% of the length. The first and
        // last are even, so they match br and bl exactly and meet the side edges.
        hem.push_back(Lerp(br, bl, t) + Vec{0, i % 2 == 0 ? 0 : -length * 0.06});
    }
    std::vector<Vec> pts = {left, {left.x + w * 0.5, left.y - 6}, right};
    for (const Vec& h : hem) {
        pts.push_back(h);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left.x, left.y);
    cairo_curve_to(cr, left.x + w * 0.3, left.y - 8, right.x - w * 0.3, right.y - 8, right.x, right.y);
    cairo_curve_to(cr, right.x + flare * 0.3, right.y + length * 0.4, br.x, br.y - length * 0.3, br.x, br.y);
    // Starts at 1 because the right edge has already ended on hem[0].
    for (std::size_t i = 1; i < hem.size(); ++i) {
        const Vec mid = Lerp(hem[i - 1], hem[i], 0.5) + Vec{0, (i % 2 == 0 ? 1 : -1) * length * 0.03};
        cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, hem[i].x, hem[i].y);
    }
    cairo_curve_to(cr, bl.x, bl.y - length * 0.3, left.x - flare * 0.3, left.y + length * 0.4, left.x,
                   left.y);
    cairo_close_path(cr);
    c.pen.Shade(outer, [&] {
        // Four folds fall at 0.2, 0.4, 0.6 and 0.8 of the width, above the low points of the hem,
        // because both come from the same folds count. Changing that count keeps them aligned.
        for (int i = 1; i < folds; ++i) {
            const double t = double(i) / folds;
            const Vec top = Lerp(left, right, t);
            const Vec bot = Lerp(bl, br, t);
            cairo_move_to(cr, top.x, top.y + length * 0.15);
            cairo_line_to(cr, bot.x, bot.y - length * 0.05);
        }
        c.pen.Stroke(outer.shade.WithAlpha(0.5), std::max(w * 0.04, 2.0));
    });
    (void)inner;
}

} // namespace zt::art
