#include "platform/Layout.h"

#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/World.h"

#include <algorithm>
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
        const Rect& b = child.rect().boundsInParent;
        left_ = std::min(left_, b.x);
        bottom_ = std::min(bottom_, b.y);
        right_ = std::max(right_, b.Right());
        top_ = std::max(top_, b.Top());
    }
    void StoreIn(RectTransform& r) const {
        r.subtreeBounds = {left_, bottom_, right_ - left_, top_ - bottom_};
        r.boundsInParent = CoveringRect(r.toParent, r.subtreeBounds);
    }

private:
    float left_, bottom_, right_, top_;
};

void LayoutNode(GameObject& node, const Rect& parentLocal, bool everything) {
    RectTransform& r = node.rectForLayout();
    if (!everything && r.laidOut && !node.layoutStale() && !node.layoutStaleBelow() &&
        r.laidOutFrom == r.InputsWith(parentLocal)) {
        return;
    }
    const Vec2 span{(r.anchorMax.x - r.anchorMin.x) * parentLocal.w,
                    (r.anchorMax.y - r.anchorMin.y) * parentLocal.h};
    const auto* group = node.GetComponent<LayoutGroup>();
    if (group != nullptr) {
        if (const auto* fitter = node.GetComponent<ContentSizeFitter>()) {
            const Vec2 pref = group->PreferredSize(node);
            if (fitter->horizontal) {
                r.sizeDelta.x = pref.x - span.x;
            }
            if (fitter->vertical) {
                r.sizeDelta.y = pref.y - span.y;
            }
        }
    }
    r.laidOutFrom = r.InputsWith(parentLocal); // with the size the fitter gave
    r.laidOut = true;
    r.size = {span.x + r.sizeDelta.x, span.y + r.sizeDelta.y};
    const Vec2 anchorMinPt{parentLocal.x + r.anchorMin.x * parentLocal.w,
                           parentLocal.y + r.anchorMin.y * parentLocal.h};
    const Vec2 pivotPos{anchorMinPt.x + span.x * r.pivot.x + r.anchoredPosition.x,
                        anchorMinPt.y + span.y * r.pivot.y + r.anchoredPosition.y};
    // Translate * Rotate * Scale written out: this runs for every object laid out.
    const Affine turn = Affine::Rotate(r.rotation);
    r.toParent = {turn.a * r.scale.x, turn.b * r.scale.x, turn.c * r.scale.y,
                  turn.d * r.scale.y, pivotPos.x,         pivotPos.y};
    r.canvasStamp = 0; // worked out again from the parent's on the next read

    const bool arranged = group != nullptr && group->enabled();
    if (arranged) {
        group->Arrange(node);
    }
    // Hidden subtrees are neither drawn nor hit; showing one marks the layout stale, so they wait until then.
    // A child that is not marked, was laid out in this rectangle and was not just arranged would come out
    // the same, wherever this object went.
    const Rect own = r.LocalRect();
    SubtreeBounds bounds(own);
    for (const auto& child : node.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (everything || arranged || child->layoutStale() || child->layoutStaleBelow() ||
            !std::as_const(*child).rect().laidOut ||
            !(std::as_const(*child).rect().laidOutFrom.parentLocal == own)) {
            LayoutNode(*child, own, everything);
        }
        bounds.Take(*child);
    }
    bounds.StoreIn(r);
    node.ClearLayoutStale();
}

// Goes down the marked path to the stale subtrees; the rest keeps what the last pass gave it.
void LayoutStale(GameObject& node) {
    const Rect own = std::as_const(node).rect().LocalRect();
    SubtreeBounds bounds(own);
    for (const auto& child : node.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (child->layoutStale()) {
            LayoutNode(*child, own, false);
        } else if (child->layoutStaleBelow()) {
            LayoutStale(*child);
        }
        bounds.Take(*child);
    }
    bounds.StoreIn(node.rectForLayout());
    node.ClearLayoutStale();
}

} // namespace

void LayoutWorld(World& world, bool everything) {
    const Rect canvas{0, 0, World::kCanvasWidth, World::kCanvasHeight};
    world.VisitRoots([&](GameObject& root) {
        if (!root.activeSelf()) {
            return;
        }
        if (everything || root.layoutStale()) {
            LayoutNode(root, canvas, everything);
        } else if (root.layoutStaleBelow()) {
            LayoutStale(root);
        }
    });
}

} // namespace zt
