/*
 * Exposes two named callbacks and passes them to the battle manager found in Awake: one removes
 * the attacked card, the other runs the player's alive check.
 */
#include "battle/HealEffectScript.h"

#include "battle/AttackEffectScript.h"
#include "battle/BattleManager.h"

namespace zt {

void HealEffectScript::Awake() {
    battleManager = FindBattleManager(world());
    Expose("AttackedCard", [this] { AttackedCard(); });
    Expose("TurnCheck", [this] { TurnCheck(); });
}

void HealEffectScript::AttackedCard() {
    if (battleManager) {
        battleManager->DestroyAttackedCard();
    }
}

void HealEffectScript::TurnCheck() {
    if (battleManager) {
        battleManager->PlayerAliveCheck();
    }
}

} // namespace zt
