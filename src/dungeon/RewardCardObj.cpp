/*
 * Looks up the reward panel by its tag and turns a tap into a request to show this card's details.
 */
#include "dungeon/RewardCardObj.h"

#include "dungeon/TmpRewardPanel.h"
#include "platform/World.h"

namespace zt {

void RewardCardObj::Awake() {
    if (GameObject* o = world().FindWithTag("TmpRewardPanel")) {
        if (auto* panel = o->GetComponent<TmpRewardPanel>()) {
            tmpRewardPanel = panel->RefAs<TmpRewardPanel>();
        }
    }
}

void RewardCardObj::DetailOn() {
    if (!tmpRewardPanel || monster == nullptr) {
        return;
    }
    // Set first, because RewardDetailOn reads selectedMonster and returns at once while it is
    // null.
    tmpRewardPanel->selectedMonster = monster;
    tmpRewardPanel->RewardDetailOn(gameObject().name());
}

void RewardCardObj::OnPointerClick(PointerEventData&) {
    DetailOn();
}

} // namespace zt
