#pragma once

#include "platform/Component.h"
#include "platform/LayoutGroup.h"

namespace zt {

// Tightens a card row as it fills, so the draw row and the hand keep every card on screen.
class CardAreaSpaceAdjustment : public Component {
public:
    Ref<HorizontalLayoutGroup> layoutGroup;

    void Awake() override;
    void SpaceAjustment();
    void HandAreaAjustment();

private:
    int CardsInRow() const;
};

} // namespace zt
