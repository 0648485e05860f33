#include "battle/BattleKeys.h"

#include "battle/BattleManager.h"
#include "platform/GameObject.h"

namespace zt {

namespace {

bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

void PressIfShown(const Ref<Button>& b) {
    if (b && b->gameObject().activeInHierarchy()) {
        b->Press();
    }
}

} // namespace

void BattleKeys::Awake() {
    Expose("KeyHigher", [this] { Higher(); });
    Expose("KeyLower", [this] { Lower(); });
    Expose("KeyDecide", [this] { Decide(); });
    Expose("Back", [this] { Back(); });
}

void BattleKeys::Higher() {
    if (battleManager && Shown(battleManager->drawPanel)) {
        PressIfShown(battleManager->buttons[0]);
    }
}

void BattleKeys::Lower() {
    if (battleManager && Shown(battleManager->drawPanel)) {
        PressIfShown(battleManager->buttons[1]);
    }
}

void BattleKeys::Decide() {
    if (!battleManager) {
        return;
    }
    BattleManager& bm = *battleManager;
    if (Shown(bm.cardDetailPanel)) {
        PressIfShown(bm.decisionButton);
    } else {
        PressIfShown(bm.turnEndButton);
    }
}

void BattleKeys::Back() {
    if (!battleManager) {
        return;
    }
    BattleManager& bm = *battleManager;
    if (Shown(bm.cardDetailPanel)) {
        bm.DetailOff();
    } else if (Shown(bm.retirePanel)) {
        bm.RetirePanelOff();
    } else if (!bm.runOver() && !Shown(bm.tmpRewardPanel)) {
        bm.RetirePanelOn();
    }
}

} // namespace zt
