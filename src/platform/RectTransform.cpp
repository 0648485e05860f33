#include "platform/RectTransform.h"

#include <algorithm>

namespace zt {

Rect RectTransform::CanvasBounds() const {
    const Rect l = LocalRect();
    const Vec2 corners[4] = {toCanvas.Apply({l.x, l.y}), toCanvas.Apply({l.Right(), l.y}),
                             toCanvas.Apply({l.x, l.Top()}), toCanvas.Apply({l.Right(), l.Top()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::CanvasToLocal(Vec2 p) const {
    Affine inv;
    if (!toCanvas.Invert(inv)) {
        return {1e30f, 1e30f};
    }
    return inv.Apply(p);
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    const Affine& m = toCanvas;
    if (m.b == 0.0f && m.c == 0.0f) {
        // Nearly everything on screen is unturned: every hit test asks every object, so skip the inverse.
        if (m.a == 0.0f || m.d == 0.0f) {
            return false;
        }
        return LocalRect().Contains({(p.x - m.tx) / m.a, (p.y - m.ty) / m.d});
    }
    return LocalRect().Contains(CanvasToLocal(p));
}

} // namespace zt
