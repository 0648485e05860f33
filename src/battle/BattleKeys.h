#pragma once

#include "platform/Component.h"

namespace zt {

class BattleManager;

// Keyboard and back-button play: up and down guess, space or return ends the turn or plays the shown card,
// and back closes what is open or asks to retire.
class BattleKeys : public Component {
public:
    Ref<BattleManager> battleManager;

    void Awake() override;
    void Higher();
    void Lower();
    void Decide();
    void Back();
};

} // namespace zt
