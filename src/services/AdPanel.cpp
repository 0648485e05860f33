/*
 * Runs one full-screen advertisement from countdown to removal. Start launches a routine that
 * redraws the text and bar at each step and then calls Finish, which swaps the buttons and pays a
 * rewarded video. From then on Back closes the panel; before that it skips a rewarded video and
 * does nothing on an interstitial.
 */
#include "services/AdPanel.h"

#include "platform/World.h"

#include <cmath>
#include <string>

namespace zt {

namespace {

constexpr float kStep = 0.25f;
constexpr float kProgressWidth = 840.0f;

} // namespace

void AdPanel::Awake() {
    // Escape (the phone's back button) closes once the close button is up, or skips a video before that.
    Expose("Back", [this] {
        if (finished_) {
            Close();
        } else if (rewarded) {
            Skip();
        }
    });
}

void AdPanel::Start() {
    StartRoutine(Countdown());
}

Routine AdPanel::Countdown() {
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += kStep) {
        ShowRemaining(seconds - elapsed);
        co_await Seconds(kStep);
    }
    Finish();
}

void AdPanel::ShowRemaining(float remaining) {
    // Rounded up, so 2.25 seconds left reads 3 and 0 appears only at the very end.
    const int whole = int(std::ceil(remaining));
    if (countdownText) {
        countdownText->SetText(rewarded ? "報酬まで あと " + std::to_string(whole) + " 秒"
                                        : "あと " + std::to_string(whole) + " 秒で閉じられます");
    }
    if (GameObject* fill = progressFill.Get()) {
        // The bar grows with the time used: 2.25 of 3 seconds left gives 840 * 0.25 = 210.
        fill->rect().sizeDelta.x = kProgressWidth * (1.0f - remaining / seconds);
    }
}

void AdPanel::Finish() {
    finished_ = true;
    // Fills the bar; the text it writes is replaced just below.
    ShowRemaining(0.0f);
    if (countdownText) {
        countdownText->SetText(rewarded ? "報酬を獲得しました！" : "ご覧いただきありがとうございました");
    }
    if (skipButton) {
        skipButton->SetActive(false);
    }
    if (closeButton) {
        closeButton->SetActive(true);
    }
    if (rewarded && onRewarded) {
        onRewarded();
    }
}

void AdPanel::Skip() {
    if (!finished_) {
        Close();
    }
}

void AdPanel::Close() {
    if (closed_) {
        return;
    }
    // Set before the callback, so a Close called from inside onClosed returns at once and the
    // panel is reported and destroyed once.
    closed_ = true;
    if (onClosed) {
        onClosed();
    }
    world().Destroy(gameObject());
}

} // namespace zt
