/*
 * Tests the path from CSV text to the databases: splitting and converting cells, loading the card,
 * skill and monster tables in that order, and looking up skills by id. The loading tests write
 * small tables into the fixture, replace one of them, and call `Open`, which does the reading. A
 * bad cell stops the load and is reported by table, line and column in the log and on an error
 * screen. Later tests cover re-entering the start screen and a skill table that changes between
 * lookups.
 */
#include "data/CsvText.h"
#include "data/SkillDatabase.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

TEST(CsvText, SplitsLinesAtEveryEndMarkWithoutAFinalEmptyLine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return followed by a newline counts as one mark. A mark ends the line before it
    // and opens no new one, so "b\n\n" gives "b" and one empty line, not two.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto got = SplitCsvLines(c.text);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.text;
    }
    // Cells are cut at commas and nothing else: blanks and quotes stay part of the text.
    const auto cells = SplitCsvCells(" a,,\"b\", ");
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()),
              (std::vector<std::string>{" a", "", "\"b\"", " "}));
}

TEST(CsvText, ConvertsCellsWithoutLocale) {
    // Blanks around a number and a leading plus are accepted, but the rest of the cell must be a
    // whole number in range. 2147483648 is one above the largest int and gives no value instead of
    // wrapping, and "1.5" is not cut to 1.
    EXPECT_EQ(ParseCsvInt(" -12 "), -12);
    EXPECT_EQ(ParseCsvInt("+7"), 7);
    EXPECT_EQ(ParseCsvInt("2147483648"), std::nullopt);
    EXPECT_EQ(ParseCsvInt("1.5"), std::nullopt);
    EXPECT_EQ(ParseCsvInt(""), std::nullopt);
    EXPECT_EQ(ParseCsvFloat("180.5"), 180.5f);
    // A comma is never a decimal mark, whatever the system's language settings.
    EXPECT_EQ(ParseCsvFloat("180,5"), std::nullopt);
}

TEST(CsvReader, LoadsTheThreeTablesInOrder) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.Open();
    ASSERT_EQ(f.cards().cards.size(), 10u);
    const MonsterCard& goblin = f.cards().cards[1];
    EXPECT_EQ(goblin.name, "ゴブリン");
    EXPECT_FLOAT_EQ(goblin.scaleX, 180.5f);
    EXPECT_EQ(goblin.level, 0);
    EXPECT_EQ(SkillDatabase::instanceSDB->skills[1].skillDetail, "HPを{0}回復");
    EXPECT_EQ(MonsterDatabase::instanceMDB->monsters[1].element, "");
    EXPECT_FALSE(CsvReader::instanceCSVR->loadError());
}

TEST(CsvReader, ShortLinesBorrowTheCellsOfTheLineBefore) {
    ServicesFixture f;
    f.WriteSmallTables();
    // The first line is skipped whatever it holds. Card 1 has six cells and takes its seventh, 9,
    // from card 0. Card 2 has only two, so rarity 2 through scaleY 175 come from card 1, and
    // borrowed cells can be passed on in turn.
    f.WriteTable("CardData - data", "whatever header,with,any,number,of,cells,at,all,!\n"
                                    "0,スライム,1,0,180,180,9\n1,ゴブリン,2,1,170,175\n2,オオカミ\n");
    f.Open();
    ASSERT_EQ(f.cards().cards.size(), 3u);
    EXPECT_EQ(f.cards().cards[1].num, 9);    // took the num of card 0
    EXPECT_EQ(f.cards().cards[2].rarity, 2); // and everything after the name from card 1
    EXPECT_FLOAT_EQ(f.cards().cards[2].scaleY, 175);
}

TEST(CsvReader, StopsAtTheFirstBadCellAndSkipsLaterTables) {
    struct Case {
        const char* name;
        std::string cards;
        std::size_t loaded;
        const char* where;
    };
    // In the first case the trailing comma makes an eighth, empty cell. In the third, rarity is
    // the last cell present and there is no earlier data row to borrow from, so the missing fourth
    // cell is an error.
    const Case cases[] = {
        {"eight cells", "h\n0,a,1,0,1,1,2\n1,b,1,0,1,1,3,\n2,c,1,0,1,1,4\n", 1,
         "CardData - data 3行目 8列目"},
        {"empty line", "h\n0,a,1,0,1,1,2\n\n1,b,1,0,1,1,3\n", 1, "CardData - data 3行目 1列目"},
        {"first line misses a number", "h\n0,a,1\n", 0, "CardData - data 2行目 4列目"},
        {"not a number", "h\n0,a,x,0,1,1,2\n", 0, "CardData - data 2行目 3列目"},
    };
    for (const Case& c : cases) {
        ServicesFixture f;
        f.WriteSmallTables();
        f.WriteTable("CardData - data", c.cards);
        World& w = f.Open();
        EXPECT_EQ(f.cards().cards.size(), c.loaded) << c.name;
        // Cards are read first, so a failure there leaves the other two tables empty.
        EXPECT_TRUE(SkillDatabase::instanceSDB->skills.empty()) << c.name;
        EXPECT_TRUE(MonsterDatabase::instanceMDB->monsters.empty()) << c.name;
        EXPECT_TRUE(f.t.log.Contains(c.where)) << c.name;
        EXPECT_NE(w.Find("TableErrorScreen"), nullptr) << c.name;
    }
}

// Tables that load but would have the screens index past their lists or overflow the battle's arithmetic are
// refused with the error screen, naming the cell, and nothing is left for a screen to meet.
TEST(CsvReader, RefusesTablesThatBreakAContentRule) {
    const std::string cardHead = "id,name,rarity,skillID,scaleX,scaleY,num\n0,スライム,1,0,180,180,2\n";
    const std::string skillHead = "h\n0,斬撃,Slash,attack,20,none,0,0,{0}ダメージ\n";
    const std::string monsterHead = "h\n0,スライム,1,100,20,5,10,2,水\n";
    struct Case {
        const char* table;
        std::string text;
        const char* where;
    };
    // Each added row can be split and converted without trouble, but one cell breaks a rule on
    // ids, references or ranges, and `where` names its column: a num of -7 is the seventh cell of
    // a card, so column 7.
    const Case cases[] = {
        {"CardData - data", cardHead + "100000000,b,1,0,180,180,2\n", "CardData - data 3行目 1列目"},
        {"CardData - data", cardHead + "-1,b,1,0,180,180,2\n", "CardData - data 3行目 1列目"},
        {"CardData - data", cardHead + "500,b,1,0,180,180,2\n", "CardData - data 3行目 1列目"},
        {"CardData - data", cardHead + "1,b,1,2,180,180,2\n", "CardData - data 3行目 4列目"},
        {"CardData - data", cardHead + "1,b,1,-1,180,180,2\n", "CardData - data 3行目 4列目"},
        {"CardData - data", cardHead + "1,b,2147483647,0,180,180,2\n", "CardData - data 3行目 3列目"},
        {"CardData - data", cardHead + "1,b,1,0,180,1e30,2\n", "CardData - data 3行目 6列目"},
        {"CardData - data", cardHead + "1,b,1,0,180,180,-7\n", "CardData - data 3行目 7列目"},
        {"SkillData - data", skillHead + "7,回復,Heal,buff,30,none,0,9,x\n", "SkillData - data 3行目 1列目"},
        {"SkillData - data", skillHead + "1,回復,Heal,buff,2147483647,none,0,9,x\n",
         "SkillData - data 3行目 5列目"},
        {"SkillData - data", skillHead + "1,回復,Heal,buff,-2147483648,none,0,9,x\n",
         "SkillData - data 3行目 5列目"},
        {"SkillData - data", skillHead + "1,回復,Heal,buff,30,none,101,9,x\n",
         "SkillData - data 3行目 7列目"},
        {"MonsterData - data", monsterHead + "10,b,1,100,20,5,10,2,\n", "MonsterData - data 3行目 1列目"},
        {"MonsterData - data", monsterHead + "1,b,1,2147483647,20,5,10,2,\n",
         "MonsterData - data 3行目 4列目"},
        {"MonsterData - data", monsterHead + "1,b,1,100,2147483647,5,10,2,\n",
         "MonsterData - data 3行目 5列目"},
        {"MonsterData - data", monsterHead + "1,b,1,100,20,2147483647,10,2,\n",
         "MonsterData - data 3行目 6列目"},
        {"MonsterData - data", monsterHead + "1,b,1,100,20,5,2147483647,2,\n",
         "MonsterData - data 3行目 7列目"},
        {"MonsterData - data", monsterHead + "1,b,1,100,20,5,10,0,\n", "MonsterData - data 3行目 8列目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServicesFixture f;
        f.WriteSmallTables();
        f.WriteTable(c.table, c.text);
        World& w = f.Open();
        // The test must stop here without an error, since the next line dereferences it.
        ASSERT_TRUE(CsvReader::instanceCSVR->loadError());
        // Only the start is compared, because text may follow the position.
        EXPECT_EQ(CsvReader::instanceCSVR->loadError()->Describe().rfind(c.where, 0), 0u)
            << CsvReader::instanceCSVR->loadError()->Describe();
        EXPECT_TRUE(f.t.log.Contains(c.where));
        GameObject* screen = w.Find("TableErrorScreen");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(f.t.driver().TextOf("TableErrorScreen/Detail").rfind(c.where, 0), 0u);
    }
}

TEST(CsvReader, MissingTextCellOnFirstLineIsEmptyAndHeaderOnlyTableIsEmpty) {
    ServicesFixture f;
    f.WriteSmallTables();
    f.WriteTable("CardData - data", "id,name,rarity,skillID,scaleX,scaleY,num"); // no data lines at all
    // A missing text cell with no row to borrow from becomes empty, while a missing number in the
    // same place stops the load.
    f.WriteTable("MonsterData - data", "h\n0,スライム,1,100,20,5,10,2\n");       // no element cell yet
    f.Open();
    EXPECT_TRUE(f.cards().cards.empty());
    ASSERT_EQ(MonsterDatabase::instanceMDB->monsters.size(), 1u);
    EXPECT_EQ(MonsterDatabase::instanceMDB->monsters[0].element, "");
}

TEST(CsvReader, EnteringTheStartScreenAgainNeitherReloadsNorDuplicates) {
    ServicesFixture f;
    f.WriteSmallTables();
    World& w = f.Open();
    // The address is kept to show that the same database object survives the scene changes, not an
    // equal copy of it.
    CardDatabase* first = &f.cards();
    w.LoadScene("Other");
    w.Tick(0.016f);
    w.LoadScene("Start");
    w.Tick(0.016f);
    w.Tick(0.016f);
    EXPECT_EQ(&f.cards(), first);
    EXPECT_EQ(f.cards().cards.size(), 10u);
    // Counting holders over the whole world catches a second database that nobody refers to.
    // Objects already marked destroyed are left out, as the walk may still meet them.
    int holders = 0;
    w.ForEachObject(
        [&](GameObject& o) { holders += o.GetComponent<CardDatabase>() != nullptr && !o.destroyed(); });
    EXPECT_EQ(holders, 1);
}

TEST(SkillDatabase, FindsTheFirstRowOfAnIdAsTheTableGrowsAndChanges) {
    // The database is used alone here, without services or files; only the id and the name of each
    // row matter.
    SkillDatabase db;
    const auto add = [&db](int id, const char* name) {
        db.skills.emplace_back(id, name, "", "", 0, "", 0, 0, "");
    };
    const auto nameOf = [&db](int id) {
        const Skill* s = db.Find(id);
        return s != nullptr ? s->skillName : std::string("-");
    };
    EXPECT_EQ(nameOf(0), "-"); // an empty table
    add(0, "a");
    add(2, "c");
    add(1, "b");
    add(2, "c2");   // a second row with the same id never wins
    add(-5, "neg"); // ids a broken table may hold
    add(1 << 30, "far");
    // Besides the ids present, this asks for near misses: the gap at 3, -1 next to the negative
    // id, and the number just below the largest. The far id also rules out using ids directly as
    // positions in the table.
    const std::pair<int, const char*> cases[] = {
        {0, "a"},    {1, "b"},  {2, "c"},         {3, "-"},
        {-5, "neg"}, {-1, "-"}, {1 << 30, "far"}, {(1 << 30) - 1, "-"}};
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(nameOf(id), name) << id;
    }
    add(3, "d"); // found after the first lookups, too
    EXPECT_EQ(nameOf(3), "d");
    // The row changes without the table growing, so a lookup cannot rely on the size alone to tell
    // that what it remembers is still right.
    db.skills[0].skillID = 7; // a row that changes its id in place is found by its new one
    EXPECT_EQ(nameOf(7), "a");
    EXPECT_EQ(nameOf(0), "-");
    // Id 0 was looked up and not found just above, and that miss must not be remembered. Row 1
    // held id 2 before, so its name "c" is expected.
    db.skills[1].skillID = 0; // and so is one that takes an id no row had
    EXPECT_EQ(nameOf(0), "c");
}

} // namespace
} // namespace zt::test
