#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

namespace zt {

class BattleManager;

// On every skill effect and the enemy's attack effect: shows the number and relays the animation's calls.
class AttackEffectScript final : public Component {
public:
    Ref<BattleManager> battleManager;
    int damage = 0;
    bool critical = false;
    bool buff = false;
    Ref<Text> damageText;
    Ref<GameObject> criticalText;

    void Awake() override;
    void Start() override;
    void DamageOn();

    void NextAttack();
    void AttackedCard();
    void HealOn();
    void TurnCheck();
    void TurnEnd();
};

// Finds the battle controller by its tag.
Ref<BattleManager> FindBattleManager(World& world);

} // namespace zt
