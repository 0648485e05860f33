/*
 * Exposes four named callbacks and forwards each to the battle manager: the start of the draw
 * phase and three enemy actions. Awake does not look the manager up, so it must be assigned from
 * outside; until then the calls do nothing.
 */
#include "battle/PlayerTurnText.h"

#include "battle/BattleManager.h"

namespace zt {

void PlayerTurnText::Awake() {
    Expose("PlayerTurnStart", [this] { PlayerTurnStart(); });
    Expose("EnemyAttack", [this] { EnemyAttack(); });
    Expose("EnemyHeal", [this] { EnemyHeal(); });
    Expose("CryAttack", [this] { CryAttack(); });
}

void PlayerTurnText::PlayerTurnStart() {
    if (battleManager) {
        battleManager->DrawPhaseStart();
    }
}

void PlayerTurnText::EnemyAttack() {
    if (battleManager) {
        battleManager->EnemyAttack();
    }
}

void PlayerTurnText::EnemyHeal() {
    if (battleManager) {
        battleManager->EnemyHeal();
    }
}

void PlayerTurnText::CryAttack() {
    if (battleManager) {
        battleManager->CryAttack();
    }
}

} // namespace zt
