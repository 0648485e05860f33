#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

namespace zt {

// The run timer shown in the normal dungeon once it has been cleared: minutes and seconds since the battle
// opened.
class TimerScript : public Component {
public:
    TimerScript() { WantFrames(); }
    int minute = 0;
    float seconds = 0.0f;
    float oldSeconds = 0.0f;
    Ref<Text> timerText;

    void Awake() override;
    void Update(float dt) override;
    // Shows the time held now ("MM:SS").
    void ShowTime();
};

} // namespace zt
