#pragma once

#include "platform/Component.h"

namespace zt {

class BattleManager;

// On the enemy's heal effect: its end closes the enemy's action.
class HealEffectScript : public Component {
public:
    Ref<BattleManager> battleManager;

    void Awake() override;
    void AttackedCard();
    void TurnCheck();
};

} // namespace zt
