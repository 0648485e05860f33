#include "app/GameHost.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/UiDriver.h"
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

    driver.Click("Canvas/ResultPanel/Box/RewardButton");
    EXPECT_FALSE(driver.IsInteractable("Canvas/ResultPanel/Box/RewardButton")); // the offer is taken once
    driver.Wait(6);                                                             // watched to the end
    driver.ClickText("閉じる");
    driver.Wait(0.5);
    EXPECT_EQ(profile.gold, gold + 100);
    EXPECT_EQ(profile.cardStack[3], copies + 1);
    EXPECT_EQ(driver.TextOf("Canvas/ResultPanel/Box/RewardGoldText"), "100");
    EXPECT_EQ(driver.ColorOf("Canvas/ResultPanel/Box/RewardGoldText"), (Color{1, 0, 0, 1}));
}

} // namespace
} // namespace zt::test
