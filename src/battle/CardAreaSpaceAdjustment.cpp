/*
 * Sets the spacing of a card row from how many live cards it holds, with separate steps for each
 * of two kinds of row. Both adjusting methods do nothing while no layout group is known.
 */
#include "battle/CardAreaSpaceAdjustment.h"

#include "platform/GameObject.h"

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

void CardAreaSpaceAdjustment::SpaceAjustment() {
    if (!layoutGroup) {
        return;
    }
    const int n = CardsInRow();
    // 18 cards give -80, 19 give -90, 28 give -95.
    layoutGroup->spacing = n < 19 ? -80.0f : (n <= 27 ? -90.0f : -95.0f);
    layoutGroup->gameObject().MarkLayoutDirty(); // spacing is no rectangle: say the row changed
}

void CardAreaSpaceAdjustment::HandAreaAjustment() {
    if (!layoutGroup) {
        return;
    }
    const int n = CardsInRow();
    layoutGroup->spacing = n <= 5 ? 5.0f : (n == 6 ? -16.0f : -30.0f);
    layoutGroup->gameObject().MarkLayoutDirty(); // spacing is no rectangle: say the row changed
}

} // namespace zt
