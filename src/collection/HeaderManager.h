#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

namespace zt {

class GameData;

// The menu screens' header: the player's gold and critical ratio. Showing a gold value saves the profile, so
// every screen with a header saves as it opens and after each change of gold made through it.
class HeaderManager : public Component {
public:
    Ref<GameData> gameData;
    float criRatio = 0.0f;
    int gold = 0;
    Ref<Text> criRatioText;
    Ref<Text> goldText;
    Ref<GameObject> creditPanel;

    float CriRatio() const { return criRatio; }
    void CriRatio(float value);
    int Gold() const { return gold; }
    void Gold(int value);

    void Start() override;
    void HPLoad();
    void ShowCredit();
};

} // namespace zt
