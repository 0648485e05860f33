/*
 * Drives the settings panel through a headless UI and checks that each change shows on screen at
 * once, reaches the settings file and survives a restart. Both tests have the same shape: a first
 * host in an inner block makes the changes, then a second host built from the same options must
 * find them again. The scratch folder is declared outside that block, so it outlives both hosts.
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

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    // Comments in the JSON are skipped, but a missing, empty or malformed file throws and so fails
    // the calling test.
    return nlohmann::json::parse(in, nullptr, true, true);
}

TEST(SettingsPanel, ChangesApplyAtOnceAndPersist) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    {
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
        // Read while the host is still alive, so the save cannot be left until shutdown.
        const auto saved = ReadJson(host.settingsPath());
        // A tolerance is needed because 0.7f widened to double is about 0.69999999, not 0.7.
        EXPECT_NEAR(saved["music_volume"].get<double>(), 0.7, 1e-6);
        EXPECT_EQ(saved["battle_speed"].get<int>(), 4);

        // The battle runs four times faster while it is open, and the menus at normal speed again after it.
        driver.LoadScene("Battle");
        EXPECT_EQ(driver.world().timeScale(), 4.0f);
        driver.LoadScene("Top");
        EXPECT_EQ(driver.world().timeScale(), 1.0f);
    }
    // The first host is already destroyed here. This one is never booted, so the settings have to
    // be loaded by construction alone.
    GameHost again(options);
    EXPECT_EQ(again.settings().battle_speed, 4);
    EXPECT_NEAR(again.settings().effects_volume, 0.7f, 1e-6);
}

TEST(SettingsPanel, TheBoardNameIsPutTogetherWithTheArrowsAndKept) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    {
        GameHost host(options);
        UiDriver driver(host.Boot());
        driver.LoadScene("Top");
        driver.Click("Canvas/Header/SettingsButton");
        driver.Click("Canvas/SettingsPanel/Box/NameButton");
        const std::string box = "Canvas/SettingsPanel/NamePanel/Box/";
        ASSERT_TRUE(driver.IsVisible("Canvas/SettingsPanel/NamePanel"));
        EXPECT_EQ(driver.TextOf(box + "Preview"), "旅のリク");
        driver.Click(box + "TitleChoice/Next");
        driver.Click(box + "TitleChoice/Next");
        driver.Click(box + "NameChoice/Prev"); // round to the last
        EXPECT_EQ(driver.TextOf(box + "Preview"), "紅蓮のヒナタ");
        driver.Click(box + "DecideButton");
        // The checks below allow the rename half a second to finish rather than expecting it on
        // the click itself.
        driver.Wait(0.5);
        EXPECT_EQ(driver.TextOf(box + "Status"), "名前を変更しました");
        EXPECT_EQ(driver.TextOf("Canvas/SettingsPanel/Box/NameText"), "紅蓮のヒナタ");
        EXPECT_EQ(driver.world().platform().gameServices->PlayerName(), "紅蓮のヒナタ");
        EXPECT_EQ(ReadJson(host.settingsPath())["player_name"], "紅蓮のヒナタ");
        driver.Click(box + "CloseButton");
        EXPECT_FALSE(driver.IsVisible("Canvas/SettingsPanel/NamePanel"));
        EXPECT_TRUE(driver.IsVisible("Canvas/SettingsPanel"));
    }
    GameHost again(options);
    // Unlike the volume test, this one must boot, since the name is read from the running world's
    // game services and not from the settings.
    UiDriver driver(again.Boot());
    EXPECT_EQ(driver.world().platform().gameServices->PlayerName(), "紅蓮のヒナタ");
}

} // namespace
} // namespace zt::test
