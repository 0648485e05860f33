#include "collection/DeckScreen.h"
#include "support/ServicesFixture.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zt::test {
namespace {

using Json = nlohmann::ordered_json;

const std::string kCollection = "Canvas/DeckManager/Collection/Content/";

// The profile over the shipped tables, opened on a save file laid down first.
class DamagedSave {
public:
    explicit DamagedSave(const Json& keysAndValues) {
        f.t.resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
        f.t.scenes.Register("Deck", BuildDeckScene);
        f.WriteSave("\xEF\xBB\xBF" + keysAndValues.dump());
        original = f.ReadSave();
    }

    static Json File(const std::vector<std::pair<std::string, Json>>& pairs) {
        Json keys = Json::array();
        Json values = Json::array();
        for (const auto& [key, value] : pairs) {
            keys.push_back(key);
            values.push_back(value);
        }
        return Json{{"keys", keys}, {"values", values}};
    }
    static std::string List(const std::vector<int>& list) { return Json{{"target", list}}.dump(); }

    // The files beside the save that hold the bytes it had before the game wrote over it.
    int CopiesOfOriginal() const {
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(f.t.folder)) {
            const std::string name = entry.path().filename().string();
            copies += name.starts_with("save.json.broken-") && ReadFile(entry.path().string()) == original;
        }
        return copies;
    }

    ServicesFixture f{LocalDate{2026, 12, 22}};
    std::string original;
};

// Numbers at the ends of int in a hand-edited save: every value comes into the range the rules compute with
// (no overflow when a day passes, a level-up is priced or a gauge filled), gold additions stop at the cap,
// and the deck editor with every level at the top opens at once with gauges that make sense.
TEST(SaveDamage, ExtremeNumbersAreBroughtIntoTheirRange) {
    const std::vector<int> top(53, INT_MAX);
    DamagedSave s(DamagedSave::File({{"gold", "2147483647"},
                                     {"updateCount", "2147483647"},
                                     {"day", "22"},
                                     {"dailyPlayNum", "2147483647"},
                                     {"rankingFloor", "-5"},
                                     {"clearSeconds", "NaN"},
                                     {"bestScore", "Infinity"},
                                     {"cardStack", DamagedSave::List(top)},
                                     {"cardLevel", DamagedSave::List(top)},
                                     {"buyCount", DamagedSave::List(std::vector<int>(53, INT_MIN))}}));
    s.f.Open();
    GameData& p = s.f.profile();
    EXPECT_EQ(p.gold, GameData::kMaxGold);
    EXPECT_EQ(p.updateCount, GameData::kMaxCount);
    EXPECT_EQ(p.criRatio, float(GameData::kMaxCount + 100));
    EXPECT_EQ(p.dailyPlayNum, GameData::kMaxCount);
    EXPECT_EQ(p.rankingFloor, 0);
    EXPECT_EQ(p.clearSeconds, 0.0f);
    EXPECT_EQ(p.bestScore, 4.0f);
    EXPECT_EQ(p.cardLevel[0], GameData::kMaxLevel);
    EXPECT_EQ(p.cardStack[0], GameData::kMaxCount);
    EXPECT_EQ(p.buyCount[0], 0);
    p.AddGold(50000);
    EXPECT_EQ(p.gold, GameData::kMaxGold);
    p.dailyPlayNum += 1; // what a battle's start does: no overflow

    s.f.t.driver().LoadScene("Deck");
    EXPECT_EQ(s.f.t.driver().TextOf(kCollection + "0/Slider/Fill Area/Text"),
              std::to_string(GameData::kMaxCount) + "/99980002");
    EXPECT_EQ(s.CopiesOfOriginal(), 1); // the header saved: the original went aside first
}

// A save whose values are JSON numbers instead of their text reads as the same values; a save that does not
// read as a whole (here a value that is no number) is kept aside before the first save replaces it, so the
// original outlives the backup generation.
TEST(SaveDamage, NumbersInPlaceOfTextReadAsTheSameValuesAndDamagedFilesAreKept) {
    {
        DamagedSave s(DamagedSave::File({{"gold", 1250},
                                         {"updateCount", 98},
                                         {"day", 22},
                                         {"clearSeconds", 12.5},
                                         {"deckID", Json{{"target", {5, 6, 7}}}}}));
        s.f.Open();
        GameData& p = s.f.profile();
        EXPECT_EQ(p.gold, 1250);
        EXPECT_EQ(p.updateCount, 98);
        EXPECT_EQ(p.clearSeconds, 12.5f);
        EXPECT_EQ(p.deckID, (std::vector<int>{5, 6, 7}));
        p.DataSave();
        p.DataSave();
        EXPECT_EQ(s.f.t.store->GetInt("gold", -1), 1250);
        EXPECT_EQ(s.CopiesOfOriginal(), 0); // nothing was lost, so nothing to keep
    }
    {
        DamagedSave s(DamagedSave::File({{"gold", "abc"}, {"updateCount", "98"}, {"day", "22"}}));
        s.f.Open();
        EXPECT_EQ(s.f.profile().gold, 0);
        s.f.profile().DataSave();
        s.f.profile().DataSave();
        s.f.profile().DataSave();
        EXPECT_EQ(s.CopiesOfOriginal(), 1);
    }
}

// Lists far longer than the game's: the deck keeps its slots, the per-card lists the table's length, and
// keys nobody reads are not written again, so the next file is the ordinary few kilobytes.
TEST(SaveDamage, UnboundedListsAreCutAndUnknownKeysDropped) {
    std::vector<std::pair<std::string, Json>> pairs{
        {"day", "22"},
        {"deckID", DamagedSave::List(std::vector<int>(100000, 3))},
        {"cardLevel", DamagedSave::List(std::vector<int>(200000, 2))},
        {"dailyMissionReceiveID", DamagedSave::List({1, 1, 2, 1})}};
    for (int i = 0; i < 20000; ++i) {
        pairs.emplace_back("junk" + std::to_string(i), "1");
    }
    DamagedSave s(DamagedSave::File(pairs));
    s.f.Open();
    GameData& p = s.f.profile();
    EXPECT_EQ(p.deckID, std::vector<int>(8, 3));
    EXPECT_EQ(p.cardLevel, std::vector<int>(53, 2));
    EXPECT_EQ(p.dailyMissionReceiveID, (std::vector<int>{1, 2}));
    p.DataSave();
    EXPECT_EQ(s.f.t.store->Entries().size(), 25u);
    EXPECT_LT(s.f.ReadSave().size(), 4096u);
    EXPECT_EQ(s.CopiesOfOriginal(), 1);
}

} // namespace
} // namespace zt::test
