/*
 * Opens the "Dungeon" scene and checks what stands on it for a given profile: which dungeon panel
 * shows, how the stored record is worded and rated, and which battle scene the start buttons lead
 * to. Tests that need a cleared profile write its fields before m.Open, then find objects by path
 * under the two prefixes below. Clicks go through the driver, while Manager reaches the component
 * itself where a test wants to pass a chosen number.
 */
#include "collection/MenuFixture.h"
#include "data/GameData.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DungeonManager.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Both prefixes end in a slash, so an object's name is appended as it is. kRecord is built from
// kScreen and has to stay below it, because constants of one file are initialized in order.
const std::string kScreen = "Canvas/DungeonManager/";
const std::string kRecord = kScreen + "ScoreArea/";

// The path must name the object that carries the Image itself; a parent of it has no Image to
// read.
std::string Picture(MenuFixture& m, const std::string& path) {
    return m.driver().Require(path).GetComponent<Image>()->picture();
}

// The component belongs to the opened scene, so m.Open("Dungeon") has to come first.
DungeonManager& Manager(MenuFixture& m) {
    return *m.driver().Require("Canvas/DungeonManager").GetComponent<DungeonManager>();
}

TEST(DungeonSelect, BeforeTheFirstClearOnlyTheDeckAndTheNormalDungeonShow) {
    MenuFixture m;
    m.Open("Dungeon");
    const GameObject& deck = m.driver().Require(kScreen + "DeckPanel/DeckArea");
    ASSERT_EQ(deck.childCount(), 8u);
    EXPECT_EQ(Picture(m, kScreen + "DeckPanel/DeckArea/DeckCard/Mask/Image"), "Monster/0");
    EXPECT_EQ(m.Text(kScreen + "DeckPanel/DeckArea/DeckCard/Image/Text"), "Lv 1");
    EXPECT_TRUE(m.Visible(kScreen + "NormalDungeon"));
    EXPECT_FALSE(m.Visible(kScreen + "RankingDungeon"));
    EXPECT_FALSE(m.Visible(kScreen + "RankingDungeonButton"));
    EXPECT_FALSE(m.Visible(kScreen + "ScoreArea"));
    // The object's own flag is read here, since the hidden ScoreArea above it would keep the image
    // out of sight whatever its own state.
    EXPECT_FALSE(m.driver().Require(kRecord + "ScoreImage").activeSelf());
    EXPECT_TRUE(m.Visible(kScreen + "LockedNotice"));
}

// Only the raw figures and bestScore are put into the profile. The five marks expected below are
// stored nowhere, so they have to be worked out from those figures when the scene opens.
TEST(DungeonSelect, AfterAClearTheBestRecordIsRatedAgain) {
    MenuFixture m;
    GameData& p = m.profile();
    p.clearFlag = 1;
    p.clearTurn = 44;
    p.totalDamage = 500000;
    p.turnDamage = 30000;
    p.maxChain = 20;
    p.maxCombo = 19;
    p.bestScore = 3.0f;
    p.clearMinute = 7;
    // The fraction is dropped, not rounded: 7 minutes and 59.9 seconds must read "07:59".
    p.clearSeconds = 59.9f;
    p.rankingFloor = 0;
    // Card 3 fills the first two slots. Levels are kept by card id, so the single entry
    // cardLevel[3] has to show on both copies.
    p.deckID = {3, 3, 0, 1, 2, 4, 7, 8};
    p.cardLevel[3] = 4;
    m.Open("Dungeon");

    EXPECT_TRUE(m.Visible(kScreen + "RankingDungeonButton"));
    EXPECT_TRUE(m.Visible(kRecord + "ScoreImage"));
    EXPECT_FALSE(m.Visible(kScreen + "LockedNotice"));
    const struct {
        const char* row;
        const char* text;
        const char* mark;
    } rows[] = {{"ターン数", "44ターン", "Rating/4"},
                {"総ダメージ", "500000", "Rating/3"},
                {"最大ターンダメージ", "30000", "Rating/2"},
                {"最大チェイン", "20チェイン", "Rating/2"},
                {"最大コンボ", "19コンボ", "Rating/4"}};
    for (const auto& r : rows) {
        EXPECT_EQ(m.Text(kRecord + r.row), r.text);
        // A row's picture is a separate object named after the row with "Mark" added, so renaming
        // a row means renaming its mark too.
        EXPECT_EQ(Picture(m, kRecord + r.row + "Mark"), r.mark) << r.row;
    }
    EXPECT_EQ(m.Text(kRecord + "ScoreText"), "3");
    EXPECT_EQ(Picture(m, kRecord + "ScoreImage"), "ScoreBand/3");
    EXPECT_EQ(m.Text(kRecord + "ClearTimeText"), "07:59");
    EXPECT_EQ(m.Text(kRecord + "RankingFloorText"), "0F");

    // Two copies of one card stand as two alike entries.
    const GameObject& deck = m.driver().Require(kScreen + "DeckPanel/DeckArea");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(deck.child(std::size_t(i))->Find("Mask/Image")->GetComponent<Image>()->picture(),
                  "Monster/3");
        EXPECT_EQ(deck.child(std::size_t(i))->Find("Image/Text")->GetComponent<Text>()->text(), "Lv 4");
    }
}

TEST(DungeonSelect, TheSwitchShowsOnePanelAndTwoCountsAsNormal) {
    MenuFixture m;
    m.profile().clearFlag = 1;
    m.Open("Dungeon");
    m.driver().Click(kScreen + "RankingDungeonButton");
    EXPECT_TRUE(m.Visible(kScreen + "RankingDungeon"));
    EXPECT_FALSE(m.Visible(kScreen + "NormalDungeon"));
    const struct {
        int select;
        bool normal;
    } cases[] = {{2, true}, {0, false}, {1, true}};
    // The click above left the ranking panel open, and the order 2, 0, 1 makes each call flip the
    // panels. A call that did nothing would therefore fail its own row.
    for (const auto& c : cases) {
        Manager(m).ChangeDungeon(c.select);
        EXPECT_EQ(m.Visible(kScreen + "NormalDungeon"), c.normal) << c.select;
        EXPECT_EQ(m.Visible(kScreen + "RankingDungeon"), !c.normal) << c.select;
    }
}

TEST(DungeonSelect, StartingStoresTheDungeonAndOpensTheBattle) {
    const struct {
        const char* panel;
        int dungeonID;
    } cases[] = {{"NormalDungeon", 0}, {"RankingDungeon", 1}};
    for (const auto& c : cases) {
        // A fresh fixture for each case, because the one before has already left for the battle
        // scene.
        MenuFixture m;
        m.profile().clearFlag = 1;
        m.Open("Dungeon");
        // The switch and the stored dungeonID count in opposite ways: ChangeDungeon(1) shows the
        // normal dungeon, which is stored as 0, and ChangeDungeon(0) the ranking dungeon, stored
        // as 1.
        Manager(m).ChangeDungeon(c.dungeonID == 0 ? 1 : 0);
        m.driver().Click(kScreen + c.panel + "/StartButton");
        m.driver().Frame();
        EXPECT_EQ(m.world().activeSceneName(), "Battle");
        EXPECT_EQ(m.profile().dungeonID, c.dungeonID);
    }
    // No clearFlag is set this time, so the tutorial must open for a profile without a clear.
    MenuFixture m;
    m.Open("Dungeon");
    m.driver().Click(kScreen + "NormalDungeon/TutorialButton");
    m.driver().Frame();
    EXPECT_EQ(m.world().activeSceneName(), "TutorialBattle");
}

// The day's challenge is open from the first day, beside the two dungeons, and its panels close by the back
// key like every other panel.
TEST(DungeonSelect, TheDaysChallengeIsAThirdChoiceWhosePanelsCloseByTheBackKey) {
    MenuFixture m;
    m.Open("Dungeon");
    EXPECT_FALSE(m.Visible(kScreen + "DailyDungeon"));
    m.driver().Click(kScreen + "DailyTab");
    EXPECT_TRUE(m.Visible(kScreen + "DailyDungeon"));
    EXPECT_FALSE(m.Visible(kScreen + "NormalDungeon"));
    // The test sets no date, so this is the fixture's own day. The attempt begun further down must
    // carry the same date to count as today's.
    EXPECT_EQ(m.Text(kScreen + "DailyDungeon/DateText"), "12月22日");
    m.driver().Click(kScreen + "DailyDungeon/StartButton");
    ASSERT_TRUE(m.Visible("Canvas/DailyConfirmPanel"));
    EXPECT_EQ(m.driver().Require("Canvas/DailyConfirmPanel/Box/DeckArea").childCount(), 8u);
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible("Canvas/DailyConfirmPanel"));

    // Begin refuses a day that already has an attempt, so its success also shows that opening the
    // confirm panel and backing out did not spend the day. The same start button must then lead to
    // the refusal.
    ASSERT_TRUE(DailyAttempt::Begin(m.profile(), {2026, 12, 22}));
    m.driver().Click(kScreen + "DailyDungeon/StartButton");
    EXPECT_FALSE(m.Visible("Canvas/DailyConfirmPanel"));
    ASSERT_TRUE(m.Visible("Canvas/DailyRefusedPanel"));
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible("Canvas/DailyRefusedPanel"));
    m.driver().Click(kScreen + "NormalTab");
    EXPECT_FALSE(m.Visible(kScreen + "DailyDungeon"));
    EXPECT_TRUE(m.Visible(kScreen + "NormalDungeon"));
}

} // namespace
} // namespace zt::test
