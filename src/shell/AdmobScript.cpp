/*
 * Requests a banner, an interstitial and a rewarded video from the platform's ad service, using
 * the Android unit ids. The first controller to wake claims the static reference, survives scene
 * changes and asks for each kind in Start. From then on the service's events drive the reloading:
 * a close asks for the next advertisement, and a failed interstitial or video starts a routine
 * that waits and asks again. With no ad service, the requests do nothing.
 */
#include "shell/AdmobScript.h"

#include "platform/PlatformServices.h"
#include "platform/World.h"
#include "shell/AdRewardReceive.h"

namespace zt {

namespace {

// Every request registers the emulator as a test device, so development builds never serve real
// advertisements.
AdRequest BuildRequest() {
    return AdRequest{{"SIMULATOR"}};
}

constexpr float kRetrySeconds = 30.0f;

// The receiver of a payout: the battle on the battle screen, the shop everywhere else.
AdRewardReceive* PayoutReceiver(World& world) {
    // Looked up anew for each payout, so the scene active when the reward arrives decides; null
    // when the manager object or a receiving component is absent.
    GameObject* target = world.Find(world.activeSceneName() == "Battle" ? "BattleManager" : "ShopManager");
    if (target == nullptr) {
        return nullptr;
    }
    for (const auto& component : target->components()) {
        if (auto* receiver = dynamic_cast<AdRewardReceive*>(component.get())) {
            return receiver;
        }
    }
    return nullptr;
}

} // namespace

AdmobScript::AdmobScript() = default;

AdmobScript::~AdmobScript() = default;

void AdmobScript::Awake() {
    // The static reference outlives scenes, so a second controller finds it taken and removes
    // itself before copying ids or exposing anything.
    if (instanceAdd && !instanceAdd.Is(&gameObject())) {
        world().Destroy(gameObject()); // a later screen brought a second controller
        return;
    }
    instanceAdd = gameObject().ref();
    world().DontDestroyOnLoad(gameObject());
    const ServiceAddresses& ids = world().platform().addresses;
    Android_Banner = ids.androidBanner;
    Android_Interstitial = ids.androidInterstitial;
    Android_Reward = ids.androidReward;
    ios_Banner = ids.iosBanner;
    ios_Interstitial = ids.iosInterstitial;
    ios_Reward = ids.iosReward;
    service_ = world().platform().ads;
    Expose("ShowReward", [this] { ShowReward(); });
    Expose("interstitialShow", [this] { interstitialShow(); });
}

void AdmobScript::Start() {
    if (!instanceAdd.Is(&gameObject())) {
        return;
    }
    RequestReward();
    RequestInterstitial();
    RequestBanner();
}

void AdmobScript::RequestReward() {
    if (service_ == nullptr) {
        return;
    }
    rewardBasedVideo = &service_->RewardedVideo();
    const AdRequest videoRequest = BuildRequest();
    // The desktop service hands out the same video object each time, so its handlers are wired
    // once. They hold a Ref, not a bare this, so an event arriving after the component is gone
    // does nothing.
    if (!rewardBasedEventHandlersSet) {
        const Ref<AdmobScript> self = RefAs<AdmobScript>();
        const auto relay = [self](void (AdmobScript::*handler)()) {
            return [self, handler] {
                if (AdmobScript* ads = self.Get()) {
                    (ads->*handler)();
                }
            };
        };
        rewardBasedVideo->OnAdLoaded = relay(&AdmobScript::HandleRewardBasedVideoLoaded);
        rewardBasedVideo->OnAdFailedToLoad = relay(&AdmobScript::HandleRewardBasedVideoFailedToLoad);
        rewardBasedVideo->OnAdOpening = relay(&AdmobScript::HandleRewardBasedVideoOpened);
        rewardBasedVideo->OnAdStarted = relay(&AdmobScript::HandleRewardBasedVideoStarted);
        rewardBasedVideo->OnAdRewarded = [self](double amount) {
            if (AdmobScript* ads = self.Get()) {
                ads->HandleRewardBasedVideoRewarded(amount);
            }
        };
        rewardBasedVideo->OnAdClosed = relay(&AdmobScript::HandleRewardBasedVideoClosed);
        rewardBasedVideo->OnAdLeavingApplication = relay(&AdmobScript::HandleRewardBasedVideoLeftApplication);
        rewardBasedEventHandlersSet = true;
    }
    rewardBasedVideo->LoadAd(videoRequest, Android_Reward);
}

void AdmobScript::RequestInterstitial() {
    if (service_ == nullptr) {
        return;
    }
    // Only a closed or failed interstitial is torn down explicitly. A fresh object is needed for
    // each load, since DesktopInterstitial accepts LoadAd only once.
    if (is_close_interstitial && interstitial) {
        interstitial->Destroy();
    }
    interstitial = service_->MakeInterstitial(Android_Interstitial);
    request = std::make_unique<AdRequest>(BuildRequest());
    interstitial->LoadAd(*request);
    const Ref<AdmobScript> self = RefAs<AdmobScript>();
    // Attaching handlers after LoadAd works because the desktop service answers from the frame
    // loop 1.5 seconds later, not inside the call.
    interstitial->OnAdClosed = [self] {
        if (AdmobScript* ads = self.Get()) {
            ads->HandleAdClosed();
        }
    };
    interstitial->OnAdFailedToLoad = [self] {
        if (AdmobScript* ads = self.Get()) {
            ads->HandleAdReLoad();
        }
    };
    is_close_interstitial = false;
}

// The banner is made once and never hidden or destroyed.
void AdmobScript::RequestBanner() {
    if (service_ == nullptr) {
        return;
    }
    banner_ = service_->MakeBanner(Android_Banner);
    banner_->LoadAd(BuildRequest());
}

void AdmobScript::interstitialShow() {
    // addCount is reset only when an advertisement was ready to show; otherwise the count stands.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        addCount = 0;
    }
}

void AdmobScript::ShowReward() {
    if (RewardReady()) {
        rewardBasedVideo->Show();
    }
}

bool AdmobScript::RewardReady() const {
    return rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded();
}

void AdmobScript::HandleAdClosed() {
    is_close_interstitial = true;
    RequestInterstitial();
}

void AdmobScript::HandleAdReLoad() {
    is_close_interstitial = true;
    StartRoutine(_waitConnect());
}

// Without a retry, one failed load would leave both video buttons dead for the rest of the process.
void AdmobScript::HandleRewardBasedVideoFailedToLoad() {
    // _waitConnect also requests videos, so a failure can arrive while this wait is running; the
    // flag keeps it to one waiting routine.
    if (!videoRetrying_) {
        videoRetrying_ = true;
        StartRoutine(WaitConnectForVideo());
    }
}

void AdmobScript::HandleRewardBasedVideoRewarded(double amount) {
    if (AdRewardReceive* receiver = PayoutReceiver(world())) {
        receiver->RewardReceive(amount);
    }
}

void AdmobScript::HandleRewardBasedVideoClosed() {
    if (rewardBasedVideo == nullptr || !rewardBasedVideo->IsLoaded()) {
        RequestReward();
    }
}

// An interstitial failed to load: wait until the network is back, then load both full-screen kinds again.
Routine AdmobScript::_waitConnect() {
    do {
        // The wait comes first, even when the network is up, because a load can also fail for lack
        // of fill. If the network returns 40 seconds in, the check at 60 seconds ends the loop.
        co_await Seconds(kRetrySeconds);
    } while (service_ != nullptr && !service_->NetworkReachable());
    RequestInterstitial();
    RequestReward();
}

// The interstitial's rhythm for a video that failed to load: every 30 seconds until the network is back.
Routine AdmobScript::WaitConnectForVideo() {
    do {
        co_await Seconds(kRetrySeconds);
    } while (service_ != nullptr && !service_->NetworkReachable());
    // Cleared before the request so that another failure can start a new wait. The readiness check
    // skips the request when _waitConnect has already brought a video.
    videoRetrying_ = false;
    if (!RewardReady()) {
        RequestReward();
    }
}

} // namespace zt
