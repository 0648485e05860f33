#pragma once

#include "platform/Component.h"

namespace zt {

class GameData;
class MusicManager;

// The two ways out of a cleared battle: both switch to the menu music, save the profile and return to dungeon
// select; the first one also counts the return for the interstitial.
class ClearPanel : public Component {
public:
    Ref<GameData> gameData;
    Ref<MusicManager> musicManager;

    void Start() override;
    void TopScene();
    void AdTopScene();
};

} // namespace zt
