/*
 * Turns the exposed key and back actions into presses on the battle's own buttons, or into closing
 * and opening its panels. Guess, decide and turn-end keys go through a hit test at the button's
 * centre, so they follow the same path as a click. Back calls the manager's panel methods
 * directly.
 */
#include "battle/BattleKeys.h"

#include "battle/BattleManager.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/World.h"

#include <utility>

namespace zt {

namespace {

bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// A key presses a button only where a click on it would land: a panel in front of the button takes the key
// as it takes the click.
void PressIfReachable(const Ref<Button>& b) {
    if (!b || !b->gameObject().activeInHierarchy()) {
        return;
    }
    GameObject& button = b->gameObject();
    World& world = button.world();
    // The centre is read from the layout, so pending layout changes have to be settled first.
    world.EnsureLayout();
    const Vec2 center = button.toCanvas().Apply(button.LocalRect().Center());
    GameObject* hit = world.events().HitTest(center);
    // The hit may land on something drawn inside the button, such as its label, which counts as
    // the button itself.
    if (hit == &button || (hit != nullptr && hit->IsChildOf(&button))) {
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
        PressIfReachable(battleManager->buttons[0]);
    }
}

void BattleKeys::Lower() {
    if (battleManager && Shown(battleManager->drawPanel)) {
        PressIfReachable(battleManager->buttons[1]);
    }
}

void BattleKeys::Decide() {
    if (!battleManager) {
        return;
    }
    BattleManager& bm = *battleManager;
    // While the card popup is open the key is meant for its button alone; it never falls through
    // to ending the turn.
    if (Shown(bm.cardDetailPanel)) {
        PressIfReachable(bm.decisionButton);
    } else {
        PressIfReachable(bm.turnEndButton);
    }
}

void BattleKeys::Back() {
    if (!battleManager) {
        return;
    }
    BattleManager& bm = *battleManager;
    // One layer per press: the card popup closes before the retire panel does.
    if (Shown(bm.cardDetailPanel)) {
        bm.DetailOff();
    } else if (Shown(bm.retirePanel)) {
        bm.RetirePanelOff();
    } else if (!bm.runOver() && !Shown(bm.tmpRewardPanel)) {
        bm.RetirePanelOn();
    }
}

} // namespace zt
