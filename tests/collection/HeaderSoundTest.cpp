/*
 * Checks the header and the sound channels on small tables and a simulated host, without the full
 * menu scenes. The header test writes a save file, opens a scene holding nothing but the header,
 * and reads back both the widgets and the file. The sound test looks at the history of played
 * clips, where the channel numbers tell which clip cuts off which.
 */
#include "collection/HeaderManager.h"
#include "collection/HeaderView.h"
#include "collection/MusicManager.h"
#include "collection/SoundManager.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

TEST(Header, ShowsGoldAndRatioAndSavesAsTheScreenOpens) {
    ServicesFixture f;
    f.WriteSmallTables();
    // Keys and values are paired by position. The file has no rankingFloor, so finding that key
    // later shows that the whole profile has been written over it.
    f.WriteSave("{\"keys\":[\"gold\",\"updateCount\",\"day\"],\"values\":[\"1500\",\"3\",\"22\"]}");
    f.t.scenes.Register("Menu", [](World& w) { BuildHeader(w.CreateObject("Canvas")); });
    World& w = f.Open();
    // Same day: the profile start saved nothing, so the file is still the one written above.
    EXPECT_EQ(f.ReadSave().find("rankingFloor"), std::string::npos);
    w.LoadScene("Menu");
    w.Tick(0.016f);
    w.Tick(0.016f);
    EXPECT_EQ(f.t.driver().TextOf("Canvas/Header/GoldBox/GoldText"), "1500");
    // The three updates in the save add to a base of 100, hence 103.
    EXPECT_EQ(f.t.driver().TextOf("Canvas/Header/CriBox/CriRatioText"), "+103%");
    EXPECT_NE(f.ReadSave().find("rankingFloor"), std::string::npos); // opening the header saved the profile
    EXPECT_NE(w.FindWithTag("HeaderManager"), nullptr);

    f.t.driver().Click("Canvas/Header/CreditButton");
    EXPECT_TRUE(f.t.driver().IsVisible("Canvas/CreditPanel"));
    EXPECT_TRUE(f.t.driver().FindVisibleText("IPAexゴシック — IPAフォントライセンスv1.0") != nullptr);
    EXPECT_TRUE(f.t.driver().FindVisibleText("Noto Sans CJK JP（ブラウザ版）— SIL OFL 1.1") != nullptr);
    w.Find("CreditPanel")->SendMessage("Back"); // Escape
    EXPECT_FALSE(f.t.driver().IsVisible("Canvas/CreditPanel"));
}

TEST(Sound, EachChannelPlaysOneClipAndMusicLoopsFromTheFirstScreen) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.Open();
    ASSERT_FALSE(f.t.audio.played().empty());
    const auto music = f.t.audio.played().front();
    EXPECT_EQ(music.clip, "Music/Menu");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(f.t.audio.IsMusic(music.channel));

    // Clearing the history drops the menu music, so the indexes below count only the three calls
    // that follow.
    f.t.audio.ClearHistory();
    SoundManager::instanceSM->Select();
    SoundManager::instanceSM->LevelUpdate();
    MusicManager::instanceMM->BattleMusic(0);
    const auto& played = f.t.audio.played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].channel, played[1].channel); // the second cut the first
    EXPECT_EQ(played[1].clip, "Sound/Update");
    EXPECT_EQ(played[2].clip, "Music/0");
    // Music has a channel of its own, so effects do not interrupt it.
    EXPECT_NE(played[2].channel, played[0].channel);
}

} // namespace
} // namespace zt::test
