#pragma once

#include "platform/Geometry.h"

namespace zt {

// Where an object sits inside its parent's rectangle: anchors (fractions of the parent), a pivot (fraction of
// itself), an offset of the pivot from the anchor point, a size added to the anchored span, scale and
// rotation.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;

    // Results of the last layout pass.
    Vec2 size{100.0f, 100.0f}; // own size in local units
    Affine toCanvas;           // local (pivot-relative, y up) to canvas coordinates
    // Canvas bounds of this object and every shown object below it, a canvas unit wide on each side: a hit
    // test skips the subtrees that cannot hold the point.
    Rect subtreeBounds;

    // What the last layout pass laid this object out from: its parent's rectangle and placement and its own
    // fields. A subtree with nothing marked below it that would be laid out from the same again comes out
    // the same, so the pass leaves it as it is (a row arranged again keeps the cards that did not move).
    struct Inputs {
        Rect parentLocal;
        Affine parentToCanvas;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
        float rotation = 0.0f;
        bool operator==(const Inputs&) const = default;
    };
    Inputs laidOutFrom;
    bool laidOut = false;
    Inputs InputsWith(const Rect& parentLocal, const Affine& parentToCanvas) const {
        return {parentLocal,      parentToCanvas, anchorMin, anchorMax, pivot,
                anchoredPosition, sizeDelta,      scale,     rotation};
    }

    // The rectangle in local units, relative to the pivot.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // Axis-aligned bounds on the canvas.
    Rect CanvasBounds() const;
    bool ContainsCanvasPoint(Vec2 p) const;
    Vec2 CanvasToLocal(Vec2 p) const;

    void StretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

} // namespace zt
