#include "battle/DragZone.h"

#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/CardDrag.h"
#include "data/MonsterCard.h"
#include "platform/GameObject.h"

namespace zt {

void DragZone::OnPointerEnter(PointerEventData& e) {
    if (e.pointerDrag != nullptr) {
        t = ref();
    }
}

void DragZone::OnDrop(PointerEventData& e) {
    if (e.pointerDrag == nullptr || !battleManager) {
        return;
    }
    auto* drag = e.pointerDrag->GetComponent<CardDrag>();
    auto* card = e.pointerDrag->GetComponent<BattleCardObj>();
    // A press the card refused to lift (a drawn card held through the collection) still ends in a drop here.
    if (drag == nullptr || !drag->dragging() || card == nullptr || card->monster == nullptr) {
        return;
    }
    BattleManager& bm = *battleManager;
    if (!bm.playerActionTurn) {
        return; // refused: the card goes back
    }
    const bool fromHand = drag->parentToReturnTo && drag->parentToReturnTo->name() == "Content";
    drag->parentToReturnTo = gameObject().ref();
    bm.PlayOnField(*card->monster, fromHand);
}

} // namespace zt
