/*
 * Shows the number of a skill or enemy attack and turns named animation events into calls on the
 * battle controller. Awake registers the event names, and Start looks up the controller and paints
 * the number. DamageOn runs from Start, so whoever creates the effect must set damage, critical
 * and buff before then, as AttackCreate does right after instantiating. The relays are what move
 * the battle on once a card has been played.
 */
#include "battle/AttackEffectScript.h"

#include "battle/BattleManager.h"
#include "platform/World.h"

namespace zt {

Ref<BattleManager> FindBattleManager(World& world) {
    if (GameObject* o = world.FindWithTag("BattleManager")) {
        if (auto* bm = o->GetComponent<BattleManager>()) {
            return bm->RefAs<BattleManager>();
        }
    }
    return nullptr;
}

void AttackEffectScript::Awake() {
    Expose("NextAttack", [this] { NextAttack(); });
    Expose("AttackedCard", [this] { AttackedCard(); });
    Expose("HealOn", [this] { HealOn(); });
    Expose("TurnCheck", [this] { TurnCheck(); });
    Expose("TurnEnd", [this] { TurnEnd(); });
}

void AttackEffectScript::Start() {
    battleManager = FindBattleManager(world());
    DamageOn();
}

void AttackEffectScript::DamageOn() {
    if (damageText) {
        damageText->SetText(std::to_string(damage));
    }
    if (critical) {
        if (criticalText) {
            criticalText->SetActive(true);
        }
        if (damageText) {
            damageText->SetColor({0.6f, 0.2f, 0.8f, 1});
        }
    }
    // Comes after the critical branch so that its colour wins: a critical buff shows the critical
    // label but keeps the buff tint.
    if (buff && damageText) {
        damageText->SetColor({0.6f, 0.6f, 0.8f, 1});
    }
}

// The animation may run before Start found the controller (an event at time 0): look it up on demand.
namespace {
BattleManager* Controller(Ref<BattleManager>& bm, World& w) {
    if (!bm) {
        bm = FindBattleManager(w);
    }
    return bm.Get();
}
} // namespace

void AttackEffectScript::NextAttack() {
    // AttackCreate cleared playerActionTurn; for a surviving enemy this check leads to TurnCheck,
    // which sets it again so the next card can be played.
    if (auto* bm = Controller(battleManager, world())) {
        bm->EnemyAliveCheck();
    }
}

void AttackEffectScript::AttackedCard() {
    if (auto* bm = Controller(battleManager, world())) {
        bm->DestroyAttackedCard();
    }
}

void AttackEffectScript::HealOn() {
    if (auto* bm = Controller(battleManager, world())) {
        bm->HealOn();
    }
}

void AttackEffectScript::TurnCheck() {
    if (auto* bm = Controller(battleManager, world())) {
        bm->TurnCheck();
    }
}

void AttackEffectScript::TurnEnd() {
    if (auto* bm = Controller(battleManager, world())) {
        bm->SkillDetailOff();
        bm->TurnEnd();
    }
}

} // namespace zt
