#include "app/GameHost.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "services/DesktopServices.h"
#include "services/SimulatedNetwork.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The whole game as a player meets it: the first screen loads the ads, the result screen's video doubles the
// pay.
TEST(RewardedVideo, OnTheResultScreenPaysTheRewardOnceMore) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    GameHost host(options);
    UiDriver driver(host.Boot());
    driver.LoadScene("Top");
    driver.Wait(3); // the video loads in the background
    driver.LoadScene("Battle");
    auto& bm = *driver.Require("Canvas/BattleManager").GetComponent<BattleManager>();
    driver.Wait(3);
    bm.rewardCardID = {3, 12};
    GameData& profile = *GameData::instanceGD;
    const int gold = profile.gold;
    const int copies = profile.cardStack[3];
    driver.Click("Canvas/TopBar/RetireButton");
    driver.Click("Canvas/RetirePanel/Box/YesButton");
    EXPECT_EQ(driver.TextOf("Canvas/ResultPanel/Box/RewardGoldText"), "50");
    EXPECT_EQ(profile.gold, gold + 50);
    EXPECT_EQ(profile.cardStack[3], copies + 1); // the run's own copy comes with its end

    driver.Click("Canvas/ResultPanel/Box/RewardButton");
    EXPECT_FALSE(driver.IsInteractable("Canvas/ResultPanel/Box/RewardButton")); // the offer is taken once
    driver.Wait(6);                                                             // watched to the end
    driver.ClickText("閉じる");
    driver.Wait(0.5);
    EXPECT_EQ(profile.gold, gold + 100);
    EXPECT_EQ(profile.cardStack[3], copies + 2);
    EXPECT_EQ(driver.TextOf("Canvas/ResultPanel/Box/RewardGoldText"), "100");
    EXPECT_EQ(driver.ColorOf("Canvas/ResultPanel/Box/RewardGoldText"), (Color{1, 0, 0, 1}));
}

// Offline at start, the video fails to load. The result's button says so and keeps its offer; the video is
// tried again with the network back, and then the button shows it.
TEST(RewardedVideo, AVideoThatFailedToLoadIsTriedAgainAndTheButtonSaysSoMeanwhile) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    GameHost host(options);
    host.settings().network_reachable = false;
    host.settings().ad_fill_rate = 1.0f;
    UiDriver driver(host.Boot());
    driver.LoadScene("Top");
    driver.Wait(3);
    driver.LoadScene("Battle");
    driver.Wait(3);
    driver.Click("Canvas/TopBar/RetireButton");
    driver.Click("Canvas/RetirePanel/Box/YesButton");
    const std::string button = "Canvas/ResultPanel/Box/RewardButton";
    const std::string notice = "Canvas/ResultPanel/Box/VideoNotice";
    EXPECT_FALSE(driver.IsVisible(notice));
    driver.Click(button);
    EXPECT_TRUE(driver.IsVisible(notice));
    EXPECT_EQ(driver.TextOf(notice + "/Text"), "動画を準備中です。少し待ってからお試しください");
    EXPECT_TRUE(driver.IsInteractable(button)) << "the offer is still there";
    EXPECT_EQ(driver.Find("PlatformOverlay/AdRewardedVideo"), nullptr);
    driver.Wait(3);
    EXPECT_FALSE(driver.IsVisible(notice)) << "the notice goes by itself";

    host.desktopServices()->network().reachable = true;
    driver.Wait(30 + 2); // the next retry finds the network and the video loads
    driver.Click(button);
    EXPECT_FALSE(driver.IsVisible(notice));
    EXPECT_TRUE(driver.IsVisible("PlatformOverlay/AdRewardedVideo"));
    EXPECT_FALSE(driver.IsInteractable(button));
}

TEST(RewardedVideo, TheShopsVideoButtonSaysWhenNoVideoIsReady) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    GameHost host(options);
    host.settings().network_reachable = false;
    UiDriver driver(host.Boot());
    driver.LoadScene("Top");
    driver.LoadScene("Pack");
    driver.Wait(3);
    const std::string notice = "Canvas/ShopManager/VideoNotice";
    EXPECT_FALSE(driver.IsVisible(notice));
    driver.Click("Canvas/ShopManager/AdButton");
    EXPECT_TRUE(driver.IsVisible(notice));
    EXPECT_EQ(driver.Find("PlatformOverlay/AdRewardedVideo"), nullptr);
}

} // namespace
} // namespace zt::test
