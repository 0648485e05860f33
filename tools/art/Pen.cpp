/*
 * Paints creature parts on a cairo context in layers, from soft fills up to the outline. The
 * painters work on whatever path is current and use it up, while the face parts build their own
 * paths and end in the same fills and strokes. The context is the shared state: cairo's fill,
 * stroke and clip clear the path, and cairo_restore does not bring it back, so a shape needed
 * again is kept as a copy in a PathPtr. The texture functions spread marks over a box and leave
 * trimming to a clip, such as the one Shade sets around its callback.
 */
#include "art/Pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;

// cairo_copy_path hands ownership to the caller, and the copy has to go back through
// cairo_path_destroy rather than delete. With this deleter a PathPtr releases it on every way out,
// including the early returns in Eye.
struct PathFree {
    void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};
using PathPtr = std::unique_ptr<cairo_path_t, PathFree>;

// Fills (shape minus the shape moved by `shift`) inside the shape: a crescent along the edge facing away from
// the shift.
void Crescent(cairo_t* cr, cairo_path_t* path, Vec shift, const Rgba& color) {
    // Undoes the clip, the translation, the even-odd rule and the source together, so the next
    // layer starts from the caller's state.
    SaveScope save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Under the even-odd rule this rectangle minus the moved shape is everything outside the moved
    // shape, and the clip cuts that down to the crescent. It has to reach past the shape on all
    // sides, which limits shapes to within 4000 units of the origin.
    cairo_rectangle(cr, -4000, -4000, 8000, 8000);
    // Comes after the rectangle and the clip, because cairo fixes points under the transform in
    // force when they are added. Only the second copy of the shape is therefore displaced.
    cairo_translate(cr, shift.x, shift.y);
    cairo_append_path(cr, path);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, color);
    cairo_fill(cr);
}

} // namespace

// All tones are computed here once from the base. Changing `base` on a finished Material leaves
// light, shade and line as they were, so a new colour needs a new call.
Material Material::Of(const Rgba& base, double gloss) {
    Material m;
    m.base = base;
    m.light = base.Lighter(0.32).HueToward(55, 0.18);
    m.shade = base.Darker(0.38).HueToward(265, 0.22);
    m.line = base.Darker(0.72).HueToward(280, 0.3);
    m.gloss = gloss;
    return m;
}

// Works on a copy, so one material can serve a dull part and a shiny part of the same creature.
Material Material::Glossy(double g) const {
    Material m = *this;
    m.gloss = g;
    return m;
}

// The path is copied first because the later layers each consume it. Order matters: volume,
// texture, shadow crescent, rim crescent, gloss, then line, each painted over the one before. The
// context comes back with an empty path and with the line's colour and width still set.
void Pen::Shade(const Material& m, const std::function<void()>& texture, double depth) {
    cairo_t* cr = cr_;
    PathPtr path(cairo_copy_path(cr));
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The floor of 1 keeps the gradient radius and the shifts usable when the path is empty or a
    // straight line with no extent.
    const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
    const double size = std::min(w, h);

    // Soft volume: a broad radial light from the upper left.
    {
        auto grad = Radial(x0 + w * 0.36, y0 + h * 0.30, 0, std::max(w, h) * 0.95,
                           {{0.0, m.light}, {0.45, m.base}, {1.0, m.base.Mix(m.shade, 0.55)}});
        cairo_set_source(cr, grad.get());
        cairo_fill_preserve(cr);
    }
    // The fill above preserved the path, so it can serve as the clip here. The scope ends before
    // the crescents, which frees them from this clip and from any transform or source the callback
    // leaves behind.
    if (texture) {
        SaveScope save(cr);
        cairo_clip(cr);
        texture();
    }
    cairo_new_path(cr);
    // For a shape 100 by 60 at depth 1, size is 60 and the shift is 12, so the shape moves by
    // (-9.6, -12) and the shadow is left on the lower right. The limits keep it visible on tiny
    // parts and narrow on large ones. The rim below moves the other way, by (3.6, 3.96), and
    // lights the upper left.
    const double shadeShift = std::clamp(size * 0.2 * depth, 2.0, 22.0);
    Crescent(cr, path.get(), {-shadeShift * 0.8, -shadeShift}, m.shade.WithAlpha(0.55));
    const double rimShift = std::clamp(size * 0.06, 1.2, 5.0);
    Crescent(cr, path.get(), {rimShift, rimShift * 1.1}, m.light.Lighter(0.35).WithAlpha(0.45));
    // Parts no more than 10 units across on their shorter side get no highlight, and neither does
    // a material with zero gloss.
    if (m.gloss > 0 && size > 10) {
        SaveScope save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path.get());
        cairo_clip(cr);
        const double gx = x0 + w * 0.32, gy = y0 + h * 0.24;
        const double gr = std::max(std::min(w, h) * 0.22, 3.0);
        auto grad = Radial(gx, gy, 0, gr, {{0, Rgba{1, 1, 1, m.gloss}}, {1, Rgba{1, 1, 1, 0}}});
        cairo_set_source(cr, grad.get());
        // The path is not part of cairo's saved state, so the ellipse added inside this pair is
        // still there for the fill after it.
        cairo_save(cr);
        cairo_new_path(cr);
        Ellipse(cr, gx, gy, gr * 1.2, gr * 0.75, -0.5);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // The line goes on last, centred on the edge, so it covers the borders of the fill and of both
    // crescents.
    cairo_new_path(cr);
    cairo_append_path(cr, path.get());
    SetColor(cr, m.line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void Pen::Flat(const Rgba& fill, const Rgba& line, double width) {
    SetColor(cr_, fill);
    cairo_fill_preserve(cr_);
    SetColor(cr_, line);
    // Any negative width, including the default, means the pen's own lineWidth. An explicit width
    // applies to this call and leaves the member alone.
    cairo_set_line_width(cr_, width < 0 ? lineWidth : width);
    cairo_stroke(cr_);
}

void Pen::Fill(const Rgba& fill) {
    SetColor(cr_, fill);
    cairo_fill(cr_);
}

void Pen::Stroke(const Rgba& color, double width) {
    SetColor(cr_, color);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

// The gradient ends at the same radius as the disc and reaches zero alpha there, so no rim shows.
// With alpha 0.55 and strength 1 the centre is 0.55, the point 35% out is about 0.25, and the edge
// is 0. Strength scales the alpha and not the radius.
void Pen::Glow(Vec c, double radius, const Rgba& color, double strength) {
    auto grad = Radial(c.x, c.y, 0, radius,
                       {{0, color.WithAlpha(color.a * strength)},
                        {0.35, color.WithAlpha(color.a * strength * 0.45)},
                        {1, color.WithAlpha(0)}});
    cairo_new_path(cr_);
    cairo_set_source(cr_, grad.get());
    cairo_arc(cr_, c.x, c.y, radius, 0, 2 * kPi);
    cairo_fill(cr_);
}

// All sizes are fractions of r. `mirror` reverses the tilt and, for Round and Fierce, the gaze and
// the lid as well, so a pair of eyes can share one tilt value. Beady and Closed use neither tilt
// nor mirror.
void Pen::Eye(Vec c, double r, EyeStyle style, const Rgba& iris, double tilt, bool mirror) {
    cairo_t* cr = cr_;
    const Rgba ink = Rgba::Hex(0x1c1024);
    const double dir = mirror ? -1 : 1;
    cairo_new_path(cr);
    switch (style) {
    case EyeStyle::Glow: {
        Glow(c, r * 2.6, iris.WithAlpha(0.55));
        Ellipse(cr, c.x, c.y, r * 0.85, r * 0.62, tilt * dir);
        Flat(iris.Lighter(0.5), iris.Darker(0.4), 1.2);
        Ellipse(cr, c.x, c.y, r * 0.42, r * 0.3, tilt * dir);
        Fill(Rgba{1, 1, 1, 0.95});
        return;
    }
    case EyeStyle::Hollow: {
        Ellipse(cr, c.x, c.y, r, r * 1.1, tilt * dir);
        Fill(ink);
        // Painted over the dark socket, so the light seems to come from inside it. Glow starts a
        // new path of its own and leaves none behind for the ellipse that follows.
        Glow(c, r * 1.8, iris.WithAlpha(0.7));
        Ellipse(cr, c.x, c.y, r * 0.3, r * 0.3);
        Fill(iris.Lighter(0.6));
        return;
    }
    case EyeStyle::Beady: {
        Ellipse(cr, c.x, c.y, r, r * 1.08);
        // The gradient's centre sits up and to the left, matching the light that Shade uses. It is
        // not mirrored, because both eyes are lit from the same side.
        auto grad = Radial(c.x - r * 0.3, c.y - r * 0.3, 0, r * 1.3, {{0, iris.Lighter(0.3)}, {1, ink}});
        cairo_set_source(cr, grad.get());
        cairo_fill(cr);
        Ellipse(cr, c.x - r * 0.32, c.y - r * 0.38, r * 0.32, r * 0.26);
        Fill(Rgba{1, 1, 1, 0.95});
        Ellipse(cr, c.x + r * 0.35, c.y + r * 0.35, r * 0.14, r * 0.14);
        Fill(Rgba{1, 1, 1, 0.7});
        return;
    }
    case EyeStyle::Closed: {
        cairo_move_to(cr, c.x - r, c.y);
        cairo_curve_to(cr, c.x - r * 0.5, c.y + r * 0.7, c.x + r * 0.5, c.y + r * 0.7, c.x + r, c.y);
        Stroke(ink, std::max(r * 0.28, 1.6));
        return;
    }
    case EyeStyle::Slit: {
        // From here the eye is drawn around the origin in its own tilted frame. The return at the
        // end of the case runs the destructor that restores the transform.
        SaveScope save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, tilt * dir);
        cairo_new_path(cr);
        // An almond with a hard upper lid.
        cairo_move_to(cr, -r * 1.15, r * 0.05);
        cairo_curve_to(cr, -r * 0.5, -r * 0.95, r * 0.6, -r * 0.9, r * 1.15, -r * 0.15);
        cairo_curve_to(cr, r * 0.6, r * 0.85, -r * 0.5, r * 0.85, -r * 1.15, r * 0.05);
        cairo_close_path(cr);
        // Kept for the outline, which is stroked after the pupil and highlight so that it lies
        // over their edges and over the edge of the fill.
        PathPtr almond(cairo_copy_path(cr));
        auto grad =
            Radial(0, -r * 0.2, 0, r * 1.2, {{0, iris.Lighter(0.55)}, {0.6, iris}, {1, iris.Darker(0.35)}});
        cairo_set_source(cr, grad.get());
        cairo_fill(cr);
        Ellipse(cr, 0, 0, r * 0.2, r * 0.68);
        Fill(ink);
        Ellipse(cr, -r * 0.42, -r * 0.3, r * 0.22, r * 0.16);
        Fill(Rgba{1, 1, 1, 0.9});
        cairo_append_path(cr, almond.get());
        Stroke(ink, std::max(r * 0.22, 1.5));
        return;
    }
    case EyeStyle::Round:
    case EyeStyle::Fierce: {
        SaveScope save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, tilt * dir);
        cairo_new_path(cr);
        Ellipse(cr, 0, 0, r * 0.86, r);
        // One copy of the eyeball serves three uses: the white fill, the clip for everything
        // inside it, and the outline stroked once that clip is gone.
        PathPtr white(cairo_copy_path(cr));
        cairo_new_path(cr);
        cairo_append_path(cr, white.get());
        SetColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill_preserve(cr);
        {
            SaveScope inner(cr);
            cairo_clip(cr);
            // Iris and pupil, looking slightly toward the viewer's centre.
            const double ix = r * 0.1 * dir, iy = r * 0.08;
            auto grad = Radial(ix, iy - r * 0.25, 0, r * 0.75,
                               {{0, iris.Lighter(0.35)}, {0.55, iris}, {1, iris.Darker(0.5)}});
            cairo_set_source(cr, grad.get());
            cairo_new_path(cr);
            Ellipse(cr, ix, iy, r * 0.6, r * 0.7);
            cairo_fill(cr);
            Ellipse(cr, ix, iy + r * 0.05, r * 0.3, r * 0.38);
            Fill(ink);
            // The upper lid casts a little shade on the white.
            cairo_new_path(cr);
            Ellipse(cr, 0, -r * 1.05, r * 1.1, r * 0.5);
            Fill(Rgba::Hex(0x6a5a8a, 0.35));
            if (style == EyeStyle::Fierce) {
                // An angry lid: the inner corner pulled down.
                cairo_new_path(cr);
                // The lid's lower edge runs from -0.6r on one side to -0.05r on the other, so it
                // slopes down toward positive x, or toward negative x when mirrored. The polygon
                // overshoots the eyeball freely because the clip trims it.
                cairo_move_to(cr, -r * 1.2 * dir, -r * 1.3);
                cairo_line_to(cr, r * 1.3 * dir, -r * 1.3);
                cairo_line_to(cr, r * 1.3 * dir, -r * 0.05);
                cairo_line_to(cr, -r * 1.2 * dir, -r * 0.6);
                cairo_close_path(cr);
                Fill(ink);
            }
            // The highlights come after the lid so that an angry eye keeps its sparkle where the
            // two overlap.
            Ellipse(cr, ix - r * 0.22, iy - r * 0.3, r * 0.2, r * 0.17);
            Fill(Rgba{1, 1, 1, 0.95});
            Ellipse(cr, ix + r * 0.18, iy + r * 0.28, r * 0.09, r * 0.09);
            Fill(Rgba{1, 1, 1, 0.8});
        }
        cairo_new_path(cr);
        cairo_append_path(cr, white.get());
        Stroke(ink, std::max(r * 0.2, 1.5));
        // The brow stroke sits outside the inner scope on purpose: it runs from -1.1r to 1.15r,
        // past the eyeball's 0.86r half width, and the clip would cut its ends off.
        if (style == EyeStyle::Fierce) {
            cairo_move_to(cr, -r * 1.1 * dir, -r * 0.75);
            cairo_line_to(cr, r * 1.15 * dir, -r * 0.1);
            Stroke(ink, std::max(r * 0.3, 2.0));
        }
        return;
    }
    }
}

void Pen::Smile(Vec c, double w, double h, const Rgba& line) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, c.x - w / 2, c.y);
    // Both control points lie h below the corners, which puts the bottom of the curve at 0.75h. A
    // negative h bends it upward into a frown.
    cairo_curve_to(cr_, c.x - w / 4, c.y + h, c.x + w / 4, c.y + h, c.x + w / 2, c.y);
    Stroke(line, std::max(w * 0.09, 1.8));
}

void Pen::OpenMouth(Vec c, double w, double h, int teeth, const Rgba& line) {
    cairo_t* cr = cr_;
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - w / 2, c.y);
    cairo_curve_to(cr, c.x - w / 6, c.y - h * 0.15, c.x + w / 6, c.y - h * 0.15, c.x + w / 2, c.y);
    cairo_curve_to(cr, c.x + w / 3, c.y + h * 1.1, c.x - w / 3, c.y + h * 1.1, c.x - w / 2, c.y);
    cairo_close_path(cr);
    // The same outline is needed as the fill, as the clip that holds the tongue inside, and as the
    // lip line drawn last.
    PathPtr mouth(cairo_copy_path(cr));
    Fill(Rgba::Hex(0x4a1022));
    {
        SaveScope save(cr);
        cairo_append_path(cr, mouth.get());
        cairo_clip(cr);
        Ellipse(cr, c.x, c.y + h * 0.85, w * 0.3, h * 0.4);
        Fill(Rgba::Hex(0xe0607a));
    }
    if (teeth > 0) {
        // Teeth come in upper and lower pairs at `per` positions. Four gives pairs at 0.3w left
        // and right of the centre, two gives one pair in the middle, one gives a single upper
        // tooth, and an odd count above one loses its extra tooth. The test for one position also
        // avoids dividing by zero.
        const int per = std::max(1, teeth / 2);
        for (int i = 0; i < per; ++i) {
            const double t = per == 1 ? 0.5 : double(i) / (per - 1);
            const double x = c.x - w * 0.3 + t * w * 0.6;
            const double s = w * 0.09;
            for (int side = 0; side < (teeth >= 2 ? 2 : 1); ++side) {
                cairo_new_path(cr);
                if (side == 0) {
                    cairo_move_to(cr, x - s, c.y - h * 0.05);
                    cairo_line_to(cr, x + s, c.y - h * 0.05);
                    cairo_line_to(cr, x, c.y + h * 0.42);
                } else {
                    // Lower teeth point up to 0.45h while the upper ones reach down to 0.42h, so
                    // facing tips stop just short of each other.
                    cairo_move_to(cr, x - s, c.y + h * 0.85);
                    cairo_line_to(cr, x + s, c.y + h * 0.85);
                    cairo_line_to(cr, x, c.y + h * 0.45);
                }
                cairo_close_path(cr);
                Flat(Rgba::Hex(0xfffaf0), line, 1.0);
            }
        }
    }
    cairo_append_path(cr, mouth.get());
    Stroke(line, std::max(w * 0.07, 1.6));
}

void Pen::Fangs(Vec a, Vec b, int count, double size, const Rgba& line) {
    for (int i = 0; i < count; ++i) {
        // Spreads the fangs from a to b with both ends included: three land at 0, 0.5 and 1. A
        // single fang goes to the midpoint, which avoids dividing by zero. A count of zero or less
        // draws nothing.
        const double t = count == 1 ? 0.5 : double(i) / (count - 1);
        const Vec p = Lerp(a, b, t);
        cairo_new_path(cr_);
        cairo_move_to(cr_, p.x - size * 0.45, p.y);
        cairo_line_to(cr_, p.x + size * 0.45, p.y);
        cairo_line_to(cr_, p.x, p.y + size);
        cairo_close_path(cr_);
        Flat(Rgba::Hex(0xfffbf0), line, 1.2);
    }
}

void Pen::Blush(Vec c, double r) {
    auto grad = Radial(c.x, c.y, 0, r, {{0, Rgba::Hex(0xff6f8a, 0.55)}, {1, Rgba::Hex(0xff6f8a, 0)}});
    cairo_new_path(cr_);
    cairo_set_source(cr_, grad.get());
    Ellipse(cr_, c.x, c.y, r, r * 0.65);
    cairo_fill(cr_);
}

namespace texture {

void Scales(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& color) {
    SetColor(cr, color);
    cairo_set_line_width(cr, std::max(size * 0.14, 1.0));
    int row = 0;
    // Rows and columns step by a share of `size`, so it must be positive or the loops never end.
    // At size 20 rows are 12.4 apart and odd rows shift by 10, which makes the arcs overlap like
    // roof tiles.
    for (double y = y0; y < y1 + size; y += size * 0.62, ++row) {
        const double off = (row % 2) * size * 0.5;
        for (double x = x0 - size + off; x < x1 + size; x += size) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, size * 0.5, 0.15 * kPi, 0.85 * kPi);
            cairo_stroke(cr);
        }
    }
}

void Spots(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, double rmin,
           double rmax, const Rgba& color) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(x0, x1), y = rng.Range(y0, y1), r = rng.Range(rmin, rmax);
        cairo_new_path(cr);
        // Half a turn covers every slant, since an ellipse looks the same after 180 degrees. Only
        // the centres are kept within the bounds, so spots may cross the edge.
        Ellipse(cr, x, y, r, r * rng.Range(0.75, 1.0), rng.Range(0, kPi));
        SetColor(cr, color);
        cairo_fill(cr);
    }
}

void Fur(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, double length,
         const Rgba& color) {
    SetColor(cr, color);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        // With y pointing down, half of pi is straight down, so hairs hang within about 29 degrees
        // of vertical. The added shares of l in the curve then sweep them a little to the right.
        const double a = kPi * 0.5 + rng.Range(-0.5, 0.5);
        const double l = length * rng.Range(0.6, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + l * 0.3, y + l * 0.2, x + std::cos(a) * l * 0.6 + l * 0.2,
                       y + std::sin(a) * l * 0.7, x + std::cos(a) * l + l * 0.15, y + std::sin(a) * l);
        cairo_set_line_width(cr, rng.Range(1.0, 2.0));
        cairo_stroke(cr);
    }
}

void Cracks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, const Rgba& color) {
    SetColor(cr, color);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        double a = rng.Range(0, 2 * kPi);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        const int steps = rng.Int(2, 4);
        for (int s = 0; s < steps; ++s) {
            // The turn adds to the previous heading, so a crack wanders onward instead of
            // jittering around one direction. Segment lengths are absolute and do not scale with
            // the bounds.
            a += rng.Range(-0.8, 0.8);
            const double l = rng.Range(6, 16);
            x += std::cos(a) * l;
            y += std::sin(a) * l;
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, rng.Range(1.2, 2.2));
        cairo_stroke(cr);
    }
}

void Stripes(cairo_t* cr, double x0, double y0, double x1, double y1, double spacing, double angle,
             double width, const Rgba& color) {
    SaveScope save(cr);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The full diagonal, used as a half extent, covers the box at any angle: a 30 by 40 box gives
    // 50, while its corners are only 25 from the centre. `spacing` must be positive for the loop
    // to advance.
    const double reach = std::hypot(x1 - x0, y1 - y0);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    SetColor(cr, color);
    for (double x = -reach; x < reach; x += spacing) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, -reach, width, 2 * reach);
        cairo_fill(cr);
    }
}

void Plates(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& line,
            const Rgba& rivet) {
    int row = 0;
    for (double y = y0; y < y1; y += size, ++row) {
        // Odd rows start half a plate to the left, giving a brick pattern with no gap at the left
        // edge. `size` must be positive, since both loops step by it.
        const double off = (row % 2) * size * 0.5;
        for (double x = x0 - off; x < x1; x += size) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, y, size, size);
            SetColor(cr, line);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, x + size * (k == 0 ? 0.16 : 0.84), y + size * 0.18, size * 0.06, 0, 2 * kPi);
                SetColor(cr, rivet);
                cairo_fill(cr);
            }
        }
    }
}

void Bark(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, const Rgba& color) {
    SetColor(cr, color);
    for (double x = x0; x < x1; x += rng.Range(7, 13)) {
        cairo_new_path(cr);
        double px = x;
        cairo_move_to(cr, px, y0);
        for (double y = y0; y < y1; y += 14) {
            // The offset accumulates, so a groove drifts away from its starting column instead of
            // shaking around it. The last point may fall up to 14 units below y1.
            px += rng.Range(-3, 3);
            cairo_line_to(cr, px, y + 14);
        }
        cairo_set_line_width(cr, rng.Range(1.3, 2.6));
        cairo_stroke(cr);
    }
}

} // namespace texture

} // namespace zt::art
