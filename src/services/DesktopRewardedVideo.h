#pragma once

#include "platform/PlatformServices.h"
#include "platform/Ref.h"

namespace zt {

class DesktopAdService;
class GameObject;

// The rewarded video, one per process: a full-screen panel with a countdown that pays 1 when it runs out,
// then offers a close button; skipped before that, it pays nothing. A new video may load while one is
// playing.
class DesktopRewardedVideo final : public RewardBasedVideoAd {
public:
    static constexpr double kRewardAmount = 1.0;

    explicit DesktopRewardedVideo(DesktopAdService& service);
    ~DesktopRewardedVideo() override;

    void LoadAd(const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    bool loading() const { return loading_; }
    bool showing() const { return static_cast<bool>(panel_); }

private:
    void Loaded(bool filled);
    void Raise(const std::function<void()>& handler);

    DesktopAdService& service_;
    LifeToken alive_ = MakeLifeToken();
    bool loading_ = false;
    bool loaded_ = false;
    Ref<GameObject> panel_;
};

} // namespace zt
