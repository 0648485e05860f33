#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>

namespace zt {

class AdService;
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
struct AdRequest;

// Owns the three advertisements for the whole process: the banner, the interstitial shown now and then when
// the player leaves a cleared battle, and the rewarded video whose payout goes to the screen that asked for
// it.
class AdmobScript : public Component {
public:
    static inline Ref<GameObject> instanceAdd;

    int addCount = 0;
    std::string Android_Banner;
    std::string Android_Interstitial;
    std::string Android_Reward;
    std::string ios_Banner;
    std::string ios_Interstitial;
    std::string ios_Reward;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<AdRequest> request;
    bool is_close_interstitial = false;
    bool rewardBasedEventHandlersSet = false;

    AdmobScript();
    ~AdmobScript() override;

    void Awake() override;
    void Start() override;

    void RequestReward();
    void RequestInterstitial();
    void RequestBanner();
    void interstitialShow();
    void ShowReward();
    // Whether ShowReward would show a video now.
    bool RewardReady() const;

    void HandleAdClosed();
    void HandleAdReLoad();
    void HandleRewardBasedVideoLoaded() {}
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoOpened() {}
    void HandleRewardBasedVideoStarted() {}
    void HandleRewardBasedVideoLeftApplication() {}
    void HandleRewardBasedVideoRewarded(double amount);
    void HandleRewardBasedVideoClosed();
    Routine _waitConnect();

private:
    Routine WaitConnectForVideo();
    AdService* service_ = nullptr;
    bool videoRetrying_ = false;
    std::unique_ptr<BannerView> banner_;
};

} // namespace zt
