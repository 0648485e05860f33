#pragma once

#include "platform/Component.h"

namespace zt {

class BattleManager;

// The relay on the two turn banners.
class PlayerTurnText : public Component {
public:
    Ref<BattleManager> battleManager;

    void Awake() override;
    void PlayerTurnStart();
    void EnemyAttack();
    void EnemyHeal();
    void CryAttack();
};

} // namespace zt
