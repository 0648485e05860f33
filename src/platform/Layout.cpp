#include "platform/Layout.h"

#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/World.h"

namespace zt {

namespace {

void LayoutNode(GameObject& node, const Rect& parentLocal, const Affine& parentToCanvas) {
    RectTransform& r = node.rect();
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
            LayoutNode(*child, own, r.toCanvas);
        }
    }
}

} // namespace

void LayoutWorld(World& world) {
    const Rect canvas{0, 0, World::kCanvasWidth, World::kCanvasHeight};
    world.VisitRoots([&](GameObject& root) {
        if (root.activeSelf()) {
            LayoutNode(root, canvas, Affine{});
        }
    });
}

} // namespace zt
