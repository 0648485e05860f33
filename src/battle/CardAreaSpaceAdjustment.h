#pragma once

#include "platform/Component.h"
#include "platform/LayoutGroup.h"

namespace zt {

// Tightens a card row as it fills, so the draw row and the hand keep every card on screen. Each row's spacing
// by its count of cards was set for narrower cards than today's plates; it stands while the row fits, and
// tightens past it just enough for the whole row to show.
class CardAreaSpaceAdjustment : public Component {
public:
    Ref<HorizontalLayoutGroup> layoutGroup;

    void Awake() override;
    void SpaceAjustment();
    void HandAreaAjustment();

private:
    int CardsInRow() const;
    // The spacing at which the row's cards just fill the width it is seen in.
    float FittingSpacing() const;
    void Apply(float spacing);
};

} // namespace zt
