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

constexpr float kSlack = 1.0f; // canvas units

// Whether the point can be on a shown object or anything below it, a canvas unit wide on each side so that
// rounding never decides a hit at the edge.
bool MayHold(const GameObject& o, const Affine& parentToCanvas, Vec2 p) {
    if (!o.activeSelf() || o.destroyed()) {
        return false;
    }
    const Rect b = CoveringRect(parentToCanvas, o.layout().boundsInParent); // a read: the layout stays fresh
    return p.x >= b.x - kSlack && p.x <= b.Right() + kSlack && p.y >= b.y - kSlack && p.y <= b.Top() + kSlack;
}

// The same question for every child of one object, asked in that object's own units: the point and the
// slack are taken there once, and each child's bounds (kept in those units) cost four comparisons instead
// of a transform. Only for the unturned, unflattened objects nearly everything is; the slack dwarfs the
// rounding of either way, so both let through whatever the exact test below could hit.
class ChildProbe {
public:
    ChildProbe(const Affine& toCanvas, Vec2 p) : toCanvas_(toCanvas), p_(p) {
        constexpr float kSmallest = 1e-6f; // flatter than this and the slack in local units is no number
        if (toCanvas.b != 0.0f || toCanvas.c != 0.0f || std::fabs(toCanvas.a) < kSmallest ||
            std::fabs(toCanvas.d) < kSmallest) {
            return;
        }
        local_ = true;
        const Vec2 q{(p.x - toCanvas.tx) / toCanvas.a, (p.y - toCanvas.ty) / toCanvas.d};
        const Vec2 slack{kSlack / std::fabs(toCanvas.a), kSlack / std::fabs(toCanvas.d)};
        low_ = q - slack;
        high_ = q + slack;
    }
    bool Admits(const GameObject& child) const {
        if (!local_) {
            return MayHold(child, toCanvas_, p_);
        }
        if (!child.activeSelf() || child.destroyed()) {
            return false;
        }
        const Rect& b = child.layout().boundsInParent;
        return b.x <= high_.x && b.Right() >= low_.x && b.y <= high_.y && b.Top() >= low_.y;
    }

private:
    const Affine& toCanvas_;
    Vec2 p_;
    bool local_ = false;
    Vec2 low_, high_;
};

// `parent * own` as Affine's product gives it, with the terms that are zero for two unturned transforms left
// out: adding a zero product changes no value (at most the sign of a zero, which no test below sees).
Affine Compose(const Affine& parent, const Affine& own) {
    if (parent.b == 0.0f && parent.c == 0.0f && own.b == 0.0f && own.c == 0.0f) {
        return {parent.a * own.a,
                0.0f,
                0.0f,
                parent.d * own.d,
                parent.a * own.tx + parent.tx,
                parent.d * own.ty + parent.ty};
    }
    return parent * own;
}

bool TakesHits(const Graphic* g) {
    return g != nullptr && g->raycastTarget() && g->enabled();
}

// Whether a visit could change the answer, looked at two levels deep: a third of the objects a test reached
// were labels and pictures with no children that take no hits, and the layers kept across scenes (the save
// notice, the overlay) hold nothing shown most of the time.
bool MayTakeHitsItself(const GameObject& o) {
    return TakesHits(o.GetComponent<Graphic>());
}
bool WorthVisiting(const GameObject& o) {
    if (MayTakeHitsItself(o)) {
        return true;
    }
    return std::any_of(o.children().begin(), o.children().end(), [](const OwnedObject& c) {
        return c->activeSelf() && !c->destroyed() && (!c->children().empty() || MayTakeHitsItself(*c));
    });
}

// Walks the tree in drawing order from an object that may hold the point and keeps the last (frontmost)
// graphic under it. The canvas transforms come down with the walk: after a layout pass every shown object's
// is its parent's times its own (GameObject::toCanvas works them out the same way). The children are sorted
// out in the loop, which touches each one's memory once and goes down only where the point may be.
void HitWalk(GameObject& o, const Affine& parentToCanvas, Vec2 p, GameObject*& best) {
    if (const auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && !g->blocksRaycasts()) {
        return;
    }
    const Affine toCanvas = Compose(parentToCanvas, o.layout().toParent);
    const bool inside = ContainsPointUnder(toCanvas, o.LocalRect(), p);
    if (!inside && o.GetComponent<Mask>() != nullptr) {
        return;
    }
    if (inside) {
        if (TakesHits(o.GetComponent<Graphic>())) {
            best = &o;
        }
    }
    if (o.children().empty()) {
        return;
    }
    const ChildProbe probe(toCanvas, p);
    for (const auto& child : o.children()) {
        if (probe.Admits(*child) && WorthVisiting(*child)) {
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
    const Affine canvas{};
    const ChildProbe probe(canvas, p);
    world_.VisitRoots([&](GameObject& root) {
        if (probe.Admits(root) && WorthVisiting(root)) {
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
    // The lists live on in spare buffers between calls; a handler that comes back in here finds them taken
    // and makes its own.
    std::vector<Ref<GameObject>> before = std::exchange(hovered_, std::move(spareHovered_));
    hovered_.clear();
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        hovered_.push_back(o->ref());
    }
    std::vector<Ref<GameObject>> now = std::move(spareNow_);
    now.assign(hovered_.begin(), hovered_.end());
    // Both lists run from an object up to its root, so what they share is mostly a common run at the root
    // end: each list holds an object once, so an object of that run is in both and neither leaves nor
    // enters, and the objects before it need looking for only in the other list's part before it.
    std::size_t shared = 0;
    while (shared < before.size() && shared < now.size() &&
           before[before.size() - 1 - shared].Is(now[now.size() - 1 - shared].Get())) {
        ++shared;
    }
    const std::size_t beforeOwn = before.size() - shared;
    const std::size_t nowOwn = now.size() - shared;
    const auto contains = [](const std::vector<Ref<GameObject>>& list, std::size_t count, GameObject* o) {
        return std::any_of(list.begin(), list.begin() + std::ptrdiff_t(count),
                           [o](const Ref<GameObject>& r) { return r.Is(o); });
    };
    for (std::size_t i = 0; i < beforeOwn; ++i) {
        if (GameObject* o = before[i].Get(); o != nullptr && !contains(now, nowOwn, o)) {
            Dispatch<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        }
    }
    for (std::size_t i = nowOwn; i-- > 0;) {
        if (GameObject* o = now[i].Get(); o != nullptr && !contains(before, beforeOwn, o)) {
            Dispatch<IPointerEnterHandler>(o, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        }
    }
    before.clear();
    now.clear();
    spareHovered_ = std::move(before);
    spareNow_ = std::move(now);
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
