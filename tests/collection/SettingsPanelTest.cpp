/*
 * Changes the settings through the panel in one host, then starts a second host on the same folder
 * to see that they were kept. In between it checks the saved file and the battle speed, which must
 * affect the battle scene but not the menus.
 */
#include "app/GameHost.h"
#include "battle/BattleManager.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/UiDriver.h"
#include "support/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zt::test {
namespace {

// The last two arguments make bad JSON throw, which fails the test, and allow comments in the
// file.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, true, true);
}

TEST(SettingsPanel, ChangesApplyAtOnceAndPersist) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    {
        // The inner block destroys the first host before the second is created, so the two never
        // share the folder while running.
        GameHost host(options);
        UiDriver driver(host.Boot());
        driver.LoadScene("Top");
        driver.Click("Canvas/Header/SettingsButton");
        ASSERT_TRUE(driver.IsVisible("Canvas/SettingsPanel"));
        driver.Click("Canvas/SettingsPanel/Box/Music/Up");
        driver.Click("Canvas/SettingsPanel/Box/Effects/Down");
        driver.Click("Canvas/SettingsPanel/Box/Speed4");
        EXPECT_EQ(driver.TextOf("Canvas/SettingsPanel/Box/Music/Bar/Text"), "70%");
        EXPECT_EQ(driver.TextOf("Canvas/SettingsPanel/Box/Effects/Bar/Text"), "70%");
        driver.Require("Canvas/SettingsPanel").SendMessage("Back");
        EXPECT_FALSE(driver.IsVisible("Canvas/SettingsPanel"));
        // The file is read while the host still runs, so the values were not left to be written at
        // shutdown.
        const auto saved = ReadJson(host.settingsPath());
        // 0.7 has no exact binary form, hence the tolerance.
        EXPECT_NEAR(saved["music_volume"].get<double>(), 0.7, 1e-6);
        EXPECT_EQ(saved["battle_speed"].get<int>(), 4);

        // The battle runs four times faster while it is open, and the menus at normal speed again after it.
        driver.LoadScene("Battle");
        EXPECT_EQ(driver.world().timeScale(), 4.0f);
        driver.LoadScene("Top");
        EXPECT_EQ(driver.world().timeScale(), 1.0f);
    }
    // No Boot is needed here: the settings are already loaded once the host is constructed.
    GameHost again(options);
    EXPECT_EQ(again.settings().battle_speed, 4);
    EXPECT_NEAR(again.settings().effects_volume, 0.7f, 1e-6);
}

} // namespace
} // namespace zt::test
