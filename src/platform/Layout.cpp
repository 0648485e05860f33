#include "platform/Layout.h"

#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/World.h"

#include <algorithm>
#include <utility>

namespace zt {

namespace {

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.Right(), b.Right()) - left, std::max(a.Top(), b.Top()) - bottom};
}

// Own bounds joined with the shown children's, which are current by now.
void UpdateSubtreeBounds(GameObject& node) {
    RectTransform& r = node.rectForLayout();
    constexpr float kSlack = 1.0f; // rounding never decides a hit at the edge
    const Rect own = r.CanvasBounds();
    Rect bounds{own.x - kSlack, own.y - kSlack, own.w + 2 * kSlack, own.h + 2 * kSlack};
    for (const auto& child : node.children()) {
        if (child->activeSelf()) {
            bounds = Union(bounds, std::as_const(*child).rect().subtreeBounds);
        }
    }
    r.subtreeBounds = bounds;
}

void LayoutNode(GameObject& node, const Rect& parentLocal, const Affine& parentToCanvas, bool everything) {
    RectTransform& r = node.rectForLayout();
    if (!everything && r.laidOut && !node.layoutStale() && !node.layoutStaleBelow() &&
        r.laidOutFrom == r.InputsWith(parentLocal, parentToCanvas)) {
        return;
    }
    const Vec2 span{(r.anchorMax.x - r.anchorMin.x) * parentLocal.w,
                    (r.anchorMax.y - r.anchorMin.y) * parentLocal.h};
    if (const auto* fitter = node.GetComponent<ContentSizeFitter>()) {
        if (const auto* group = node.GetComponent<LayoutGroup>()) {
            const Vec2 pref = group->PreferredSize(node);
            if (fitter->horizontal) {
                r.sizeDelta.x = pref.x - span.x;
            }
            if (fitter->vertical) {
                r.sizeDelta.y = pref.y - span.y;
            }
        }
    }
    r.laidOutFrom = r.InputsWith(parentLocal, parentToCanvas); // with the size the fitter gave
    r.laidOut = true;
    r.size = {span.x + r.sizeDelta.x, span.y + r.sizeDelta.y};
    const Vec2 anchorMinPt{parentLocal.x + r.anchorMin.x * parentLocal.w,
                           parentLocal.y + r.anchorMin.y * parentLocal.h};
    const Vec2 pivotPos{anchorMinPt.x + span.x * r.pivot.x + r.anchoredPosition.x,
                        anchorMinPt.y + span.y * r.pivot.y + r.anchoredPosition.y};
    // Translate * Rotate * Scale written out: this runs for every shown object on every layout pass.
    Affine local = Affine::Rotate(r.rotation);
    local = {local.a * r.scale.x, local.b * r.scale.x, local.c * r.scale.y,
             local.d * r.scale.y, pivotPos.x,          pivotPos.y};
    r.toCanvas = parentToCanvas * local;

    if (auto* group = node.GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) {
        group->Arrange(node);
    }
    // Hidden subtrees are neither drawn nor hit; showing one marks the layout stale, so they wait until then.
    const Rect own = r.LocalRect();
    for (const auto& child : node.children()) {
        if (child->activeSelf()) {
            LayoutNode(*child, own, r.toCanvas, everything);
        }
    }
    UpdateSubtreeBounds(node);
    node.ClearLayoutStale();
}

// Goes down the marked path to the stale subtrees; the rest keeps the transforms of the last pass.
void LayoutStale(GameObject& node) {
    const RectTransform& r = std::as_const(node).rect();
    const Rect own = r.LocalRect();
    for (const auto& child : node.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (child->layoutStale()) {
            LayoutNode(*child, own, r.toCanvas, false);
        } else if (child->layoutStaleBelow()) {
            LayoutStale(*child);
        }
    }
    UpdateSubtreeBounds(node);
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
            LayoutNode(root, canvas, Affine{}, everything);
        } else if (root.layoutStaleBelow()) {
            LayoutStale(root);
        }
    });
}

} // namespace zt
