/*
 * Ties a drawn card to the battle: a tap records the card's object with the controller and opens
 * its detail popup.
 */
#include "battle/BattleCardObj.h"

#include "battle/BattleManager.h"
#include "data/MonsterCard.h"
#include "platform/World.h"

namespace zt {

void BattleCardObj::Awake() {
    if (GameObject* o = world().FindWithTag("BattleManager")) {
        if (auto* bm = o->GetComponent<BattleManager>()) {
            battleManager = bm->RefAs<BattleManager>();
        }
    }
}

void BattleCardObj::DetailOn() {
    if (!battleManager || monster == nullptr) {
        return;
    }
    // CardDetailOn records the card's data but not its object, and CardDecision refuses to play
    // without both.
    battleManager->selectedCardObj = gameObject().ref();
    battleManager->CardDetailOn(*monster, monster->skillID);
}

void BattleCardObj::OnPointerClick(PointerEventData&) {
    DetailOn();
}

} // namespace zt
