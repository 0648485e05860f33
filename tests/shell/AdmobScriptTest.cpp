/*
 * Exercises the advertisement controller at three depths. First a recording SDK stands behind it:
 * tests fire SDK events by hand and read counters, so no load finishes by itself. Then the desktop
 * service takes that place, and delays, overlays and payouts run through the frame loop. The last
 * test boots a full host and returns from cleared battles. The Top scene creates the controller,
 * so it has to be loaded before "AdmobManager" is looked up; the object then persists across scene
 * loads, which lets a test change scene and keep its reference.
 */
#include "shell/AdmobScript.h"

#include "app/GameHost.h"
#include "battle/BattleManager.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "services/DesktopAdService.h"
#include "services/DesktopInterstitial.h"
#include "services/DesktopRewardedVideo.h"
#include "services/DesktopServices.h"
#include "services/SimulatedNetwork.h"
#include "shell/OverlayLayer.h"
#include "shell/ShellFixture.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The advertisement SDK as a recorder: loads are answered only when a test says so.
struct FakeAds : AdService {
    // Holds no counters of its own: what happens to it is written to the owner, so the record
    // remains after the controller has dropped the advertisement. Readiness changes only when a
    // test sets `loaded`; LoadAd() leaves it false.
    struct Interstitial : InterstitialAd {
        explicit Interstitial(FakeAds& o) : owner(o) {}
        void LoadAd(const AdRequest& r) override { owner.requests.push_back(r); }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++owner.interstitialShows; }
        void Destroy() override { ++owner.interstitialDestroys; }
        FakeAds& owner;
        bool loaded = false;
    };
    struct Video : RewardBasedVideoAd {
        explicit Video(FakeAds& o) : owner(o) {}
        // For a video the unit arrives with the load and not at creation, so each load adds one
        // entry to videoUnits. That makes its size the number of video loads so far.
        void LoadAd(const AdRequest& r, const std::string& unit) override {
            owner.requests.push_back(r);
            owner.videoUnits.push_back(unit);
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++owner.videoShows; }
        FakeAds& owner;
        bool loaded = false;
    };
    struct Banner : BannerView {
        explicit Banner(FakeAds& o) : owner(o) {}
        void LoadAd(const AdRequest& r) override { owner.requests.push_back(r); }
        FakeAds& owner;
    };

    std::unique_ptr<BannerView> MakeBanner(const std::string& unit) override {
        bannerUnits.push_back(unit);
        return std::make_unique<Banner>(*this);
    }
    // Ownership goes to the caller. lastInterstitial is a plain pointer to the newest one, kept so
    // that a test can set its flag and fire its events; it is usable only while the controller
    // still holds that object.
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unit) override {
        interstitialUnits.push_back(unit);
        auto made = std::make_unique<Interstitial>(*this);
        lastInterstitial = made.get();
        return made;
    }
    // One video object serves the whole life of the fake, unlike interstitials, which are made
    // anew. Handlers attached to it therefore stay attached from one load to the next.
    RewardBasedVideoAd& RewardedVideo() override { return video; }
    bool NetworkReachable() const override { return reachable; }

    Video video{*this};
    Interstitial* lastInterstitial = nullptr;
    std::vector<AdRequest> requests;
    std::vector<std::string> bannerUnits, interstitialUnits, videoUnits;
    int interstitialShows = 0, interstitialDestroys = 0, videoShows = 0;
    bool reachable = true;
};

class AdmobWithFakeSdk : public ::testing::Test {
protected:
    // ShellFixture has already filled the platform with the desktop services by now, so this
    // replaces their advertisement entry. It must happen before OpenTop(), because the controller
    // requests its advertisements as it starts.
    AdmobWithFakeSdk() { s.platform.ads = &fake; }
    AdmobScript& Open() {
        s.OpenTop();
        return *s.world().Find("AdmobManager")->GetComponent<AdmobScript>();
    }
    // Members are destroyed in reverse order of declaration, so this must stay above `s`.
    FakeAds fake; // outlives the world, whose controller holds its advertisements
    ShellFixture s;
};

TEST_F(AdmobWithFakeSdk, StartsWithVideoInterstitialAndBannerFromTheSettings) {
    AdmobScript& ads = Open();
    EXPECT_EQ(fake.videoUnits, std::vector<std::string>{"unit/reward"});
    EXPECT_EQ(fake.interstitialUnits, std::vector<std::string>{"unit/interstitial"});
    EXPECT_EQ(fake.bannerUnits, std::vector<std::string>{"unit/banner"});
    // The three kinds share one request list, so 3 means one load each for video, interstitial and
    // banner.
    ASSERT_EQ(fake.requests.size(), 3u);
    for (const AdRequest& r : fake.requests) {
        EXPECT_EQ(r.testDevices, std::vector<std::string>{"SIMULATOR"});
    }
    EXPECT_TRUE(ads.rewardBasedEventHandlersSet);
    EXPECT_FALSE(ads.is_close_interstitial);
    EXPECT_TRUE(ads.gameObject().persistent());
}

// Leaving Top and loading it again builds the scene a second time while the first controller is
// still alive. The totals must stay at those of a single start: three requests and one banner.
TEST_F(AdmobWithFakeSdk, ASecondControllerRemovesItselfAndRequestsNothing) {
    AdmobScript& first = Open();
    s.driver().LoadScene("Pack");
    s.driver().LoadScene("Top");
    int controllers = 0;
    s.world().ForEachObject([&](GameObject& o) { controllers += o.name() == "AdmobManager" ? 1 : 0; });
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(AdmobScript::instanceAdd.Get(), &first.gameObject());
    EXPECT_EQ(fake.requests.size(), 3u);
    EXPECT_EQ(fake.bannerUnits.size(), 1u);
}

// Starts with one video load on record. Closing while another is ready leaves it at 1; closing
// with none ready raises it to 2.
TEST_F(AdmobWithFakeSdk, ClosingAVideoReloadsOnlyWhenNoneIsReady) {
    Open();
    for (const bool anotherReady : {true, false}) {
        const std::size_t before = fake.videoUnits.size();
        fake.video.loaded = anotherReady;
        fake.video.OnAdClosed();
        EXPECT_EQ(fake.videoUnits.size(), before + (anotherReady ? 0 : 1)) << anotherReady;
    }
}

TEST_F(AdmobWithFakeSdk, AClosedInterstitialIsDestroyedAndReplacedAtOnce) {
    AdmobScript& ads = Open();
    // Taken before the close event, since lastInterstitial moves on to the replacement. After
    // OnAdClosed() this pointer serves only for comparing addresses.
    FakeAds::Interstitial* first = fake.lastInterstitial;
    first->loaded = true;
    ads.interstitialShow();
    EXPECT_EQ(fake.interstitialShows, 1);
    first->OnAdClosed();
    EXPECT_EQ(fake.interstitialDestroys, 1);
    EXPECT_NE(fake.lastInterstitial, first);
    EXPECT_EQ(fake.interstitialUnits.size(), 2u);
    EXPECT_FALSE(ads.is_close_interstitial);
}

TEST_F(AdmobWithFakeSdk, ShowsNothingThatIsNotReady) {
    AdmobScript& ads = Open();
    // 2 is the count at which an interstitial is due. A failed attempt must leave it there: if it
    // were reset, the turn would be lost although the player saw nothing.
    ads.addCount = 2;
    ads.interstitialShow();
    s.world().Find("AdmobManager")->SendMessage("ShowReward");
    EXPECT_EQ(fake.interstitialShows, 0);
    EXPECT_EQ(fake.videoShows, 0);
    EXPECT_EQ(ads.addCount, 2);
}

// The desktop service behind the controller: loads take a moment, events come from the frame loop.
class AdmobOnDesktop : public ::testing::Test {
protected:
    explicit AdmobOnDesktop(bool online = true) : s(online) {}
    AdmobScript& Open() {
        s.OpenTop();
        // The extra 0.1 seconds carries the wait past the end of the first loads, so online tests
        // begin with advertisements ready.
        s.driver().Wait(DesktopAdService::kLoadSeconds + 0.1);
        return *s.world().Find("AdmobManager")->GetComponent<AdmobScript>();
    }
    // The cast gives the tests loading(), so they can tell a load in progress from one that has
    // finished.
    DesktopRewardedVideo& video() {
        return static_cast<DesktopRewardedVideo&>(s.desktop->ads().RewardedVideo());
    }
    // Needs a loaded video, otherwise there is no overlay to click. The first frame lets the
    // overlay appear; the last one lets the close take effect before the caller looks at payouts.
    // Watching to the end waits 5.1 seconds and uses CloseButton, while leaving early uses
    // SkipButton straight away.
    void WatchVideo(bool toTheEnd) {
        s.world().Find("AdmobManager")->SendMessage("ShowReward");
        s.driver().Frame();
        if (toTheEnd) {
            s.driver().Wait(5.1);
            s.driver().Click("PlatformOverlay/AdRewardedVideo/CloseButton");
        } else {
            s.driver().Click("PlatformOverlay/AdRewardedVideo/SkipButton");
        }
        s.driver().Frame();
    }
    ShellFixture s;
};

TEST_F(AdmobOnDesktop, TheBannerStripSitsBelowTheMenuBar) {
    Open();
    // Bounds are read directly below without a frame in between, so the layout has to be brought
    // up to date first.
    s.world().EnsureLayout();
    const Rect banner = s.driver().Require("PlatformOverlay/AdBanner").CanvasBounds();
    const Rect menu = s.driver().Require("Canvas/MenuBar").CanvasBounds();
    EXPECT_EQ(banner.y, 0.0f);
    EXPECT_EQ(banner.w, 1080.0f);
    EXPECT_EQ(banner.Top(), 150.0f);
    // y grows upwards from the bottom edge: the banner covers 0 to 150, so the menu bar may start
    // at 150 or higher.
    EXPECT_GE(menu.y, banner.Top());
    s.driver().Click("Canvas/MenuBar/PackButton"); // throws if the banner covered it
    s.driver().Frame();
    EXPECT_EQ(s.world().activeSceneName(), "Pack");
}

TEST_F(AdmobOnDesktop, APayoutReachesTheScreenThatAskedForIt) {
    struct Row {
        const char* scene;
        // Written as the receiver's object name, a colon and the whole amount, as FakeReceiver
        // records it. TutorialBattle has a receiver too, so an empty list there means that the
        // controller withheld the payout, not that nobody was listening.
        const char* payout; // empty: dropped
    };
    const Row rows[] = {{"Pack", "ShopManager:1"}, {"Battle", "BattleManager:1"}, {"TutorialBattle", ""}};
    Open();
    for (const Row& row : rows) {
        s.payouts.clear();
        s.driver().LoadScene(row.scene);
        // Closing the previous row's video starts a new load, which must finish before this row
        // can show one.
        ASSERT_TRUE(s.driver().WaitUntil([&] { return video().IsLoaded(); }, 5)) << row.scene;
        WatchVideo(true);
        EXPECT_EQ(s.payouts,
                  row.payout[0] ? std::vector<std::string>{row.payout} : std::vector<std::string>{})
            << row.scene;
    }
}

TEST_F(AdmobOnDesktop, ASkippedVideoPaysNothingAndLoadsTheNext) {
    Open();
    s.driver().LoadScene("Pack");
    WatchVideo(false);
    EXPECT_TRUE(s.payouts.empty());
    EXPECT_FALSE(s.driver().IsVisible("PlatformOverlay/AdRewardedVideo"));
    // Checked in the frame after the skip, while the replacement is still loading; waiting longer
    // here would find it finished.
    EXPECT_TRUE(video().loading());
}

// Traced from a count of 0: visits 1 and 2 raise it to 2, visit 3 shows the interstitial, which
// resets it to 0, and the increment makes it 1. Visit 4 gives 2, visit 5 shows again and ends at
// 1.
TEST_F(AdmobOnDesktop, TheThirdAndFifthClearedReturnsShowAnInterstitial) {
    AdmobScript& ads = Open();
    std::vector<int> shownOn;
    for (int visit = 1; visit <= 5; ++visit) {
        // What the clear panel does on its way back to dungeon select.
        if (ads.addCount == 2) {
            ads.interstitialShow();
        }
        ads.addCount += 1;
        s.driver().Frame();
        if (s.driver().IsVisible("PlatformOverlay/AdInterstitial")) {
            shownOn.push_back(visit);
            // The close button is hidden at first, so the click has to wait until 3.1 seconds have
            // passed.
            EXPECT_FALSE(s.driver().IsVisible("PlatformOverlay/AdInterstitial/CloseButton"));
            s.driver().Wait(3.1);
            s.driver().Click("PlatformOverlay/AdInterstitial/CloseButton");
        }
        // Closing requests a replacement. Without time to load it, the showing on visit 5 would
        // find nothing ready.
        s.driver().Wait(DesktopAdService::kLoadSeconds + 0.5);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{3, 5}));
    EXPECT_EQ(ads.addCount, 1);
}

class AdmobOffline : public AdmobOnDesktop {
protected:
    // The network is down before the controller starts, so its very first loads already meet the
    // failure path.
    AdmobOffline() : AdmobOnDesktop(false) {}
};

TEST_F(AdmobOffline, NoVideoNoPayout) {
    Open();
    s.driver().LoadScene("Pack");
    s.world().Find("AdmobManager")->SendMessage("ShowReward");
    s.driver().Wait(10);
    EXPECT_EQ(s.driver().Find("PlatformOverlay/AdRewardedVideo"), nullptr);
    EXPECT_TRUE(s.payouts.empty());
}

TEST_F(AdmobOffline, AFailedInterstitialIsRetriedWithTheVideoOnceTheNetworkIsBack) {
    AdmobScript& ads = Open();
    // Kept for its address only: a retry that goes ahead puts a new object in `interstitial`, so a
    // changed pointer is the sign of a retry.
    const InterstitialAd* failed = ads.interstitial.get();
    EXPECT_TRUE(ads.is_close_interstitial);
    s.driver().Wait(95); // three retries find the network still down
    EXPECT_EQ(ads.interstitial.get(), failed);
    EXPECT_FALSE(video().loading() || video().IsLoaded()); // offline, the video waits for the network too

    s.desktop->network().reachable = true;
    // Both conditions must hold at the same moment: the interstitial has been replaced and the
    // video is still loading. The 30 seconds leave room for the next retry to come round.
    EXPECT_TRUE(
        s.driver().WaitUntil([&] { return ads.interstitial.get() != failed && video().loading(); }, 30.0));
    s.driver().Wait(DesktopAdService::kLoadSeconds);
    EXPECT_TRUE(ads.interstitial->IsLoaded());
    EXPECT_TRUE(video().IsLoaded());
}

// The whole game: no interstitial is ready when the counter's turn comes (offline); the first return after
// one has loaded shows it, instead of the counter running past its turn for the rest of the process.
TEST(ClearedReturns, AnInterstitialMissedAtItsTurnIsShownAtTheNextReadyReturn) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    GameHost host(options);
    // Set before Boot(), so that the game starts offline and the first interstitial cannot load.
    host.settings().network_reachable = false;
    host.settings().ad_fill_rate = 1.0f;
    UiDriver driver(host.Boot());
    driver.LoadScene("Top");
    auto& ads = *driver.Require("AdmobManager").GetComponent<AdmobScript>();
    // Plays one round the way a player would, except that StageClear() is called directly. The
    // result tells whether an interstitial is up in the frame after the return button is clicked.
    const auto clearAndReturn = [&driver] {
        driver.LoadScene("Battle");
        driver.Wait(2);
        driver.Require("Canvas/BattleManager").GetComponent<BattleManager>()->StageClear();
        driver.Frame();
        driver.Click("Canvas/ScorePanel/Box/TopButton");
        driver.Frame();
        return driver.IsVisible("PlatformOverlay/AdInterstitial");
    };
    for (int visit = 1; visit <= 3; ++visit) {
        EXPECT_FALSE(clearAndReturn()) << visit;
    }
    // With nothing to show, the count goes 1, 2, 3 and passes the due value of 2 without a reset.
    EXPECT_EQ(ads.addCount, 3);

    host.desktopServices()->network().reachable = true;
    // The pointer is tested first because this runs on each poll, and the controller may be
    // between two interstitials.
    ASSERT_TRUE(driver.WaitUntil([&] { return ads.interstitial && ads.interstitial->IsLoaded(); }, 40));
    EXPECT_TRUE(clearAndReturn()) << "the fourth return shows the interstitial missed on the third";
    // The fourth return starts from 3, so the panel must treat counts above 2 as due as well.
    // Showing resets the count to 0 and the return adds 1.
    EXPECT_EQ(ads.addCount, 1);
}

} // namespace
} // namespace zt::test
