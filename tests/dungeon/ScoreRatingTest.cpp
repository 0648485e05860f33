/*
 * Pins down the rating arithmetic with plain values and no scene. Single statistics are turned
 * into ratings from 1 to 4, five ratings into one score, and the score into its text, band and
 * gold. The inputs sit on both sides of the band edges, so moving a limit by one fails a row.
 */
#include "dungeon/ScoreRating.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

TEST(ScoreRating, EachStatisticRatesByItsBands) {
    struct Case {
        float (*rate)(int);
        int value;
        float rating;
    };
    // Fewer turns and less total damage rate higher, while for the other three a larger value
    // does. The edges differ as well: 45 turns already drop to 3, but a chain must exceed 25 to
    // earn 4, so 25 itself gives 3.
    const Case cases[] = {
        {ScoreRating::TurnScore, 44, 4},      {ScoreRating::TurnScore, 45, 3},
        {ScoreRating::TurnScore, 49, 3},      {ScoreRating::TurnScore, 50, 2},
        {ScoreRating::TurnScore, 59, 2},      {ScoreRating::TurnScore, 60, 1},
        {ScoreRating::TotalScore, 499999, 4}, {ScoreRating::TotalScore, 500000, 3},
        {ScoreRating::TotalScore, 549999, 3}, {ScoreRating::TotalScore, 550000, 2},
        {ScoreRating::TotalScore, 599999, 2}, {ScoreRating::TotalScore, 600000, 1},
        {ScoreRating::DamageScore, 50001, 4}, {ScoreRating::DamageScore, 50000, 3},
        {ScoreRating::DamageScore, 30001, 3}, {ScoreRating::DamageScore, 30000, 2},
        {ScoreRating::DamageScore, 25001, 2}, {ScoreRating::DamageScore, 25000, 1},
        {ScoreRating::ChainScore, 26, 4},     {ScoreRating::ChainScore, 25, 3},
        {ScoreRating::ChainScore, 21, 3},     {ScoreRating::ChainScore, 20, 2},
        {ScoreRating::ChainScore, 16, 2},     {ScoreRating::ChainScore, 15, 1},
        {ScoreRating::ComboScore, 19, 4},     {ScoreRating::ComboScore, 18, 3},
        {ScoreRating::ComboScore, 16, 3},     {ScoreRating::ComboScore, 15, 2},
        {ScoreRating::ComboScore, 13, 2},     {ScoreRating::ComboScore, 12, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rate(c.value), c.rating) << c.value;
    }
}

TEST(ScoreRating, ScoreBandsAndGold) {
    struct Case {
        ScoreRating::Ratings r;
        const char* text;
        int band;
        int gold;
    };
    // The score is the mean, and its band is the whole part: 4+4+4+4+3 = 19, 19 / 5 = 3.8, band 3.
    // One rating short of perfect therefore costs 5000 gold.
    const Case cases[] = {
        {{4, 4, 4, 4, 4}, "4", 4, 50000}, {{4, 4, 4, 4, 3}, "3.8", 3, 45000},
        {{3, 3, 3, 3, 3}, "3", 3, 45000}, {{3, 3, 3, 3, 2}, "2.8", 2, 40000},
        {{1, 1, 1, 1, 1}, "1", 1, 35000},
    };
    for (const Case& c : cases) {
        const float score = c.r.Score();
        EXPECT_EQ(ScoreRating::ScoreText(score), c.text);
        EXPECT_EQ(ScoreRating::BandSlot(score), c.band) << c.text;
        EXPECT_EQ(ScoreRating::BandGold(score), c.gold) << c.text;
    }
    // Lies below 1, the lowest mean that ratings of 1 to 4 can give, and still has a slot and a
    // payout.
    EXPECT_EQ(ScoreRating::BandSlot(0.5f), 0);
    EXPECT_EQ(ScoreRating::BandGold(0.5f), 32000);
    EXPECT_EQ(ScoreRating::RankSlot(1), 0);
    EXPECT_EQ(ScoreRating::RankSlot(2), 1);
    EXPECT_EQ(ScoreRating::RankSlot(4), 3);
    // Minutes are padded to two digits but not capped at two, and 5.9 seconds are cut to 05.
    EXPECT_EQ(ScoreRating::ClearTimeText(7, 5.9f), "07:05");
    EXPECT_EQ(ScoreRating::ClearTimeText(100, 0), "100:00");
}

} // namespace
} // namespace zt::test
