#include "battle/CardAreaSpaceAdjustment.h"

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"

#include <algorithm>
#include <limits>

namespace zt {

void CardAreaSpaceAdjustment::Awake() {
    // A group assigned beforehand wins over the one on this object.
    if (!layoutGroup) {
        if (auto* group = gameObject().GetComponent<HorizontalLayoutGroup>()) {
            layoutGroup = group->RefAs<HorizontalLayoutGroup>();
        }
    }
}

int CardAreaSpaceAdjustment::CardsInRow() const {
    int n = 0;
    if (layoutGroup) {
        for (const auto& c : layoutGroup->gameObject().children()) {
            // Destroyed children can still be listed, so they are left out.
            n += !c->destroyed() ? 1 : 0;
        }
    }
    return n;
}

// A row that grows with its cards (the hand, a scroll view's content) is seen through its parent; a row of
// fixed width through itself.
float CardAreaSpaceAdjustment::FittingSpacing() const {
    const GameObject& row = layoutGroup->gameObject();
    float cards = 0.0f;
    int count = 0;
    for (const auto& c : row.children()) {
        if (!c->destroyed() && TakesPartInLayout(*c)) {
            cards += PreferredSizeOf(*c).x;
            count += 1;
        }
    }
    if (count < 2) {
        return std::numeric_limits<float>::infinity();
    }
    const auto* fitter = row.GetComponent<ContentSizeFitter>();
    const GameObject& view =
        fitter != nullptr && fitter->horizontal() && row.parent() != nullptr ? *row.parent() : row;
    // A row restored before the screen's first layout pass has only the size it was built with.
    const LayoutResult& seen = view.layout();
    const float width = (seen.laidOut ? seen.size.x : view.rect().sizeDelta.x) - layoutGroup->padding().left -
                        layoutGroup->padding().right;
    return (width - cards) / float(count - 1);
}

void CardAreaSpaceAdjustment::Apply(float spacing) {
    layoutGroup->SetSpacing(std::min(spacing, FittingSpacing()));
}

void CardAreaSpaceAdjustment::SpaceAjustment() {
    if (!layoutGroup) {
        return;
    }
    const int n = CardsInRow();
    Apply(n < 19 ? -80.0f : (n <= 27 ? -90.0f : -95.0f));
}

void CardAreaSpaceAdjustment::HandAreaAjustment() {
    if (!layoutGroup) {
        return;
    }
    const int n = CardsInRow();
    Apply(n <= 5 ? 5.0f : (n == 6 ? -16.0f : -30.0f));
}

} // namespace zt
