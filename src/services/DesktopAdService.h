#pragma once

#include "platform/PlatformServices.h"
#include "platform/Random.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace zt {

class DesktopRewardedVideo;
class OverlayLayer;
struct SimulatedNetwork;

// Our own advertisements for the desktop, drawn on the overlay layer: a banner strip, an interstitial that
// can be closed after a few seconds and a rewarded video that pays when watched to the end. A load takes a
// moment of the frame clock and fails when the network is unreachable or by the fill rate, drawn from a
// source of its own: the outside world's answers arrive at moments of their own, and drawing them from the
// game's source would shift every card number after them (a suspended run would not go on the same).
// Every event reaches its handler from the frame loop.
class DesktopAdService final : public AdService {
public:
    static constexpr float kLoadSeconds = 1.5f;

    // `fillRate`: the share of loads that get an advertisement.
    // `fillSeed` seeds the fill draws (the host gives one from its own seed, so runs still replay).
    DesktopAdService(OverlayLayer& overlays, SimulatedNetwork& network, float fillRate,
                     std::uint64_t fillSeed = 0);
    ~DesktopAdService() override;

    std::unique_ptr<BannerView> MakeBanner(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardedVideo() override;
    bool NetworkReachable() const override;

    void SetFillRate(float rate);

    // For the advertisement kinds. Answers `done` after the loading time unless `alive` has expired by then.
    void Fetch(const std::weak_ptr<const bool>& alive, std::function<void(bool filled)> done);
    OverlayLayer& overlays() { return overlays_; }
    // The next creative to show; each advertisement shown takes another.
    std::size_t NextCreative() { return creative_++; }

private:
    bool Filled();

    OverlayLayer& overlays_;
    SimulatedNetwork& network_;
    float fillRate_ = 1.0f;
    Random fills_;
    std::unique_ptr<DesktopRewardedVideo> video_;
    std::size_t creative_ = 0;
};

} // namespace zt
