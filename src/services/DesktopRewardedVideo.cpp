/*
 * Runs the load, show and reward cycle of the rewarded video on top of the ad service and the
 * overlay layer. LoadAd asks the service for a fill, Loaded records the outcome and tells the
 * matching handler, and Show spends the loaded video on a panel whose callbacks go through Raise.
 * Raise defers them with the overlay layer's Later and checks the life token first, so a handler
 * is skipped once this object is gone.
 */
#include "services/DesktopRewardedVideo.h"

#include "platform/World.h"
#include "services/AdCreatives.h"
#include "services/AdPanel.h"
#include "services/AdScreens.h"
#include "services/DesktopAdService.h"
#include "shell/OverlayLayer.h"

namespace zt {

DesktopRewardedVideo::DesktopRewardedVideo(DesktopAdService& service) : service_(service) {}

DesktopRewardedVideo::~DesktopRewardedVideo() = default;

void DesktopRewardedVideo::LoadAd(const AdRequest& /*request*/, const std::string& /*unitId*/) {
    if (loading_ || loaded_) {
        return; // a video is ready or on its way
    }
    loading_ = true;
    service_.Fetch(alive_, [this](bool filled) { Loaded(filled); });
}

void DesktopRewardedVideo::Loaded(bool filled) {
    loading_ = false;
    loaded_ = filled;
    // Both flags are settled before a handler runs, so one that calls LoadAd again after a failure
    // gets past the guard there.
    if (filled && OnAdLoaded) {
        OnAdLoaded();
    } else if (!filled && OnAdFailedToLoad) {
        OnAdFailedToLoad();
    }
}

void DesktopRewardedVideo::Show() {
    if (!loaded_) {
        return;
    }
    // Cleared before the panel opens: one load is good for one showing, and LoadAd may fetch the
    // next video meanwhile.
    loaded_ = false;
    GameObject& panel = service_.overlays().OpenPanel("AdRewardedVideo");
    AdPanel& ad = BuildAdPanel(panel, AdCreativeAt(service_.NextCreative()), true);
    ad.onRewarded = [this] {
        Raise([this] {
            if (OnAdRewarded) {
                OnAdRewarded(kRewardAmount);
            }
        });
    };
    ad.onClosed = [this] {
        Raise([this] {
            if (OnAdClosed) {
                OnAdClosed();
            }
        });
    };
    panel_ = panel.ref();
    Raise([this] {
        if (OnAdOpening) {
            OnAdOpening();
        }
        if (OnAdStarted) {
            OnAdStarted();
        }
    });
}

// Handlers hear of every event from the frame loop, never inside the call that caused it.
void DesktopRewardedVideo::Raise(const std::function<void()>& handler) {
    const std::weak_ptr<const bool> alive = alive_;
    service_.overlays().Later([alive, handler] {
        if (!alive.expired()) {
            handler();
        }
    });
}

} // namespace zt
