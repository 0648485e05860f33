/*
 * Makes the desktop's advertisement objects and simulates the loading behind them. A kind of
 * advertisement calls Fetch, the overlay layer's timer runs out, and the answer comes from the
 * network state and a random draw.
 */
#include "services/DesktopAdService.h"

#include "platform/Random.h"
#include "platform/World.h"
#include "services/DesktopBanner.h"
#include "services/DesktopInterstitial.h"
#include "services/DesktopRewardedVideo.h"
#include "services/SimulatedNetwork.h"
#include "shell/OverlayLayer.h"

#include <algorithm>

namespace zt {

DesktopAdService::DesktopAdService(OverlayLayer& overlays, SimulatedNetwork& network, float fillRate,
                                   std::uint64_t fillSeed)
    : overlays_(overlays), network_(network), fills_(fillSeed) {
    SetFillRate(fillRate);
}

// Defined here, where DesktopRewardedVideo is complete, because the header only declares it and
// video_ must delete it.
DesktopAdService::~DesktopAdService() = default;

std::unique_ptr<BannerView> DesktopAdService::MakeBanner(const std::string& unitId) {
    return std::make_unique<DesktopBanner>(*this, unitId);
}

std::unique_ptr<InterstitialAd> DesktopAdService::MakeInterstitial(const std::string& unitId) {
    return std::make_unique<DesktopInterstitial>(*this, unitId);
}

RewardBasedVideoAd& DesktopAdService::RewardedVideo() {
    // Made on first use; later calls return the same object.
    if (!video_) {
        video_ = std::make_unique<DesktopRewardedVideo>(*this);
    }
    return *video_;
}

bool DesktopAdService::NetworkReachable() const {
    return network_.reachable;
}

void DesktopAdService::SetFillRate(float rate) {
    fillRate_ = std::clamp(rate, 0.0f, 1.0f);
}

void DesktopAdService::Fetch(const std::weak_ptr<const bool>& alive, std::function<void(bool filled)> done) {
    overlays_.Later(
        [this, alive, done = std::move(done)] {
            // Tested when the timer fires, since done may point to an advertisement that was
            // deleted during the wait.
            if (!alive.expired()) {
                done(Filled());
            }
        },
        kLoadSeconds);
}

bool DesktopAdService::Filled() {
    // Reachability counts at the end of the load. An unreachable network uses up no random draw.
    if (!network_.reachable) {
        return false;
    }
    return fills_.Value() < fillRate_;
}

} // namespace zt
