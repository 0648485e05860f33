#include "battle/RunEnd.h"

#include "data/GameData.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

RunEnd ThreeCardsOnFloor20() {
    RunEnd end;
    end.ending = RunEnding::Failed;
    end.cards = {3, 3, 7};
    end.gold = 150;
    end.floor = 20;
    return end;
}

// A run's end reaches the profile once: applying it again, or an older run's, is seen by the run's number
// and changes nothing.
TEST(RunEnd, IsAppliedToTheProfileOnceByTheRunsNumber) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.Open();
    GameData& p = f.profile();
    p.lastRunID = 4;
    p.runID = 4;
    p.runMark = 30;
    const auto before = p.cardStack;
    const int gold = p.gold;
    ASSERT_TRUE(ApplyRunEnd(p, 4, ThreeCardsOnFloor20()));
    EXPECT_EQ(p.cardStack[3], before[3] + 2);
    EXPECT_EQ(p.cardStack[7], before[7] + 1);
    EXPECT_EQ(p.gold, gold + 150);
    EXPECT_EQ(p.rankingFloor, 20);
    EXPECT_EQ(p.endedRunID, 4);
    EXPECT_EQ(p.runID, 0); // no run in progress any more
    const auto applied = p.cardStack;
    for (const int again : {4, 3, 1}) {
        EXPECT_FALSE(ApplyRunEnd(p, again, ThreeCardsOnFloor20())) << again;
    }
    EXPECT_EQ(p.cardStack, applied);
    EXPECT_EQ(p.gold, gold + 150);
    // What reached the file is the applied end, with its mark.
    const std::string saved = f.ReadSave();
    EXPECT_NE(saved.find("\"endedRunID\""), std::string::npos);
}

TEST(RunEnd, AClearBringsItsScoreAndCountsOnce) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.Open();
    GameData& p = f.profile();
    RunEnd end;
    end.ending = RunEnding::Cleared;
    end.cleared = true;
    end.score = 3.2f;
    end.gold = 40000;
    end.figures.turnNum = 120;
    end.figures.maxChain = 14;
    end.clearMinute = 31;
    end.clearSeconds = 12.5f;
    const int clears = p.dailyClearCount;
    ASSERT_TRUE(ApplyRunEnd(p, 1, end));
    EXPECT_EQ(p.clearFlag, 1);
    EXPECT_EQ(p.dailyClearCount, clears + 1);
    EXPECT_FLOAT_EQ(p.bestScore, 3.2f);
    EXPECT_EQ(p.clearTurn, 120);
    EXPECT_EQ(p.maxChain, 14);
    EXPECT_EQ(p.clearMinute, 31);
    EXPECT_FALSE(ApplyRunEnd(p, 1, end));
    EXPECT_EQ(p.dailyClearCount, clears + 1);
    // A lower score later is a clear, not a best.
    end.score = 2.0f;
    ASSERT_TRUE(ApplyRunEnd(p, 2, end));
    EXPECT_FLOAT_EQ(p.bestScore, 3.2f);
    EXPECT_EQ(p.dailyClearCount, clears + 2);
}

TEST(RunEnd, TheJsonFormComesBackAsItWent) {
    RunEnd end = ThreeCardsOnFloor20();
    end.cleared = true;
    end.score = 2.75f;
    end.figures.turnNum = 9;
    end.clearSeconds = 0.1f;
    end.record = {{"number", 3}};
    const auto back = RunEnd::FromJson(nlohmann::json::parse(end.ToJson().dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), end.ToJson());
    EXPECT_FALSE(RunEnd::FromJson(nlohmann::json::parse("{\"gold\":1}")));
}

} // namespace
} // namespace zt::test
