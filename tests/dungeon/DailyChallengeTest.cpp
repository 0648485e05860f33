#include "dungeon/DailyChallenge.h"

#include "collection/MenuFixture.h"
#include "data/DailyRewards.h"
#include "data/SkillDatabase.h"
#include "dungeon/DailyAttempt.h"

#include <gtest/gtest.h>
#include <set>

namespace zt::test {
namespace {

// The day's seed and deck for a table of dates over the shipped tables. These are what every player of that
// day plays and what the daily board replays: the browser build checks the same values from its page
// (tools/web/test/browser-test.js), and a change here changes days already played.
struct Day {
    LocalDate date;
    std::uint64_t seed;
    std::vector<DeckSlot> deck;
};

const Day kDays[] = {
    // The browser test's day.
    {{2026, 12, 22},
     7503100694747554648ULL,
     {{35, 4}, {49, 5}, {47, 3}, {24, 7}, {32, 7}, {15, 7}, {21, 6}, {48, 5}}},
    {{2026, 12, 31},
     15857199422455881458ULL,
     {{34, 4}, {28, 7}, {49, 4}, {9, 8}, {35, 6}, {40, 5}, {20, 5}, {25, 6}}},
    {{2027, 1, 1},
     16813776120511594472ULL,
     {{21, 6}, {33, 5}, {52, 5}, {9, 7}, {48, 5}, {27, 5}, {17, 6}, {37, 4}}},
    {{2027, 1, 4},
     8470512030812798320ULL,
     {{12, 8}, {25, 5}, {33, 6}, {31, 7}, {36, 4}, {52, 4}, {18, 6}, {28, 7}}},
    {{2028, 2, 28},
     13150198759166904048ULL,
     {{26, 6}, {33, 4}, {11, 8}, {25, 6}, {50, 3}, {21, 7}, {44, 6}, {31, 5}}},
    {{2028, 2, 29},
     9423444669763636814ULL,
     {{18, 5}, {16, 7}, {25, 5}, {33, 6}, {41, 5}, {30, 4}, {24, 6}, {20, 7}}},
    {{2028, 3, 1},
     5691589078441632893ULL,
     {{39, 5}, {25, 6}, {29, 4}, {21, 7}, {45, 3}, {18, 5}, {15, 6}, {23, 5}}},
};

TEST(DailyChallenge, TheSeedAndDeckOfEachDayAreFixed) {
    MenuFixture m;
    for (const Day& day : kDays) {
        SCOPED_TRACE(FormatDate(day.date));
        EXPECT_EQ(DailyChallenge::SeedOf(day.date), day.seed);
        const auto challenge = DailyChallenge::Of(day.date);
        ASSERT_TRUE(challenge);
        EXPECT_EQ(challenge->seed, day.seed);
        EXPECT_EQ(challenge->deck, day.deck);
        EXPECT_EQ(challenge->criRatio, 170.0f);
        // Asked again, the same: nothing of the picks is left over in a shared random source.
        EXPECT_EQ(DailyChallenge::Of(day.date)->deck, day.deck);
    }
}

// The rule the deck keeps on every day, over a year and a leap day: eight different cards, one player-side
// card of rarity 2 to 4, the other rarities as set, each level inside its rarity's band.
TEST(DailyChallenge, EveryDayOfAYearDealsAPlayableDeck) {
    MenuFixture m;
    const CardDatabase& cards = *CardDatabase::instanceCDB;
    const SkillDatabase& skills = *SkillDatabase::instanceSDB;
    std::set<std::uint64_t> seeds;
    for (LocalDate date{2027, 12, 1}; date <= LocalDate{2028, 12, 31}; date = AddDays(date, 1)) {
        SCOPED_TRACE(FormatDate(date));
        const DailyChallenge day = DailyChallenge::Of(date, cards, skills);
        seeds.insert(day.seed);
        ASSERT_EQ(day.deck.size(), 8u);
        std::multiset<int> rarities;
        std::set<int> ids;
        int support = 0;
        for (const DeckSlot& slot : day.deck) {
            const MonsterCard& card = cards.cards[std::size_t(slot.id)];
            ids.insert(slot.id);
            rarities.insert(card.rarity);
            EXPECT_GE(slot.level, DailyChallenge::MinLevel(card.rarity));
            EXPECT_LE(slot.level, DailyChallenge::MaxLevel(card.rarity));
            support += KindOf(*skills.Find(card.skillID)) == SkillKind::Buff ? 1 : 0;
        }
        EXPECT_EQ(ids.size(), 8u);
        EXPECT_GE(support, 1);
        EXPECT_EQ(rarities.count(5), 1u);
        EXPECT_GE(rarities.count(2), 1u);
        EXPECT_GE(rarities.count(3), 3u);
        EXPECT_GE(rarities.count(4), 2u);
    }
    EXPECT_EQ(seeds.size(), 397u); // no two days alike
}

// Content with fewer cards than the deck's slots, and none of the rarities asked for: the deck takes what
// there is, each card once, and never reaches past the table.
TEST(DailyChallenge, ASmallTableGivesEveryCardOnceAtMost) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.Open();
    const DailyChallenge day = DailyChallenge::Of({2027, 1, 4}, f.cards(), *SkillDatabase::instanceSDB);
    ASSERT_EQ(day.deck.size(), 8u); // the ten cards of rarity 1 and 2
    std::set<int> ids;
    for (const DeckSlot& slot : day.deck) {
        EXPECT_LT(slot.id, 10);
        ids.insert(slot.id);
    }
    EXPECT_EQ(ids.size(), 8u);
}

TEST(DailyChallenge, TheDayIsWrittenAsTheGameWritesDates) {
    EXPECT_EQ(DailyChallenge::DateLabel({2027, 1, 4}), "1月4日");
    EXPECT_EQ(DailyChallenge::ResultText({2027, 1, 4}, 23), "今日の挑戦 1月4日 23F");
    EXPECT_EQ(DailyChallenge::ResultText({2026, 12, 31}, 7, 12), "今日の挑戦 12月31日 7F 12位");
    EXPECT_EQ(DailyChallenge::ShareText({2028, 2, 29}, 41), "今日の挑戦 2月29日 41F #ザルトゥーガ");
    EXPECT_EQ(DailyChallenge::DateNumber({2028, 2, 29}), 20280229);
}

// A save from before the day's challenge loads with no attempt and is written as before; an attempt enters
// the save at once with its three keys and reads back; a damaged state counts as spent, never as a new try.
TEST(DailyAttempt, TheAttemptEntersTheSaveAtOnceAndReadsBack) {
    const LocalDate day{2026, 12, 22};
    std::string saved;
    {
        ServicesFixture f(day);
        f.WriteSmallTables();
        f.WriteSave("{\"keys\":[\"gold\",\"day\"],\"values\":[\"1500\",\"22\"]}");
        f.Open();
        GameData& p = f.profile();
        EXPECT_EQ(DailyAttempt::On(p, day), DailyAttempt::State::None);
        p.DataSave();
        EXPECT_EQ(f.ReadSave().find("dailyChallenge"), std::string::npos);
        ASSERT_TRUE(DailyAttempt::Begin(p, day));
        EXPECT_FALSE(DailyAttempt::Begin(p, day));
        saved = f.ReadSave();
        EXPECT_NE(saved.find("\"dailyChallengeDate\",\"dailyChallengeState\",\"dailyChallengeFloor\""),
                  std::string::npos);
        EXPECT_NE(saved.find("\"20261222\",\"1\",\"0\""), std::string::npos);
    }
    {
        ServicesFixture f(day);
        f.WriteSmallTables();
        f.WriteSave(saved);
        f.Open();
        EXPECT_EQ(DailyAttempt::On(f.profile(), day), DailyAttempt::State::Started);
        EXPECT_EQ(DailyAttempt::On(f.profile(), AddDays(day, 1)), DailyAttempt::State::None);
        EXPECT_EQ(f.profile().gold, 1500);
    }
    {
        ServicesFixture f(day);
        f.WriteSmallTables();
        f.WriteSave("{\"keys\":[\"dailyChallengeDate\",\"dailyChallengeState\",\"dailyChallengeFloor\"],"
                    "\"values\":[\"20261222\",\"7\",\"-4\"]}");
        f.Open();
        EXPECT_EQ(DailyAttempt::On(f.profile(), day), DailyAttempt::State::Finished);
        EXPECT_EQ(DailyAttempt::Floor(f.profile(), day), 0);
        EXPECT_FALSE(DailyAttempt::Begin(f.profile(), day));
    }
}

TEST(DailyRewards, TakingPartPaysAndOnlyTheDeepestBandAddsToIt) {
    const struct {
        int floor;
        int gold;
    } cases[] = {{1, 300}, {9, 300}, {10, 500}, {19, 500}, {20, 800}, {45, 1700}, {60, 2300}, {500, 2300}};
    for (const auto& c : cases) {
        EXPECT_EQ(DailyRewards::Gold(c.floor), c.gold) << c.floor;
    }
}

} // namespace
} // namespace zt::test
