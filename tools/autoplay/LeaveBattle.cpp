#include "autoplay/LeaveBattle.h"

#include "platform/headless/UiDriver.h"

#include <string>

namespace zt {

namespace {

// A video's countdown and an interstitial's both end well within this.
constexpr double kAdvertisementLimit = 20.0;

} // namespace

bool LeaveFinishedBattle(UiDriver& driver) {
    for (const char* button : {"Canvas/ResultPanel/Box/BackButton", "Canvas/ScorePanel/Box/TopButton"}) {
        if (driver.IsVisible(button)) {
            driver.Click(button);
            driver.Frame();
            DismissAdvertisements(driver); // every few returns to the menu bring an interstitial
            return true;
        }
    }
    return false;
}

void DismissAdvertisements(UiDriver& driver) {
    for (const char* name : {"PlatformOverlay/AdInterstitial", "PlatformOverlay/AdRewardedVideo"}) {
        const std::string close = std::string(name) + "/CloseButton";
        if (!driver.IsVisible(name)) {
            continue;
        }
        if (driver.WaitUntil([&] { return driver.IsVisible(close); }, kAdvertisementLimit)) {
            driver.Click(close);
            driver.Wait(0.5); // the payout arrives from the frame loop
        }
    }
}

} // namespace zt
