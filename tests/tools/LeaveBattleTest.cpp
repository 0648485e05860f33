#include "autoplay/LeaveBattle.h"

#include "app/GameHost.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "shell/AdmobScript.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Every few returns to the menu bring an interstitial; one left open covers the next battle's buttons, so a
// run loop that did not close it got stuck on every run after it.
TEST(LeaveBattle, AnInterstitialIsClosedBeforeTheNextBattle) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path(), 3);
    GameHost host(options);
    World& world = host.Boot();
    UiDriver driver(world);
    driver.LoadScene(host.FirstScene());
    driver.LoadScene("Battle");
    GameObject* manager = world.Find("AdmobManager");
    ASSERT_NE(manager, nullptr);
    auto* ads = manager->GetComponent<AdmobScript>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(driver.WaitUntil([&] { return ads->interstitial && ads->interstitial->IsLoaded(); }, 60.0));
    ads->interstitialShow();
    driver.Frame();
    ASSERT_TRUE(driver.IsVisible("PlatformOverlay/AdInterstitial"));
    EXPECT_FALSE(LeaveFinishedBattle(driver)); // the battle is not over: nothing to leave by

    DismissAdvertisements(driver);
    EXPECT_FALSE(driver.IsVisible("PlatformOverlay/AdInterstitial"));
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.IsInteractable("Canvas/DrawPanel/HighButton"); }, 10.0));
    EXPECT_NO_THROW(driver.Click("Canvas/DrawPanel/HighButton"));
}

} // namespace
} // namespace zt::test
