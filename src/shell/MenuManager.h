#pragma once

#include "platform/Component.h"

namespace zt {

// The menu's scene switch: each operation is a button of a screen's menu. Switching does not save the
// profile.
class MenuManager : public Component {
public:
    void TopScene();
    void DeckScene();
    void DungeonScene();
    void PackScene();
    void AchieveScene();
    void TutorialScene();
};

} // namespace zt
