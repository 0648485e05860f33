#pragma once

#include "art/Canvas.h"

#include <functional>

namespace zt::art {

// The colours of one surface of a creature: the base and the tones the shading derives from it.
struct Material {
    Rgba base;
    Rgba light;
    Rgba shade;
    Rgba line;
    double gloss = 0.35;

    // Shadows lean toward violet and lights toward warm yellow, as a painter would mix them.
    static Material Of(const Rgba& base, double gloss = 0.35);
    Material Glossy(double g) const;
};

// Eye looks shared by the whole bestiary so that every creature belongs to the same book.
enum class EyeStyle { Round, Fierce, Slit, Glow, Beady, Hollow, Closed };

// Draws shaded shapes in the bestiary's style: soft volume lit from the upper left, a cel shadow on the lower
// right, a rim light, a glossy spot and a coloured line.
class Pen {
public:
    explicit Pen(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }

    double lineWidth = 2.4;

    // Fills the current path as a volume and clears it. `texture` draws inside the shape before the shading.
    void Shade(const Material& m, const std::function<void()>& texture = {}, double depth = 1.0);
    // Flat fill with the line; for small details (teeth, claws, gems) use Shade for anything bigger.
    void Flat(const Rgba& fill, const Rgba& line, double width = -1);
    // Fills without any line.
    void Fill(const Rgba& fill);
    void Stroke(const Rgba& color, double width);
    // A soft glow disc: additive-looking light for spirits, eyes, magic.
    void Glow(Vec c, double radius, const Rgba& color, double strength = 1.0);

    void Eye(Vec c, double r, EyeStyle style, const Rgba& iris, double tilt = 0, bool mirror = false);
    void Smile(Vec c, double w, double h, const Rgba& line);
    // An open mouth with a tongue and optional fangs; `teeth` counts the fangs (0, 2, 4...).
    void OpenMouth(Vec c, double w, double h, int teeth, const Rgba& line);
    void Fangs(Vec a, Vec b, int count, double size, const Rgba& line);
    void Blush(Vec c, double r);

private:
    cairo_t* cr_;
};

// Saves and restores the context's transform and source.
class SaveScope {
public:
    explicit SaveScope(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SaveScope() { cairo_restore(cr_); }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

private:
    cairo_t* cr_;
};

// Surface textures, drawn inside a clip; they take the shape's bounds to spread over.
namespace texture {
void Scales(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& color);
void Spots(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, double rmin,
           double rmax, const Rgba& color);
void Fur(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, double length,
         const Rgba& color);
void Cracks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, const Rgba& color);
void Stripes(cairo_t* cr, double x0, double y0, double x1, double y1, double spacing, double angle,
             double width, const Rgba& color);
void Plates(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& line,
            const Rgba& rivet);
void Bark(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, const Rgba& color);
} // namespace texture

} // namespace zt::art
