#include "collection/MenuFixture.h"
#include "data/GameData.h"
#include "shell/TopScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

const std::string kMissionList = "Canvas/MissionManager/MissionView/MissionList/";
const std::string kPrice0 = "Canvas/ShopManager/ShopView/ShopCardArea/0/Price/Text";
const std::string kGoldText = "Canvas/Header/GoldBox/GoldText";
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

struct Jump {
    const char* name;
    LocalDate from;
    LocalDate to;
    bool newDay; // only the day of the month counts, an earlier one included
};

const Jump kJumps[] = {
    {"one day forward", {2026, 12, 22}, {2026, 12, 23}, true},
    {"over the month end", {2026, 12, 31}, {2027, 1, 1}, true},
    {"one day back", {2026, 12, 22}, {2026, 12, 21}, true},
    {"same day next month", {2026, 12, 22}, {2027, 1, 22}, false},
};

const char* const kOpenScreens[] = {"Top", "Mission", "Pack", "Battle"};

// Yesterday's state: raised prices, a collected mission, counters that open rows.
void PlayedToday(GameData& p) {
    p.gold = 5000;
    p.buyCount[0] = 2;
    p.dailyPlayNum = 1;
    p.dailyMaxChain = 12;
    p.dailyMissionReceiveID = {1};
}

int Resets(const MenuFixture& m) {
    const auto& lines = m.f.t.log.Lines();
    return int(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("デイリーリセット") != std::string::npos;
    }));
}

void OpenAndSettle(MenuFixture& m, const std::string& scene) {
    m.Open(scene);
    m.driver().Wait(2.0); // the shop's entries appear; the battle reaches its first turn
}

// The date moves while a screen is open: the open screen goes on as it was, and the new day arrives when a
// screen that checks the day opens next. Gold is never touched.
TEST(DayChange, AJumpWhileAScreenIsOpenWaitsForTheNextDailyScreen) {
    for (const Jump& jump : kJumps) {
        for (const std::string screen : kOpenScreens) {
            SCOPED_TRACE(std::string(jump.name) + " on " + screen);
            MenuFixture m(jump.from);
            m.f.t.scenes.Register("Top", BuildTopScene);
            GameData& p = m.profile();
            PlayedToday(p);
            OpenAndSettle(m, screen);
            const int playsBefore = p.dailyPlayNum;
            const int resetsBefore = Resets(m);

            m.f.t.clock.SetDate(jump.to);
            m.driver().Wait(3.0);
            EXPECT_EQ(Resets(m), resetsBefore);
            EXPECT_EQ(p.day, jump.from.day);
            EXPECT_EQ(p.buyCount[0], 2);
            EXPECT_EQ(p.dailyPlayNum, playsBefore);
            EXPECT_EQ(p.dailyMaxChain, 12);
            EXPECT_EQ(p.dailyMissionReceiveID, std::vector<int>{1});
            EXPECT_EQ(p.gold, 5000);
            if (screen == "Pack") {
                EXPECT_EQ(m.Text(kPrice0), "300");
            }
            if (screen == "Mission") {
                EXPECT_EQ(m.driver().ColorOf(kMissionList + "Mission1"), kGray);
            }

            OpenAndSettle(m, "Mission");
            EXPECT_EQ(Resets(m), resetsBefore + (jump.newDay ? 1 : 0));
            EXPECT_EQ(p.day, jump.to.day);
            EXPECT_EQ(p.dailyMaxChain, jump.newDay ? 0 : 12);
            EXPECT_EQ(p.dailyMissionReceiveID.empty(), jump.newDay);
            EXPECT_EQ(m.driver().ColorOf(kMissionList + "Mission1") == kGray, !jump.newDay);
            OpenAndSettle(m, "Pack");
            EXPECT_EQ(m.Text(kPrice0), jump.newDay ? "100" : "300");
            EXPECT_EQ(p.gold, 5000);
            EXPECT_EQ(m.Text(kGoldText), "5000");
            EXPECT_EQ(m.Saved("gold"), "5000");
            EXPECT_EQ(m.Saved("day"), std::to_string(jump.to.day));
        }
    }
}

// The menus were opened before midnight and a battle is started after it: the battle belongs to the new day,
// so its play still counts once the missions screen resets yesterday's state.
TEST(DayChange, ABattleStartedAfterMidnightCountsForTheNewDay) {
    MenuFixture m;
    GameData& p = m.profile();
    p.dailyPlayNum = 1;
    p.dailyMissionReceiveID = {0}; // yesterday's play reward taken
    OpenAndSettle(m, "Dungeon");
    m.f.t.clock.AdvanceDays(1);
    OpenAndSettle(m, "Battle");
    EXPECT_EQ(p.day, 23);
    EXPECT_EQ(p.dailyPlayNum, 1);
    EXPECT_TRUE(p.dailyMissionReceiveID.empty());

    OpenAndSettle(m, "Mission");
    EXPECT_EQ(p.dailyPlayNum, 1);
    EXPECT_NE(m.driver().ColorOf(kMissionList + "Mission0"), kGray);
    EXPECT_TRUE(m.driver().IsInteractable(kMissionList + "Mission0/ReceiveButton"));
}

} // namespace
} // namespace zt::test
