#include "platform/RectTransform.h"

#include <algorithm>

namespace zt {

Rect CornerBounds(const Affine& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.Right(), r.y}), m.Apply({r.x, r.Top()}),
                             m.Apply({r.Right(), r.Top()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::BoundsUnder(const Affine& m) const {
    return CornerBounds(m, LocalRect());
}

bool RectTransform::ContainsPointUnder(const Affine& m, Vec2 p) const {
    if (m.b == 0.0f && m.c == 0.0f) {
        // Nearly everything on screen is unturned: every hit test asks every object, so skip the inverse.
        if (m.a == 0.0f || m.d == 0.0f) {
            return false;
        }
        return LocalRect().Contains({(p.x - m.tx) / m.a, (p.y - m.ty) / m.d});
    }
    Affine inv;
    if (!m.Invert(inv)) {
        return false; // squashed flat: nothing lands on it
    }
    return LocalRect().Contains(inv.Apply(p));
}

} // namespace zt
