/*
 * Takes a hand card dropped during the player's action turn, as long as no other card is held. The
 * drop only redirects the drag and tells the battle; CardDrag::OnEndDrag then moves the card here,
 * so the drop has to come before the drag's end.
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

bool HolderZone::Holding() const {
    // Only a live child with a BattleCardObj counts, so the placeholder left while the held card
    // is dragged does not fill the holder.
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
    auto* card = e.pointerDrag->GetComponent<BattleCardObj>();
    // Only hand cards come here: the holder's own card is the one it holds.
    if (card == nullptr || card->monster == nullptr || !drag->parentToReturnTo ||
        drag->parentToReturnTo->name() != "Content") {
        return;
    }
    drag->parentToReturnTo = gameObject().ref();
    bm.PutInHolder(*card->monster);
}

} // namespace zt
