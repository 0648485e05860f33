/*
 * Accepts a dropped card by naming itself as the parent that CardDrag returns the card to; the
 * move itself happens in CardDrag::OnEndDrag.
 */
#include "battle/HolderZone.h"

#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/CardDrag.h"
#include "collection/SoundManager.h"
#include "platform/GameObject.h"

namespace zt {

void HolderZone::Awake() {
    soundManager = SoundManager::instanceSM;
}

void HolderZone::OnPointerEnter(PointerEventData& e) {
    if (e.pointerDrag != nullptr) {
        t = ref();
    }
}

// A card being dragged hangs under the canvas, so one lifted out of the holder does not count and
// may be dropped back.
bool HolderZone::Holding() const {
    for (const auto& c : gameObject().children()) {
        if (!c->destroyed() && c->GetComponent<BattleCardObj>() != nullptr) {
            return true;
        }
    }
    return false;
}

void HolderZone::OnDrop(PointerEventData& e) {
    if (e.pointerDrag == nullptr || !battleManager) {
        return;
    }
    BattleManager& bm = *battleManager;
    auto* drag = e.pointerDrag->GetComponent<CardDrag>();
    if (!bm.playerActionTurn || Holding() || drag == nullptr || !drag->dragging()) {
        return;
    }
    // Only a card coming from "Content" costs an AP; this must be read before parentToReturnTo is
    // overwritten below.
    if (drag->parentToReturnTo && drag->parentToReturnTo->name() == "Content") {
        bm.ApCount(bm.ApCount() - 1);
    }
    if (soundManager) {
        soundManager->Equip();
    }
    drag->parentToReturnTo = gameObject().ref();
    bm.DetailOff();
    bm.EnemyAliveCheck();
}

} // namespace zt
