/*
 * Does the work for turned rectangles: bounds come from the transformed corners, and a hit test
 * takes the point back into local units.
 */
#include "platform/RectTransform.h"

#include <algorithm>

namespace zt {

Rect CornerBounds(const Affine& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.Right(), r.y}), m.Apply({r.x, r.Top()}),
                             m.Apply({r.Right(), r.Top()})};
    // Starting from a real corner, not zero, keeps the origin out of bounds that do not reach it.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool ContainsTurnedPoint(const Affine& m, const Rect& local, Vec2 p) {
    Affine inv;
    if (!m.Invert(inv)) {
        return false; // squashed flat: nothing lands on it
    }
    return local.Contains(inv.Apply(p));
}

} // namespace zt
