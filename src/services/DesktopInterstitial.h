/*
 * Declares one interstitial whose progress is held in a single State value, starting at Idle.
 * IsLoaded is true in Loaded alone, so an ad that is showing, closed or failed does not count as
 * ready.
 */
#pragma once

#include "platform/PlatformServices.h"
#include "platform/Ref.h"

namespace zt {

class DesktopAdService;
class GameObject;

// A full-screen advertisement between screens; its close button comes up after a few seconds.
class DesktopInterstitial final : public InterstitialAd {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Closed, Destroyed };

    DesktopInterstitial(DesktopAdService& service, std::string unitId);
    ~DesktopInterstitial() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void Destroy() override;
    State state() const { return state_; }

private:
    void Loaded(bool filled);
    void Closed();
    void RemovePanel();

    // Held by reference, so the service has to outlive this ad.
    DesktopAdService& service_;
    std::string unitId_;
    LifeToken alive_ = MakeLifeToken();
    State state_ = State::Idle;
    Ref<GameObject> panel_;
};

} // namespace zt
