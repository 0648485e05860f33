/*
 * Takes one interstitial through its life: idle, loading, loaded or failed, showing, closed. Each
 * step checks the state first, so calls out of order do nothing, and no path leads back to idle:
 * another advertisement needs a new object. Destroy can end it at any point.
 */
#include "services/DesktopInterstitial.h"

#include "platform/World.h"
#include "services/AdCreatives.h"
#include "services/AdPanel.h"
#include "services/AdScreens.h"
#include "services/DesktopAdService.h"
#include "shell/OverlayLayer.h"

namespace zt {

DesktopInterstitial::DesktopInterstitial(DesktopAdService& service, std::string unitId)
    : service_(service), unitId_(std::move(unitId)) {}

DesktopInterstitial::~DesktopInterstitial() {
    RemovePanel();
}

void DesktopInterstitial::LoadAd(const AdRequest& /*request*/) {
    if (state_ != State::Idle) {
        return; // one load per interstitial, as with the real service
    }
    state_ = State::Loading;
    service_.Fetch(alive_, [this](bool filled) { Loaded(filled); });
}

void DesktopInterstitial::Loaded(bool filled) {
    if (state_ != State::Loading) {
        return; // destroyed while loading
    }
    state_ = filled ? State::Loaded : State::Failed;
    if (!filled && OnAdFailedToLoad) {
        OnAdFailedToLoad();
    }
}

void DesktopInterstitial::Show() {
    if (state_ != State::Loaded) {
        return;
    }
    state_ = State::Showing;
    GameObject& panel = service_.overlays().OpenPanel("AdInterstitial");
    AdPanel& ad = BuildAdPanel(panel, AdCreativeAt(service_.NextCreative()), false);
    const std::weak_ptr<const bool> alive = alive_;
    // Called by AdPanel::Close; the token guards against this object being gone by then.
    ad.onClosed = [this, alive] {
        if (!alive.expired()) {
            Closed();
        }
    };
    panel_ = panel.ref();
}

// The panel is gone already; the handler hears of it from the frame loop.
void DesktopInterstitial::Closed() {
    state_ = State::Closed;
    // AdPanel::Close destroys the panel itself right after this callback, so the reference is
    // dropped to keep RemovePanel from destroying it again.
    panel_ = nullptr;
    const std::weak_ptr<const bool> alive = alive_;
    service_.overlays().Later([this, alive] {
        // The state is checked again because Destroy may come between the closing and this call,
        // and then no event is sent.
        if (!alive.expired() && state_ == State::Closed && OnAdClosed) {
            OnAdClosed();
        }
    });
}

void DesktopInterstitial::Destroy() {
    state_ = State::Destroyed;
    RemovePanel();
}

// Destroys the panel without going through AdPanel::Close, so OnAdClosed is not raised. With no
// panel up it does nothing.
void DesktopInterstitial::RemovePanel() {
    if (GameObject* panel = panel_.Get()) {
        panel->world().Destroy(*panel);
    }
    panel_ = nullptr;
}

} // namespace zt
