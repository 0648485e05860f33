/*
 * Scrolls a content object under a viewport by changing its anchored position, the only scroll
 * state kept. Dragging, the wheel and ScrollIntoView go through ScrollBy, which moves the content
 * and then clamps it to the overflow measured from the current layout; the normalized position
 * maps that same range to 0..1. While no content is set, scrolling does nothing and the position
 * reads 0.
 */
#include "platform/ScrollRect.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <algorithm>
#include <utility>

namespace zt {

// The content hangs from the viewport's upper left corner; its position runs from 0 to the overflow.
void ScrollRect::SetContent(GameObject& content) {
    content_ = content.ref();
    RectTransform& r = content.rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = {0, 0};
}

Vec2 ScrollRect::Overflow() const {
    GameObject* c = content_.Get();
    if (c == nullptr) {
        return {0, 0};
    }
    // Sizes are current only after the layout has run, so this comes before both reads.
    world().EnsureLayout();
    // Reads of the layout's results mark nothing, so asking for the overflow leaves the fresh layout fresh.
    const Vec2 view = gameObject().layout().size;
    const Vec2 size = c->layout().size;
    // Content smaller than the viewport gives 0 rather than a negative range: 1200 units in a view
    // of 800 overflow by 400, 500 units by 0.
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

void ScrollRect::Clamp() {
    GameObject* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const Vec2 over = Overflow();
    Vec2& p = c->rect().anchoredPosition;
    // Y points up, so the content moves left (negative x) or up (positive y) to show what lies
    // further on; an axis that is switched off is pinned to 0.
    p.x = horizontal ? std::clamp(p.x, -over.x, 0.0f) : 0.0f;
    p.y = vertical ? std::clamp(p.y, 0.0f, over.y) : 0.0f;
}

void ScrollRect::ScrollBy(Vec2 delta) {
    if (GameObject* c = content_.Get()) {
        c->rect().anchoredPosition = c->rect().anchoredPosition + delta;
        Clamp();
    }
}

float ScrollRect::NormalizedPosition() const {
    GameObject* c = content_.Get();
    if (c == nullptr) {
        return 0.0f;
    }
    const Vec2 over = Overflow();
    if (vertical) {
        return over.y > 0 ? std::as_const(*c).rect().anchoredPosition.y / over.y : 0.0f;
    }
    return over.x > 0 ? -std::as_const(*c).rect().anchoredPosition.x / over.x : 0.0f;
}

void ScrollRect::SetNormalizedPosition(float t) {
    GameObject* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const Vec2 over = Overflow();
    t = std::clamp(t, 0.0f, 1.0f);
    if (vertical) {
        c->rect().anchoredPosition.y = t * over.y;
    } else {
        c->rect().anchoredPosition.x = -t * over.x;
    }
}

void ScrollRect::ScrollIntoView(const GameObject& item) {
    GameObject* c = content_.Get();
    if (c == nullptr || !item.IsChildOf(c)) {
        return;
    }
    world().EnsureLayout();
    const Rect view = gameObject().CanvasBounds();
    const Rect box = item.CanvasBounds();
    Vec2 delta{0, 0};
    if (vertical) {
        // An item sticking out at both ends is aligned by its top, since that test comes first.
        if (box.Top() > view.Top()) {
            delta.y = -(box.Top() - view.Top());
        } else if (box.y < view.y) {
            delta.y = view.y - box.y;
        }
    }
    if (horizontal) {
        if (box.x < view.x) {
            delta.x = view.x - box.x;
        } else if (box.Right() > view.Right()) {
            delta.x = -(box.Right() - view.Right());
        }
    }
    if (delta.x != 0.0f || delta.y != 0.0f) {
        ScrollBy(delta); // already in view: leave the layout as it is
    }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    ScrollBy({horizontal ? e.delta.x : 0.0f, vertical ? e.delta.y : 0.0f});
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& e) {
    const float s = e.scrollDelta * wheelStep;
    // A positive wheel delta moves vertical content down, back toward the start; -1 at the default
    // step moves it up 120 units.
    ScrollBy(vertical ? Vec2{0.0f, -s} : Vec2{s, 0.0f});
}

} // namespace zt
