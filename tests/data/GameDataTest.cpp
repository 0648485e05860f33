/*
 * Runs the profile through its save file: a fixture lays down small card tables and, except on a
 * first start, a hand-written save, then Open loads the profile from them. The tests compare
 * either the live profile's fields or the raw text of the file with what the rules give. Tables
 * and save have to be in place before Open, because the loaded values depend on both. Every
 * fixture is local to its test or case, so no state carries over.
 */
#include "data/InitialProfile.h"
#include "platform/SaveValueText.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

std::string ListText(const std::vector<int>& v) {
    return FormatSaveIntList(v);
}

// A list is saved as JSON text inside a JSON string, so its own quotes need a backslash:
// {"target":[1]} becomes {\"target\":[1]}. Only quotes are handled, which is enough for lists of
// numbers.
std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

TEST(GameData, FirstStartWritesTheTwentyFiveKeysInSaveOrder) {
    ServicesFixture f({2026, 12, 22});
    f.WriteSmallTables();
    f.Open();
    const std::vector<std::string> keys = {"gold",
                                           "updateCount",
                                           "day",
                                           "tutorialFlag",
                                           "deckID",
                                           "cardStack",
                                           "cardLevel",
                                           "buyCount",
                                           "clearFlag",
                                           "bestScore",
                                           "clearTurn",
                                           "totalDamage",
                                           "turnDamage",
                                           "maxChain",
                                           "maxCombo",
                                           "clearMinute",
                                           "clearSeconds",
                                           "dailyPlayNum",
                                           "dailyUpdateCount",
                                           "dailyMaxFloor",
                                           "dailyMaxChain",
                                           "dailyMaxCombo",
                                           "dailyClearCount",
                                           "dailyMissionReceiveID",
                                           "rankingFloor"};
    // The indexes below are positions in keys: 2 is day, 4 deckID, 5 to 7 the per-card lists, 23
    // dailyMissionReceiveID. A key inserted earlier in the list shifts them.
    std::vector<std::string> values(keys.size(), "0");
    values[2] = "22";
    values[4] = Escaped(ListText(InitialProfile::Deck()));
    // The per-card lists have the loaded table's length.
    const auto fitted = [&](std::vector<int> list) {
        // Cuts a longer starting list and fills a shorter one with 0. The list is a copy, so the
        // starting profile stays as it is.
        list.resize(f.cards().cards.size());
        return list;
    };
    values[5] = Escaped(ListText(fitted(InitialProfile::CardStack())));
    values[6] = Escaped(ListText(fitted(InitialProfile::CardLevel())));
    values[7] = Escaped(ListText(fitted(InitialProfile::BuyCount())));
    values[23] = Escaped(ListText({}));
    // The file opens with the UTF-8 byte order mark. The comparison is on the whole text, so the
    // mark, the key order and the lack of spaces all count.
    std::string expected = "\xEF\xBB\xBF{\"keys\":[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        expected += (i ? ",\"" : "\"") + keys[i] + "\"";
    }
    expected += "],\"values\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        expected += (i ? ",\"" : "\"") + values[i] + "\"";
    }
    expected += "]}";
    EXPECT_EQ(f.ReadSave(), expected);
    // The other expected lists come from FormatSaveIntList, so a change in that function would
    // move them too; this literal pins the format itself.
    EXPECT_EQ(values[23], "{\\\"target\\\":[]}");
}

// A save from an earlier day with every daily counter set.
std::string SaveOfDay(int day) {
    // Keys and values pair up by position, so the day must stay second in both arrays.
    return "{\"keys\":[\"gold\",\"day\",\"buyCount\",\"dailyPlayNum\",\"dailyMaxChain\","
           "\"dailyMissionReceiveID\"],"
           "\"values\":[\"1500\",\"" +
           std::to_string(day) + "\",\"{\\\"target\\\":[3,1,0]}\",\"4\",\"12\",\"{\\\"target\\\":[1,4]}\"]}";
}

TEST(GameData, DayCheckResetsOnAnyOtherDayOfTheMonthOnly) {
    struct Case {
        LocalDate today;
        bool reset;
    };
    const Case cases[] = {
        {{2026, 12, 22}, false}, // same day
        {{2027, 1, 22}, false},  // a month later, same day of the month
        {{2026, 12, 23}, true},
        {{2026, 12, 21}, true}, // backwards counts too
    };
    for (const Case& c : cases) {
        ServicesFixture f(c.today);
        f.WriteSmallTables();
        f.WriteSave(SaveOfDay(22));
        f.Open();
        GameData& p = f.profile();
        // Gold is the same in every case: a new day leaves it alone.
        EXPECT_EQ(p.gold, 1500);
        EXPECT_EQ(p.dailyPlayNum, c.reset ? 0 : 4);
        EXPECT_EQ(p.dailyMaxChain, c.reset ? 0 : 12);
        // The purchase counts start over with the daily counters, here from 3 to 0.
        EXPECT_EQ(p.buyCount[0], c.reset ? 0 : 3);
        EXPECT_EQ(p.dailyMissionReceiveID.empty(), c.reset);
        if (c.reset) {
            // The reset reached the file with the new day and without yesterday's collected missions.
            EXPECT_NE(f.ReadSave().find("\"dailyMissionReceiveID\""), std::string::npos);
            EXPECT_NE(f.ReadSave().find("{\\\"target\\\":[]}"), std::string::npos);
        }
    }
}

TEST(GameData, OddValuesLoadByTheRules) {
    ServicesFixture f;
    f.WriteSmallTables();
    // 26 keys and 25 values: the last key is dropped. Gold is no number: 0, not the default.
    std::string keys = "\"gold\",\"cardStack\",\"cardLevel\",\"deckID\",\"day\"";
    std::string values =
        "\"abc\",\"{\\\"target\\\":[]}\",\"{\\\"target\\\":[5]}\",\"{\\\"target\\\":[1,99,-4]}\",\"22\"";
    // Five named keys and 20 fillers make 25 full pairs; rankingFloor, added to the keys alone, is
    // the 26th and has no value.
    for (int i = 0; i < 20; ++i) {
        keys += ",\"extra" + std::to_string(i) + "\"";
        values += ",\"1\"";
    }
    keys += ",\"rankingFloor\"";
    f.WriteSave("{\"keys\":[" + keys + "],\"values\":[" + values + "]}");
    f.Open();
    GameData& p = f.profile();
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(p.rankingFloor, 0);
    // An empty collection stays empty, padded with zeros to the table's length so screens can index it.
    ASSERT_EQ(p.cardStack.size(), 10u);
    EXPECT_EQ(std::count(p.cardStack.begin(), p.cardStack.end(), 0), 10);
    ASSERT_EQ(p.cardLevel.size(), 10u);
    EXPECT_EQ(p.cardLevel[0], 5);
    // The saved list held one level, so the remaining cards get the starting level, not the 0 that
    // fills cardStack.
    EXPECT_EQ(p.cardLevel[9], InitialProfile::kStartingLevel);
    // Deck slots naming no card take the starting deck's card of that slot.
    EXPECT_EQ(p.deckID, (std::vector<int>{1, InitialProfile::Deck()[1], InitialProfile::Deck()[2]}));
    // 99 lies past the ten cards and -4 below zero, and the replacement of such slots leaves a
    // line about the deck in the log.
    EXPECT_TRUE(f.t.log.Contains("デッキ"));
}

TEST(GameData, CriticalRatioFollowsLevelUpsAndSecondProfileChangesNothing) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.WriteSave("{\"keys\":[\"updateCount\",\"gold\",\"day\"],\"values\":[\"3\",\"777\",\"22\"]}");
    World& w = f.Open();
    // The ratio is 100 plus updateCount, so 3 level-ups give 103.
    EXPECT_FLOAT_EQ(f.profile().criRatio, 103.0f);
    GameData* live = &f.profile();
    // Changed in memory only, while the save laid down above says 777: reading that file again
    // would show in the gold.
    live->gold = 5;
    w.LoadScene("Other");
    w.Tick(0.016f);
    w.LoadScene("Start");
    w.Tick(0.016f);
    w.Tick(0.016f);
    // The address shows that the profile was not replaced, the gold below that it was not loaded
    // afresh in place.
    EXPECT_EQ(&f.profile(), live);
    EXPECT_EQ(live->gold, 5);
}

} // namespace
} // namespace zt::test
