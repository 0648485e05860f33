/*
 * Draws lettering from a built-in stroke alphabet instead of a font. Each character is looked up
 * as a few pen lines on a small grid, scaled to the requested height, slanted and added to the
 * cairo path, and the visible letter comes from stroking that path with a thick round pen.
 * Measuring and path building use the same table and spacing, so centred text stays centred only
 * while the two agree. The drawing routine lays the path again for its layers, from the shadow up
 * to the glint.
 */
#include "art/Glyphs.h"

#include <vector>

namespace zt::art {

namespace {

// Strokes on a 4 x 6 grid, y down from the cap line. Smooth strokes run through their points on a curve.
struct Stroke {
    bool smooth;
    // Read only for smooth strokes; a straight stroke is always left open.
    bool closed;
    // Needs at least one point, because TextPath reads the first one of a straight stroke without
    // checking.
    std::vector<Vec> points;
};

struct Glyph {
    // The advance in grid units, without tracking. It may differ from the extent of the strokes.
    double width;
    std::vector<Stroke> strokes;
};

// Lower case letters share the capital shapes. The lookup works on single bytes, so a character
// encoded in several bytes takes several default entries.
Glyph GlyphFor(char ch) {
    if (ch >= 'a' && ch <= 'z') {
        ch = char(ch - 'a' + 'A');
    }
    switch (ch) {
    case '0':
    case 'O':
        // Zero and the letter O share one outline and differ only in advance, 4.0 against 4.6.
        return {
            ch == 'O' ? 4.6 : 4.0,
            {{true, true, {{2, 0}, {3.6, 0.7}, {4, 3}, {3.6, 5.3}, {2, 6}, {0.4, 5.3}, {0, 3}, {0.4, 0.7}}}}};
    case '1':
        return {3.2, {{false, false, {{0.6, 1.3}, {2, 0}, {2, 6}}}}};
    case '2':
        return {4.0,
                {{true,
                  false,
                  {{0.3, 1.3}, {1.3, 0.15}, {2.7, 0.15}, {3.7, 1.2}, {3.4, 2.7}, {1.8, 4.1}, {0.1, 6}}},
                 {false, false, {{0.1, 6}, {3.9, 6}}}}};
    case '3':
        return {4.0,
                {{true, false, {{0.3, 0.9}, {1.8, 0}, {3.4, 0.6}, {3.3, 2.2}, {1.7, 2.9}}},
                 {true, false, {{1.7, 2.9}, {3.5, 3.5}, {3.7, 5.1}, {2, 6}, {0.2, 5.2}}}}};
    case '4':
        return {4.2, {{false, false, {{3, 6}, {3, 0}, {0, 4.2}, {4.2, 4.2}}}}};
    case '5':
        // Where a letter mixes straight and curved parts, the strokes repeat the meeting point,
        // here (0.35, 2.7). Move both copies together, or a gap opens at the join.
        return {4.0,
                {{false, false, {{3.6, 0}, {0.6, 0}, {0.35, 2.7}}},
                 {true, false, {{0.35, 2.7}, {2, 2.25}, {3.6, 3.1}, {3.7, 4.9}, {2.1, 6}, {0.2, 5.4}}}}};
    case '6':
        return {4.0,
                {{true,
                  false,
                  {{3.4, 0.4},
                   {2, 0},
                   {0.5, 1.1},
                   {0, 3.4},
                   {0.5, 5.4},
                   {2, 6},
                   {3.5, 5.3},
                   {3.8, 4},
                   {3, 2.9},
                   {1.6, 2.8},
                   {0.15, 3.7}}}}};
    case '7':
        return {4.0, {{false, false, {{0, 0}, {4, 0}, {1.5, 6}}}}};
    case '8':
        return {4.0,
                {{true, true, {{2, 0}, {3.3, 0.6}, {3.3, 2.2}, {2, 2.8}, {0.7, 2.2}, {0.7, 0.6}}},
                 {true, true, {{2, 2.8}, {3.7, 3.6}, {3.8, 5.2}, {2, 6}, {0.2, 5.2}, {0.3, 3.6}}}}};
    case '9':
        return {4.0,
                {{true,
                  false,
                  {{0.6, 5.6},
                   {2, 6},
                   {3.5, 4.9},
                   {4, 2.6},
                   {3.5, 0.6},
                   {2, 0},
                   {0.5, 0.7},
                   {0.2, 2},
                   {1, 3.2},
                   {2.4, 3.2},
                   {3.85, 2.3}}}}};
    case 'A':
        return {4.4,
                {{false, false, {{0, 6}, {2.2, 0}, {4.4, 6}}}, {false, false, {{0.9, 4.1}, {3.5, 4.1}}}}};
    case 'B':
        return {4.0,
                {{false, false, {{2.2, 2.8}, {0, 2.8}, {0, 0}, {2.1, 0}}},
                 {true, false, {{2.1, 0}, {3.3, 0.55}, {3.3, 2.25}, {2.2, 2.8}}},
                 {true, false, {{2.2, 2.8}, {3.8, 3.6}, {3.8, 5.25}, {2.3, 6}}},
                 {false, false, {{2.3, 6}, {0, 6}, {0, 2.8}}}}};
    case 'C':
        return {
            4.0,
            {{true, false, {{3.9, 1.1}, {2.5, 0}, {0.7, 0.6}, {0, 3}, {0.7, 5.4}, {2.5, 6}, {3.9, 4.9}}}}};
    case 'D':
        return {4.2,
                {{false, false, {{1.8, 0}, {0, 0}, {0, 6}, {1.8, 6}}},
                 {true, false, {{1.8, 0}, {3.5, 0.8}, {4.2, 3}, {3.5, 5.2}, {1.8, 6}}}}};
    case 'E':
        return {3.8,
                {{false, false, {{3.8, 0}, {0, 0}, {0, 6}, {3.8, 6}}}, {false, false, {{0, 3}, {3, 3}}}}};
    case 'N':
        return {4.2, {{false, false, {{0, 6}, {0, 0}, {4.2, 6}, {4.2, 0}}}}};
    case 'R':
        return {4.2,
                {{false, false, {{0, 6}, {0, 0}, {2.2, 0}}},
                 {true, false, {{2.2, 0}, {3.6, 0.7}, {3.6, 2.4}, {2.2, 3.1}}},
                 {false, false, {{2.2, 3.1}, {0, 3.1}}},
                 {false, false, {{1.9, 3.1}, {4.2, 6}}}}};
    case 'S':
        return {4.0,
                {{true,
                  false,
                  {{3.7, 0.9},
                   {2.2, 0},
                   {0.6, 0.45},
                   {0.4, 2},
                   {2, 2.95},
                   {3.6, 3.95},
                   {3.5, 5.5},
                   {1.8, 6},
                   {0.2, 5.1}}}}};
    case 'W':
        return {5.6, {{false, false, {{0, 0}, {1.3, 6}, {2.8, 1.6}, {4.3, 6}, {5.6, 0}}}}};
    case 'F':
        return {3.6, {{false, false, {{3.6, 0}, {0, 0}, {0, 6}}}, {false, false, {{0, 3}, {2.9, 3}}}}};
    case 'G':
        return {4.2,
                {{true, false, {{3.9, 1.0}, {2.5, 0}, {0.7, 0.6}, {0, 3}, {0.7, 5.4}, {2.5, 6}, {4.0, 5.2}}},
                 {false, false, {{4.0, 5.2}, {4.0, 3.4}, {2.4, 3.4}}}}};
    case 'H':
        return {4.0,
                {{false, false, {{0, 0}, {0, 6}}},
                 {false, false, {{4, 0}, {4, 6}}},
                 {false, false, {{0, 3}, {4, 3}}}}};
    case 'I':
        return {1.0, {{false, false, {{0.5, 0}, {0.5, 6}}}}};
    case 'J':
        return {3.4,
                {{false, false, {{3.2, 0}, {3.2, 4.2}}},
                 {true, false, {{3.2, 4.2}, {2.6, 5.7}, {1.2, 5.8}, {0.2, 4.8}}}}};
    case 'K':
        return {4.0,
                {{false, false, {{0, 0}, {0, 6}}},
                 {false, false, {{3.9, 0}, {0, 3.6}}},
                 {false, false, {{1.3, 2.6}, {4.0, 6}}}}};
    case 'L':
        return {3.4, {{false, false, {{0, 0}, {0, 6}, {3.4, 6}}}}};
    case 'M':
        return {5.0, {{false, false, {{0, 6}, {0, 0}, {2.5, 4.2}, {5, 0}, {5, 6}}}}};
    case 'P':
        return {3.9,
                {{false, false, {{0, 6}, {0, 0}, {2.0, 0}}},
                 {true, false, {{2.0, 0}, {3.5, 0.7}, {3.5, 2.6}, {2.0, 3.3}}},
                 {false, false, {{2.0, 3.3}, {0, 3.3}}}}};
    case 'Q':
        return {4.6,
                {{true,
                  true,
                  {{2.3, 0}, {4.1, 0.7}, {4.6, 3}, {4.1, 5.3}, {2.3, 6}, {0.5, 5.3}, {0, 3}, {0.5, 0.7}}},
                 {false, false, {{2.9, 4.4}, {4.6, 6.2}}}}};
    case 'T':
        return {4.2, {{false, false, {{0, 0}, {4.2, 0}}}, {false, false, {{2.1, 0}, {2.1, 6}}}}};
    case 'U':
        return {4.0,
                {{false, false, {{0, 0}, {0, 4}}},
                 {true, false, {{0, 4}, {0.6, 5.6}, {2, 6}, {3.4, 5.6}, {4, 4}}},
                 {false, false, {{4, 4}, {4, 0}}}}};
    case 'V':
        return {4.4, {{false, false, {{0, 0}, {2.2, 6}, {4.4, 0}}}}};
    case 'X':
        return {4.2, {{false, false, {{0, 0}, {4.2, 6}}}, {false, false, {{4.2, 0}, {0, 6}}}}};
    case 'Y':
        return {4.2,
                {{false, false, {{0, 0}, {2.1, 3.2}, {4.2, 0}}}, {false, false, {{2.1, 3.2}, {2.1, 6}}}}};
    case 'Z':
        return {4.0, {{false, false, {{0, 0}, {4, 0}, {0, 6}, {4, 6}}}}};
    case '/':
        // The slash runs 0.2 beyond the cap line and the baseline, so its ink is slightly taller
        // than the nominal height.
        return {3.0, {{false, false, {{3.0, -0.2}, {0, 6.2}}}}};
    case '-':
        return {2.6, {{false, false, {{0.2, 3.4}, {2.4, 3.4}}}}};
    case '!':
        // The dot is a stroke only 0.05 long. It shows as a dot because DrawText sets round line
        // caps, which widen it to the full pen width.
        return {1.2, {{false, false, {{0.6, 0}, {0.6, 4.1}}}, {false, false, {{0.6, 5.75}, {0.6, 5.8}}}}};
    case '+':
        return {4.0, {{false, false, {{2, 1.2}, {2, 4.8}}}, {false, false, {{0.2, 3}, {3.8, 3}}}}};
    default:
        // A space ends up here, as does any character without a shape: it advances 2.4 units and
        // draws nothing.
        return {2.4, {}};
    }
}

} // namespace

// Measures advances only, leaving out pen thickness, outline and slant. At height 60 and tracking
// 0.1, "10" gives 32 + 6 + 40 = 78, and empty text gives 0.
double TextWidth(std::string_view text, const Lettering& s) {
    const double unit = s.height / 6.0;
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += GlyphFor(text[i]).width * unit;
        // Tracking goes between characters, not after the last one, so that it does not push
        // centred text to the left.
        if (i + 1 < text.size()) {
            w += s.tracking * s.height;
        }
    }
    return w;
}

// Adds the text to the current path, with x at the left edge and y on the baseline. It neither
// clears the path nor strokes it, so the caller does both.
void TextPath(cairo_t* cr, std::string_view text, double x, double y, const Lettering& s) {
    const double unit = s.height / 6.0;
    for (char ch : text) {
        const Glyph g = GlyphFor(ch);
        for (const Stroke& st : g.strokes) {
            std::vector<Vec> pts;
            for (const Vec& p : st.points) {
                // Grid row 0 lands on the cap line and row 6 on the baseline. The slant shifts a
                // point in proportion to its height above the baseline: with height 60 and slant
                // 0.2, the cap line moves 12 to the right and the baseline stays put.
                const double py = y - s.height + p.y * unit;
                pts.push_back({x + p.x * unit + (y - py) * s.slant, py});
            }
            if (st.smooth) {
                if (st.closed) {
                    SmoothClosed(cr, pts, 1.0);
                } else {
                    SmoothOpen(cr, pts, 1.0);
                }
            } else {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, pts[0].x, pts[0].y);
                for (std::size_t i = 1; i < pts.size(); ++i) {
                    cairo_line_to(cr, pts[i].x, pts[i].y);
                }
            }
        }
        // Tracking is added after the last character too, which does no harm because x is a local
        // copy.
        x += g.width * unit + s.tracking * s.height;
    }
}

// Draws one line of text centred on cx. Any path the caller had pending is lost, since cairo_save
// does not keep it, while the caller's line settings and transform are restored at the end. The
// fill pattern stays owned by the caller; cairo takes its own reference.
void DrawText(cairo_t* cr, std::string_view text, double cx, double baseline, const Lettering& s,
              cairo_pattern_t* fill, const Rgba& outline, double outlineWidth) {
    // Slanting moves the cap line right by slant times height, so the start moves back by half of
    // that. The text is then centred at half its height.
    const double x = cx - TextWidth(text, s) / 2 - s.slant * s.height / 2;
    // The weight is a fraction of the letter height, so lettering keeps its proportions at every
    // size.
    const double w = s.weight * s.height;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    TextPath(cr, text, x, baseline, s);
    // A drop shadow, the outline, the fill, and a glint along the top.
    cairo_save(cr);
    // The shift must come before the path is built, because cairo transforms points as they are
    // added. Moving afterwards would leave the shadow exactly under the letters.
    cairo_translate(cr, 0, w * 0.35);
    cairo_new_path(cr);
    TextPath(cr, text, x, baseline, s);
    SetColor(cr, outline.WithAlpha(outline.a * 0.5));
    cairo_set_line_width(cr, w + outlineWidth * 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    TextPath(cr, text, x, baseline, s);
    SetColor(cr, outline);
    // Half of any stroke falls on each side of the line, hence the doubling. With w = 9 and an
    // outline of 3 the pen is 15 wide, and 3 remain visible on each side once the fill covers the
    // middle.
    cairo_set_line_width(cr, w + outlineWidth * 2);
    cairo_stroke_preserve(cr);
    // The letters are lines, not areas, so the fill pattern is applied with a stroke of width w
    // along the preserved path.
    cairo_set_source(cr, fill);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    // The glint moves up and to the left by about 0.22 w and is 0.28 w wide, so it reaches about
    // 0.36 w from the centre line and stays within the letter's half width of 0.5 w.
    cairo_translate(cr, -w * 0.12, -w * 0.18);
    TextPath(cr, text, x, baseline, s);
    SetColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_set_line_width(cr, w * 0.28);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace zt::art
