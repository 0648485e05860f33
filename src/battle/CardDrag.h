#pragma once

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace zt {

class BattleManager;

// Lets a card be dragged out of its row: a placeholder keeps its place, and when the drag ends the card goes
// to the container a drop zone accepted it into, or back where it came from.
class CardDrag final : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    Ref<GameObject> canvas;
    Ref<GameObject> parentToReturnTo;
    Ref<GameObject> placeholder;

    void Awake() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // True between a begin the card accepted and its end; a drop zone takes only such a card.
    bool dragging() const { return dragging_; }

private:
    void CatchHits(bool on);
    Ref<BattleManager> battleManager_;
    bool dragging_ = false;
};

} // namespace zt
