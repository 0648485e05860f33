#pragma once

#include "art/Canvas.h"

#include <string_view>

namespace zt::art {

// A small stroke alphabet of our own (digits, the letters the marks spell, "!"), so that lettering never
// depends on which fonts a machine has.
struct Lettering {
    double height = 40;     // cap height
    double weight = 0.18;   // stroke width as a fraction of the height
    double tracking = 0.22; // gap between letters, fraction of the height
    double slant = 0.0;     // italic lean, x per y
};

double TextWidth(std::string_view text, const Lettering& style);
// Appends the letters' centre lines to the current path with (x, y) the left end of the baseline.
void TextPath(cairo_t* cr, std::string_view text, double x, double y, const Lettering& style);
// Thick outlined lettering, centred on (cx, baseline): outline, then the fill (a pattern or colour), then a
// thin highlight along the top of each stroke.
void DrawText(cairo_t* cr, std::string_view text, double cx, double baseline, const Lettering& style,
              cairo_pattern_t* fill, const Rgba& outline, double outlineWidth);

} // namespace zt::art
