/*
 * Paints a world back to front: the side backdrop, then each root's tree, where an object's own
 * components come before its children, so that children cover them. Opacity is multiplied on the
 * way down and a mask's clip encloses the subtree below it. Sizes are worked out in an object's
 * local units and turned into canvas units by its transform, with y growing upwards.
 */
#include "platform/TreeRenderer.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/Polyline.h"
#include "platform/RenderTarget.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

namespace {

float HorizontalFactor(TextAnchor a) {
    // The anchors count row by row from the top, three to a row: value 5 is column 2 and row 1, so
    // the factors are 1.0 across and 0.5 down.
    const int col = int(a) % 3;
    return col == 0 ? 0.0f : (col == 1 ? 0.5f : 1.0f);
}

float VerticalFactor(TextAnchor a) { // 0 = top
    const int row = int(a) / 3;
    return row == 0 ? 0.0f : (row == 1 ? 0.5f : 1.0f);
}

Quad QuadOf(const GameObject& o, Vec2 inset = {}) {
    const Rect l = o.LocalRect();
    const Affine& m = o.toCanvas();
    // The inset comes off both sides, so the centre stays put: a width of 100 with an inset of 10
    // leaves 80. An inset larger than half the side gives zero, not a negative size.
    const float w = std::max(0.0f, l.w - 2.0f * inset.x);
    const float h = std::max(0.0f, l.h - 2.0f * inset.y);
    return {m.Apply(l.Center()), {w * m.ScaleX(), h * m.ScaleY()}, m.AngleDegrees()};
}

void DrawImage(const GameObject& o, const Image& image, float opacity, RenderTarget& target) {
    Color tint = image.color();
    if (const auto* button = o.GetComponent<Button>()) {
        tint = tint * button->StateTint();
    }
    tint.a *= opacity;
    if (tint.a <= 0.0f) {
        return;
    }
    target.DrawImage({image.picture(), QuadOf(o, image.inset()), tint, image.border(), image.cornerRadius(),
                      image.fit() == Image::Fit::PreserveAspect});
}

void DrawText(const GameObject& o, const Text& text, float opacity, RenderTarget& target) {
    Color color = text.color();
    color.a *= opacity;
    // Returning here also spares the shaping of text that would not show.
    if (color.a <= 0.0f || text.text().empty()) {
        return;
    }
    const Vec2 size = o.layout().size;
    const Affine& toCanvas = o.toCanvas();
    const float scale = toCanvas.ScaleY();
    // Lines are broken and fitted in local units and only the result is scaled, so an object that
    // grows or shrinks keeps its line breaks: a font size of 20 at scale 1.5 is drawn at 30.
    const Text::Shaped& shaped = text.Shape(size.x, size.y);
    const Rect local = o.LocalRect();
    const float blockHeight = shaped.lineHeight * float(shaped.lines.size());
    // The spare height is shared out by the anchor. Two lines of 30 in a box of 100 leave 40, so
    // middle alignment starts 20 below the top; a block taller than the box sticks out equally at
    // both ends.
    const float top = local.Top() - (local.h - blockHeight) * VerticalFactor(text.alignment());
    Color outlineColor = text.outlineColor();
    outlineColor.a *= opacity;
    for (std::size_t i = 0; i < shaped.lines.size(); ++i) {
        const float left = local.x + (local.w - shaped.widths[i]) * HorizontalFactor(text.alignment());
        const Vec2 origin = toCanvas.Apply({left, top - shaped.lineHeight * float(i)});
        target.DrawTextLine({shaped.lines[i], origin, shaped.fontSize * scale, shaped.lineHeight * scale,
                             color, text.bold(), text.outline() * scale, outlineColor});
    }
}

void DrawPolyline(const GameObject& o, const Polyline& line, float opacity, RenderTarget& target) {
    Color color = line.color();
    color.a *= opacity;
    const auto& points = line.points();
    if (color.a <= 0.0f || points.empty()) {
        return;
    }
    const Rect local = o.LocalRect();
    const Affine& toCanvas = o.toCanvas();
    // Points are fractions of the object's rectangle, so the line stretches with it: {0.5, 0.5} is
    // its centre.
    const auto at = [&](Vec2 p) {
        return toCanvas.Apply({local.x + p.x * local.w, local.y + p.y * local.h});
    };
    const float scale = toCanvas.ScaleY();
    // Starting at 1 pairs each point with the one before it; a single point gives no segment, only
    // its dot.
    for (std::size_t i = 1; i < points.size(); ++i) {
        target.DrawLine({at(points[i - 1]), at(points[i]), line.thickness() * scale, color});
    }
    const float dot = line.dotSize() * scale;
    if (dot <= 0.0f) {
        return;
    }
    for (const Vec2 p : points) {
        // A corner radius of half the side rounds the square into a disc. Dots come after the
        // segments so that they cover the joints.
        target.DrawImage({{}, {at(p), {dot, dot}, 0.0f}, color, 0.0f, dot * 0.5f});
    }
}

void DrawNode(const GameObject& o, float parentOpacity, RenderTarget& target) {
    // A destroyed object stays in the tree until the end of the frame, so it has to be skipped
    // here, and its subtree with it.
    if (!o.activeSelf() || o.destroyed()) {
        return;
    }
    // Two nested objects at 0.5 each draw the inner one at 0.25; at zero the whole subtree is
    // skipped.
    const float opacity = parentOpacity * o.opacity();
    if (opacity <= 0.0f) {
        return;
    }
    for (const auto& c : o.components()) {
        if (!c->enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(o, *image, opacity, target);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            DrawText(o, *text, opacity, target);
        } else if (const auto* line = dynamic_cast<const Polyline*>(c.get())) {
            DrawPolyline(o, *line, opacity, target);
        }
    }
    const bool clips = o.GetComponent<Mask>() != nullptr;
    if (clips) {
        // Pushed after the object's own components, so the clip holds only for its children. Each
        // push needs its pop below, or later siblings would be clipped too.
        target.PushClip(o.CanvasBounds());
    }
    for (const auto& child : o.children()) {
        DrawNode(*child, opacity, target);
    }
    if (clips) {
        target.PopClip();
    }
}

// Beside the column of a screen wider than 9:16: a backdrop of its own instead of black bars, and on a screen
// turned on its side a phone standing upright with the hint under it, in the middle of each side.
void DrawBackdrop(const World& world, RenderTarget& target) {
    const ScreenShape& screen = world.screen();
    const Rect& column = screen.column;
    if (column.x <= 0.0f) {
        return;
    }
    const Color backdrop = Color::Rgb(12, 10, 20);
    const float y = screen.size.y * 0.5f;
    const float sideWidth = column.x;
    for (const float left : {0.0f, column.Right()}) {
        // With a column from 700 to 1300 on a screen 2000 wide, both sides are 700 wide, centred
        // on 350 and 1650.
        const float width = left == 0.0f ? sideWidth : screen.size.x - left;
        const float cx = left + width * 0.5f;
        target.DrawImage({{}, {{cx, y}, {width, screen.size.y}, 0.0f}, backdrop});
        const std::string& hint = world.landscapeHint();
        // The backdrop is already down by now; a side narrower than 360 just goes without the
        // phone and hint.
        if (!screen.landscape || hint.empty() || width < 360.0f) {
            continue;
        }
        const Color frame = Color::Rgb(120, 110, 150);
        target.DrawImage({{}, {{cx, y + 140}, {170, 290}, 0.0f}, frame, 0.0f, 30.0f});
        // The smaller rectangle in the backdrop's colour hollows out the first one, leaving a
        // frame 14 thick all round.
        target.DrawImage({{}, {{cx, y + 140}, {142, 262}, 0.0f}, backdrop, 0.0f, 20.0f});
        target.DrawImage({{}, {{cx, y + 30}, {44, 10}, 0.0f}, frame, 0.0f, 5.0f});
        constexpr float kHintSize = 64.0f;
        const float textWidth = world.MeasureText(hint, kHintSize);
        const float lineHeight = ApproximateLineHeight(kHintSize);
        target.DrawTextLine({hint,
                             {cx - textWidth * 0.5f, y - 60.0f},
                             kHintSize,
                             lineHeight,
                             Color::Rgb(246, 240, 226),
                             false,
                             0.0f,
                             Color::Clear()});
    }
}

} // namespace

void DrawWorld(World& world, RenderTarget& target) {
    // Must come first: the drawing below reads rectangles and transforms as they stand and would
    // show moved objects at their old places.
    world.EnsureLayout();
    target.SetCanvasSize(world.screen().size);
    target.BeginFrame();
    DrawBackdrop(world, target);
    for (GameObject* root : world.Roots()) {
        DrawNode(*root, 1.0f, target);
    }
    target.EndFrame();
}

} // namespace zt
