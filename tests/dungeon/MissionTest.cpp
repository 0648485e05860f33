/*
 * Checks the daily missions from counter to reward: which collect buttons open for which counters,
 * what collecting pays and saves, and when the day's progress is wiped. Counters are written to
 * the profile before the mission screen opens, and the rows are then judged by button state,
 * colour and text. Missions are addressed by id, which is part of the row's object name. The last
 * tests move the simulated clock and reopen the screen to see whether a reset took place.
 */
#include "collection/MenuFixture.h"
#include "data/GameData.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

const std::string kList = "Canvas/MissionManager/MissionView/MissionList/";

std::string Row(int id) {
    return kList + "Mission" + std::to_string(id);
}
std::string Collect(int id) {
    return Row(id) + "/ReceiveButton";
}

// Marks a collected row. A shut button alone does not, since a mission still short of its goal has
// one too.
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

TEST(Missions, AChainOfTenIsNotMoreThanTen) {
    const struct {
        int chain;
        bool open;
    } cases[] = {{10, false}, {11, true}};
    for (const auto& c : cases) {
        MenuFixture m;
        m.profile().dailyMaxChain = c.chain;
        m.Open("Mission");
        EXPECT_EQ(m.driver().IsInteractable(Collect(3)), c.open) << c.chain;
        EXPECT_EQ(m.Text(Row(3) + "/Progress"), "今日の最長: " + std::to_string(c.chain) + "チェイン");
    }
}

TEST(Missions, EachKindOpensOnItsOwnCounter) {
    struct Case {
        const char* what;
        void (*feed)(GameData&);
        std::vector<int> open;
    };
    // Lambdas without captures convert to the plain function pointer in feed. One counter is set
    // per case, so a clear by itself opens mission 4 but not mission 0, which looks at battles
    // played. Missions 3, 6, 7 and 8 stay shut throughout.
    const Case cases[] = {
        {"nothing yet", [](GameData&) {}, {}},
        {"a lost battle", [](GameData& p) { p.dailyPlayNum = 1; }, {0}},
        {"a level-up", [](GameData& p) { p.dailyUpdateCount = 1; }, {1}},
        {"wave 10", [](GameData& p) { p.dailyMaxFloor = 10; }, {2}},
        {"a clear", [](GameData& p) { p.dailyClearCount = 1; }, {4}},
        {"combo 10", [](GameData& p) { p.dailyMaxCombo = 10; }, {5}},
    };
    for (const Case& c : cases) {
        MenuFixture m;
        c.feed(m.profile());
        m.Open("Mission");
        for (int id = 0; id <= 8; ++id) {
            const bool open = std::count(c.open.begin(), c.open.end(), id) > 0;
            EXPECT_EQ(m.driver().IsInteractable(Collect(id)), open) << c.what << ": mission " << id;
        }
    }
}

TEST(Missions, MissionFourPaysACopyOfCard52AndNoGold) {
    MenuFixture m;
    GameData& p = m.profile();
    p.dailyClearCount = 1;
    // Opens mission 0 as well, so that a gold reward can be compared with the card reward: it pays
    // 300, taking 500 to 800.
    p.dailyPlayNum = 1;
    p.gold = 500;
    m.Open("Mission");
    m.driver().Click(Collect(4));
    EXPECT_EQ(p.cardStack[52], 1);
    EXPECT_EQ(p.gold, 500);
    EXPECT_EQ(p.dailyMissionReceiveID, std::vector<int>{4});
    EXPECT_EQ(m.driver().ColorOf(Row(4)), kGray);
    EXPECT_FALSE(m.driver().IsInteractable(Collect(4)));

    m.driver().Click(Collect(0));
    EXPECT_EQ(p.gold, 800);
    EXPECT_EQ(m.Text("Canvas/Header/GoldBox/GoldText"), "800");
    EXPECT_EQ(m.Saved("gold"), "800");
    // Ids are kept in the order they were collected, not sorted.
    EXPECT_EQ(m.Saved("dailyMissionReceiveID"), MenuFixture::ListText({4, 0}));
}

TEST(Missions, CollectingTheCardOfMissionFourIsSavedAtOnce) {
    MenuFixture m;
    m.profile().dailyClearCount = 1;
    m.Open("Mission");
    const nlohmann::json before = nlohmann::json::parse(m.Saved("cardStack"));
    // Fixes the starting point in the saved text itself, so the 1 found later must have been
    // written by the click and not by an earlier save.
    ASSERT_EQ(before["target"][52], 0);
    m.driver().Click(Collect(4));
    EXPECT_EQ(nlohmann::json::parse(m.Saved("cardStack"))["target"][52], 1);
    EXPECT_EQ(m.Saved("dailyMissionReceiveID"), MenuFixture::ListText({4}));
}

TEST(Missions, ACollectedRowStaysGrayUntilTheNextDay) {
    MenuFixture m;
    GameData& p = m.profile();
    p.dailyPlayNum = 1;
    m.Open("Mission");
    m.driver().Click(Collect(0));
    // Leaving and coming back makes the screen show the row again from the profile, so the gray
    // cannot be a leftover of the click.
    m.Open("Dungeon");
    m.Open("Mission");
    EXPECT_EQ(m.driver().ColorOf(Row(0)), kGray);
    EXPECT_FALSE(m.driver().IsInteractable(Collect(0)));
    EXPECT_FALSE(m.f.t.log.Contains("デイリーリセット"));

    m.f.t.clock.AdvanceDays(1);
    m.Open("Mission");
    EXPECT_TRUE(m.f.t.log.Contains("デイリーリセット"));
    EXPECT_EQ(p.day, 23);
    EXPECT_TRUE(p.dailyMissionReceiveID.empty());
    EXPECT_EQ(p.dailyPlayNum, 0);
    EXPECT_NE(m.driver().ColorOf(Row(0)), kGray);
    // Shut for a new reason: the id is no longer listed as received, but the play counter is back
    // at 0. The colour check above tells the two states apart.
    EXPECT_FALSE(m.driver().IsInteractable(Collect(0)));
}

TEST(Missions, TheSameDayOfAnotherMonthIsTheSameDay) {
    MenuFixture m({2026, 11, 22});
    GameData& p = m.profile();
    p.dailyMaxChain = 11;
    p.dailyMissionReceiveID = {0};
    // The month changes while the day number stays 22. The reset goes by that number, so both the
    // chain of 11 and the received id survive.
    m.f.t.clock.SetDate({2026, 12, 22});
    m.Open("Mission");
    EXPECT_FALSE(m.f.t.log.Contains("デイリーリセット"));
    EXPECT_EQ(p.dailyMaxChain, 11);
    EXPECT_EQ(m.driver().ColorOf(Row(0)), kGray);
    EXPECT_TRUE(m.driver().IsInteractable(Collect(3)));
}

} // namespace
} // namespace zt::test
