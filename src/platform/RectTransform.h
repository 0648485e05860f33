#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace zt {

// Where an object sits inside its parent's rectangle: anchors (fractions of the parent), a pivot (fraction of
// itself), an offset of the pivot from the anchor point, a size added to the anchored span, scale and
// rotation. These are the layout's inputs: game code writes them through GameObject::rect(), which marks the
// object's layout stale, and the layout pass reads them (a row or a fitter writes some of its children's).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;

    void StretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// What the layout pass worked out for an object from its RectTransform and its parent's rectangle. Only the
// pass writes it; everything else reads it through GameObject::layout(), which marks nothing.
struct LayoutResult {
    Vec2 size{100.0f, 100.0f}; // own size in local units
    // Local (pivot-relative, y up) to the parent's local units. Nothing here depends on where the parent sits
    // on the canvas, so a card that moves leaves everything below it as it was; the canvas transform is the
    // product along the path (GameObject::toCanvas).
    Affine toParent;
    // Bounds of this object and every shown object below it, in local units and in the parent's: a hit test
    // skips the subtrees that cannot hold the point, and a parent joins its children's without transforming
    // them again.
    Rect subtreeBounds;
    Rect boundsInParent;

    // What the last pass laid this object out in: its parent's rectangle. Its inputs change only through
    // GameObject::rect(), which marks it, or through the row it sits in, which notes it; a subtree with
    // nothing marked below it that would be laid out in the same rectangle again comes out the same, so the
    // pass leaves it as it is (a row arranged again keeps the cards that did not move).
    Rect laidOutIn;
    Rect laidOutLocal; // GameObject::LocalRect() as of then, which its subtree bounds start from
    bool laidOut = false;

    // The canvas transform as worked out for a layout generation (or kept, see GameObject::toCanvas).
    static constexpr std::uint64_t kCanvasKept = ~std::uint64_t{0};
    mutable Affine canvasCache;
    mutable std::uint64_t canvasStamp = 0;
};

// Whether `p` lies in the rectangle `local` (local units) under the transform `m`, for hit tests.
bool ContainsTurnedPoint(const Affine& m, const Rect& local, Vec2 p);
inline bool ContainsPointUnder(const Affine& m, const Rect& local, Vec2 p) {
    if (m.b == 0.0f && m.c == 0.0f) {
        // Nearly everything on screen is unturned: every hit test asks many objects, so skip the inverse.
        return m.a != 0.0f && m.d != 0.0f && local.Contains({(p.x - m.tx) / m.a, (p.y - m.ty) / m.d});
    }
    return ContainsTurnedPoint(m, local, p);
}

// Axis-aligned bounds of `r` under any transform.
Rect CornerBounds(const Affine& m, const Rect& r);

// The same up to rounding, for pruning hit tests: a rectangle that is not turned, as nearly every one is,
// takes two corners.
inline Rect CoveringRect(const Affine& m, const Rect& r) {
    if (m.b != 0.0f || m.c != 0.0f) {
        return CornerBounds(m, r);
    }
    const float x0 = m.a * r.x + m.tx, x1 = m.a * r.Right() + m.tx;
    const float y0 = m.d * r.y + m.ty, y1 = m.d * r.Top() + m.ty;
    return {x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 - x0 : x0 - x1, y0 < y1 ? y1 - y0 : y0 - y1};
}

} // namespace zt
