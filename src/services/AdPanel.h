#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <functional>

namespace zt {

// A full-screen advertisement on the desktop: a countdown runs, then a close button appears. A rewarded video
// pays (onRewarded) when its countdown ends and can be skipped before that without pay; an interstitial only
// makes the player wait for its close button.
class AdPanel : public Component {
public:
    float seconds = 3.0f;
    bool rewarded = false;
    std::function<void()> onRewarded;
    std::function<void()> onClosed;

    Ref<Text> countdownText;
    Ref<GameObject> progressFill;
    Ref<GameObject> closeButton;
    Ref<GameObject> skipButton;

    void Awake() override;
    void Start() override;

    void Close();
    void Skip();
    bool finished() const { return finished_; }
    // The countdown's text and bar for `remaining` seconds.
    void ShowRemaining(float remaining);

private:
    Routine Countdown();
    void Finish();

    bool finished_ = false;
    bool closed_ = false;
};

} // namespace zt
