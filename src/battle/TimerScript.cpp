#include "battle/TimerScript.h"

#include "platform/World.h"

#include <cstdio>

namespace zt {

void TimerScript::Awake() {
    minute = 0;
    seconds = 0.0f;
    oldSeconds = 0.0f;
}

void TimerScript::Update(float /*dt*/) {
    // The clear time is the player's own time: a faster battle speed must not make it run faster.
    seconds += world().unscaledDeltaTime();
    if (seconds >= 60.0f) {
        minute += 1;
        seconds -= 60.0f;
    }
    if (int(seconds) != int(oldSeconds)) {
        ShowTime();
    }
    oldSeconds = seconds;
}

void TimerScript::ShowTime() {
    if (timerText) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", minute, int(seconds));
        timerText->SetText(text);
    }
}

} // namespace zt
