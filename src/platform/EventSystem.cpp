#include "platform/EventSystem.h"

#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt {

namespace {

// Whether the point can be on a shown object or anything below it, a canvas unit wide on each side so that
// rounding never decides a hit at the edge.
bool MayHold(const GameObject& o, const Affine& parentToCanvas, Vec2 p) {
    if (!o.activeSelf() || o.destroyed()) {
        return false;
    }
    constexpr float kSlack = 1.0f;
    const Rect b = CoveringRect(parentToCanvas, o.rect().boundsInParent); // a read: the layout stays fresh
    return p.x >= b.x - kSlack && p.x <= b.Right() + kSlack && p.y >= b.y - kSlack && p.y <= b.Top() + kSlack;
}

// Walks the tree in drawing order from an object that may hold the point and keeps the last (frontmost)
// graphic under it. The canvas transforms come down with the walk: after a layout pass every shown object's
// is its parent's times its own (GameObject::toCanvas works them out the same way). The children are sorted
// out in the loop, which touches each one's memory once and goes down only where the point may be.
void HitWalk(GameObject& o, const Affine& parentToCanvas, Vec2 p, GameObject*& best) {
    const RectTransform& r = std::as_const(o).rect();
    const Affine toCanvas = parentToCanvas * r.toParent;
    if (const auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && !g->blocksRaycasts()) {
        return;
    }
    const bool inside = r.ContainsPointUnder(toCanvas, p);
    if (o.GetComponent<Mask>() != nullptr && !inside) {
        return;
    }
    if (inside) {
        if (const auto* g = o.GetComponent<Graphic>(); g != nullptr && g->raycastTarget() && g->enabled()) {
            best = &o;
        }
    }
    for (const auto& child : o.children()) {
        if (MayHold(*child, toCanvas, p)) {
            HitWalk(*child, toCanvas, p, best);
        }
    }
}

// Calls `fn` on every live component of `o` that handles the event, as each behaviour of an object hears it.
template <class Handler> bool Listens(const GameObject& o) {
    return (o.kinds() & kHandlerBit<Handler>) != 0;
}
template <class Handler> bool Listens(const Component& c) {
    return (c.kinds() & kHandlerBit<Handler>) != 0;
}

template <class Handler, class Fn> void Dispatch(GameObject* o, const Fn& fn) {
    static_assert(kHandlerBit<Handler> != 0, "every handler needs its bit");
    if (o == nullptr || !Listens<Handler>(*o)) {
        return;
    }
    // The listeners are taken down first (a handler may add or remove components); nearly always there is
    // one, which needs no list.
    Ref<Component> first;
    std::vector<Ref<Component>> more;
    std::size_t count = 0;
    for (const auto& c : o->components()) {
        if (Listens<Handler>(*c) && c->IsActiveAndEnabled()) {
            if (count++ == 0) {
                first = c->ref();
            } else {
                more.push_back(c->ref());
            }
        }
    }
    const auto call = [&fn](const Ref<Component>& t) {
        if (t) {
            if (Handler* h = t->template AsHandler<Handler>()) {
                fn(*h);
            }
        }
    };
    call(first);
    for (const auto& t : more) {
        call(t);
    }
}

template <class Handler> Handler* HandlerOn(GameObject* o) {
    if (o == nullptr || !Listens<Handler>(*o)) {
        return nullptr;
    }
    for (const auto& c : o->components()) {
        if (Listens<Handler>(*c) && c->IsActiveAndEnabled()) {
            return c->template AsHandler<Handler>();
        }
    }
    return nullptr;
}

} // namespace

template <class Handler> GameObject* EventSystem::HandlerFor(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->parent()) {
        if (HandlerOn<Handler>(o) != nullptr) {
            return o;
        }
    }
    return nullptr;
}

GameObject* EventSystem::HitTest(Vec2 p) {
    world_.EnsureLayout();
    // A click asks three times at one point (is it covered, the press, the release) with nothing in between
    // that moves or hides anything.
    if (lastHit_.epoch == world_.hitEpoch() && lastHit_.point == p &&
        (lastHit_.raw == nullptr || lastHit_.object.Is(lastHit_.raw))) {
        return lastHit_.raw;
    }
    GameObject* best = nullptr;
    world_.VisitRoots([&](GameObject& root) {
        if (MayHold(root, Affine{}, p)) {
            HitWalk(root, Affine{}, p, best);
        }
    });
    lastHit_ = {world_.hitEpoch(), p, best != nullptr ? best->ref() : nullptr, best};
    return best;
}

void EventSystem::UpdateHover(GameObject* hit) {
    // The chain under the pointer is the same as last time on most pointer events (a drag over one zone, a
    // press where the pointer rested): nothing enters or leaves, and no list is built.
    bool same = true;
    std::size_t depth = 0;
    for (GameObject* o = hit; o != nullptr && same; o = o->parent(), ++depth) {
        same = depth < hovered_.size() && hovered_[depth].Is(o);
    }
    if (same && depth == hovered_.size()) {
        return;
    }
    std::size_t chain = 0;
    for (const GameObject* o = hit; o != nullptr; o = o->parent()) {
        ++chain;
    }
    std::vector<Ref<GameObject>> now;
    now.reserve(chain);
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        now.push_back(o->ref());
    }
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Is(o); });
    };
    const std::vector<Ref<GameObject>> before = std::move(hovered_);
    hovered_ = now;
    for (const auto& r : before) {
        if (GameObject* o = r.Get(); o != nullptr && !contains(now, o)) {
            Dispatch<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (GameObject* o = it->Get(); o != nullptr && !contains(before, o)) {
            Dispatch<IPointerEnterHandler>(o, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        }
    }
}

void EventSystem::PointerDown(Vec2 p) {
    data_.position = p;
    data_.pressPosition = p;
    data_.delta = {0, 0};
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    GameObject* hit = HitTest(p);
    UpdateHover(hit);
    pressed_ = true;
    pressTarget_ = hit != nullptr ? hit->ref() : nullptr;
    Dispatch<IPointerDownHandler>(HandlerFor<IPointerDownHandler>(hit),
                                  [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    GameObject* click = HandlerFor<IPointerClickHandler>(hit);
    clickTarget_ = click != nullptr ? click->ref() : nullptr;
    GameObject* drag = HandlerFor<IBeginDragHandler>(hit);
    if (drag == nullptr) {
        drag = HandlerFor<IDragHandler>(hit);
    }
    dragTarget_ = drag != nullptr ? drag->ref() : nullptr;
}

void EventSystem::PointerMove(Vec2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    if (!pressed_) {
        UpdateHover(HitTest(p));
        return;
    }
    if (!data_.dragging) {
        const Vec2 moved = p - data_.pressPosition;
        if (std::hypot(moved.x, moved.y) < kDragThreshold || !dragTarget_) {
            return;
        }
        data_.dragging = true;
        data_.pointerDrag = dragTarget_.Get();
        clickTarget_ = nullptr; // a drag is never a click
        Dispatch<IBeginDragHandler>(dragTarget_.Get(),
                                    [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    UpdateHover(HitTest(p));
    Dispatch<IDragHandler>(dragTarget_.Get(), [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 p) {
    if (!pressed_) {
        return;
    }
    data_.delta = p - data_.position;
    data_.position = p;
    pressed_ = false;
    GameObject* hit = HitTest(p);
    Dispatch<IPointerUpHandler>(HandlerFor<IPointerUpHandler>(pressTarget_.Get()),
                                [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.dragging) {
        // The zone hears of the drop before the dragged object hears the drag is over.
        Dispatch<IDropHandler>(HandlerFor<IDropHandler>(hit), [this](IDropHandler& h) { h.OnDrop(data_); });
        Dispatch<IEndDragHandler>(dragTarget_.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    } else if (GameObject* click = clickTarget_.Get()) {
        if (HandlerFor<IPointerClickHandler>(hit) == click) {
            Dispatch<IPointerClickHandler>(click,
                                           [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        }
    }
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    pressTarget_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
    // What lies under the pointer after a release is settled by the next pointer event: the handlers have
    // usually just changed the screen, and laying it out again here would be thrown away by the next frame.
}

void EventSystem::Scroll(Vec2 p, float steps) {
    data_.position = p;
    data_.scrollDelta = steps;
    Dispatch<IScrollHandler>(HandlerFor<IScrollHandler>(HitTest(p)),
                             [this](IScrollHandler& h) { h.OnScroll(data_); });
    data_.scrollDelta = 0;
}

void EventSystem::Cancel() {
    if (data_.dragging) {
        Dispatch<IEndDragHandler>(dragTarget_.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    pressed_ = false;
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    pressTarget_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
    hovered_.clear();
}

} // namespace zt
