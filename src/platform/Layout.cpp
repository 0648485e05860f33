#include "platform/Layout.h"

#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/World.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zt {

namespace {

// An object's own rectangle joined with its shown children's bounds, taken as each child is done with. None
// of it depends on where the object sits on the canvas, so only the objects on a marked path ever join
// theirs again; the loops that lay out the children join them on the way.
class SubtreeBounds {
public:
    explicit SubtreeBounds(const Rect& own)
        : left_(own.x), bottom_(own.y), right_(own.Right()), top_(own.Top()) {}
    void Take(const GameObject& child) {
        const Rect& b = child.layout().boundsInParent;
        left_ = std::min(left_, b.x);
        bottom_ = std::min(bottom_, b.y);
        right_ = std::max(right_, b.Right());
        top_ = std::max(top_, b.Top());
    }
    void StoreIn(LayoutResult& r) const {
        r.subtreeBounds = {left_, bottom_, right_ - left_, top_ - bottom_};
        r.boundsInParent = CoveringRect(r.toParent, r.subtreeBounds);
    }

private:
    float left_, bottom_, right_, top_;
};

// Whether an object's own rectangle and transform must be worked out again: it was marked (by a write, by its
// row moving it, or from the start: a new object is), or its parent's rectangle is not the one it was laid
// out in (which can only be when the parent's just changed: a child that was hidden or elsewhere meanwhile
// is marked). Its fields change in no other way, so otherwise the last pass's results stand.
bool OwnLayoutStale(const GameObject& node, const Rect& parentLocal, bool parentChanged) {
    return node.layoutStale() || (parentChanged && !(node.layout().laidOutIn == parentLocal));
}

bool SameBits(const Rect& a, const Rect& b) {
    return std::memcmp(&a, &b, sizeof(Rect)) == 0;
}

// Works out the object's size and transform in its parent's rectangle.
void PlaceOwn(GameObject& node, const Rect& parentLocal) {
    const RectTransform& r = std::as_const(node).rect();
    LayoutResult& out = node.layoutForPass();
    const Vec2 span{(r.anchorMax.x - r.anchorMin.x) * parentLocal.w,
                    (r.anchorMax.y - r.anchorMin.y) * parentLocal.h};
    out.laidOutIn = parentLocal;
    out.laidOut = true;
    out.size = {span.x + r.sizeDelta.x, span.y + r.sizeDelta.y};
    out.laidOutLocal = node.LocalRect();
    const Vec2 anchorMinPt{parentLocal.x + r.anchorMin.x * parentLocal.w,
                           parentLocal.y + r.anchorMin.y * parentLocal.h};
    const Vec2 pivotPos{anchorMinPt.x + span.x * r.pivot.x + r.anchoredPosition.x,
                        anchorMinPt.y + span.y * r.pivot.y + r.anchoredPosition.y};
    // Translate * Rotate * Scale written out: this runs for every object laid out.
    const Affine turn = Affine::Rotate(r.rotation);
    out.toParent = {turn.a * r.scale.x, turn.b * r.scale.x, turn.c * r.scale.y,
                    turn.d * r.scale.y, pivotPos.x,         pivotPos.y};
    out.canvasStamp = 0; // worked out again from the parent's on the next read
}

// An object with a layout group: its fitter sizes it to what the children ask for, then the group places
// them in the rectangle that comes out; each child is measured once for both. True when the group placed
// them (it is enabled).
bool LayOutGroupOwner(GameObject& node, const LayoutGroup& group, const Rect& parentLocal) {
    LayoutMeasure measured;
    bool haveMeasure = false;
    if ((node.kinds() & kind::kFitter) != 0) {
        if (const auto* fitter = node.GetComponent<ContentSizeFitter>()) {
            group.Measure(node, measured);
            haveMeasure = true;
            RectTransform& r = node.rectForLayout();
            if (fitter->horizontal()) {
                r.sizeDelta.x = measured.preferred.x - (r.anchorMax.x - r.anchorMin.x) * parentLocal.w;
            }
            if (fitter->vertical()) {
                r.sizeDelta.y = measured.preferred.y - (r.anchorMax.y - r.anchorMin.y) * parentLocal.h;
            }
        }
    }
    PlaceOwn(node, parentLocal);
    if (!group.enabled()) {
        return false;
    }
    if (!haveMeasure) {
        group.Measure(node, measured);
    }
    group.Arrange(node, measured); // notes on each child it moves
    return true;
}

// True when the object's layout group placed its children again.
bool LayOutOwn(GameObject& node, const Rect& parentLocal) {
    if ((node.kinds() & kind::kLayoutGroup) != 0) {
        if (const auto* group = node.GetComponent<LayoutGroup>()) {
            return LayOutGroupOwner(node, *group, parentLocal);
        }
    }
    PlaceOwn(node, parentLocal);
    return false;
}

// Lays out what changed in this subtree and joins the bounds on the way back. Hidden subtrees are neither
// drawn nor hit; showing one marks it, so they wait until then. The children are gone through only when
// something among them changed or they may have to move: an object that only moved (a card that slides, one
// that is dragged) keeps its subtree's bounds in its own units and carries them along.
void LayoutNode(GameObject& node, const Rect& parentLocal, bool everything, bool ownStale) {
    LayoutResult& r = node.layoutForPass();
    bool rectChanged = everything || !r.laidOut;
    bool joinChildren = rectChanged || node.layoutStaleBelow();
    if (ownStale) {
        const Rect before = r.laidOutLocal;
        const bool arranged = LayOutOwn(node, parentLocal);
        rectChanged = rectChanged || !SameBits(before, r.laidOutLocal);
        joinChildren = joinChildren || rectChanged || arranged;
    }
    if (joinChildren) {
        const Rect own = r.laidOutLocal;
        SubtreeBounds bounds(own);
        for (const auto& child : node.children()) {
            if (!child->activeSelf()) {
                continue;
            }
            const bool childStale = everything || OwnLayoutStale(*child, own, rectChanged);
            if (childStale || child->layoutStaleBelow()) {
                LayoutNode(*child, own, everything, childStale);
            }
            bounds.Take(*child);
        }
        bounds.StoreIn(r);
    } else {
        r.boundsInParent = CoveringRect(r.toParent, r.subtreeBounds);
    }
    node.ClearLayoutStale();
}

} // namespace

void LayoutWorld(World& world, bool everything) {
    // Every screen is laid out in the column; what lies beside it (a screen turned on its side) is backdrop.
    const Rect canvas = world.screen().column;
    world.VisitRoots([&](GameObject& root) {
        if (!root.activeSelf()) {
            return;
        }
        const bool stale = everything || OwnLayoutStale(root, canvas, true);
        if (stale || root.layoutStaleBelow()) {
            LayoutNode(root, canvas, everything, stale);
        }
    });
}

} // namespace zt
