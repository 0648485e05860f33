/*
 * Loads the card, skill and monster tables from text resources into their holders, then has the
 * content rules checked. Start calls LoadAll on the registered reader; LoadAll runs the three
 * table loaders, each of which hands LoadTable a function that builds one record from a buffer of
 * cells. A cell that does not convert is thrown as CellError and ends up in error_, which together
 * with loaded_ answers TablesReady and RefusedTables. On failure the error screen is shown and the
 * scenes are halted.
 */
#include "data/CsvReader.h"

#include "data/CardDatabase.h"
#include "data/ContentRules.h"
#include "data/CsvText.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "data/TableErrorScreen.h"
#include "platform/Log.h"
#include "platform/RegisteredInstance.h"
#include "platform/Resources.h"

namespace zt {

namespace {

// Thrown inside a table's loop when a cell does not convert; caught by LoadTable.
struct CellError {
    int cell;
    std::string reason;
};

// The index counts from 0 and the reported cell from 1. A missing value means that no line so far
// has reached this column; a cell that is present but blank fails in ParseCsvInt instead.
template <std::size_t N> int Int(const std::array<std::optional<std::string>, N>& b, std::size_t i) {
    if (!b[i]) {
        throw CellError{int(i) + 1, "空のセル"};
    }
    const auto v = ParseCsvInt(*b[i]);
    if (!v) {
        throw CellError{int(i) + 1, "整数ではない「" + *b[i] + "」"};
    }
    return *v;
}

template <std::size_t N> float Float(const std::array<std::optional<std::string>, N>& b, std::size_t i) {
    if (!b[i]) {
        throw CellError{int(i) + 1, "空のセル"};
    }
    const auto v = ParseCsvFloat(*b[i]);
    if (!v) {
        throw CellError{int(i) + 1, "数値ではない「" + *b[i] + "」"};
    }
    return *v;
}

// A text cell that never had a value reads as empty text.
template <std::size_t N> std::string Str(const std::array<std::optional<std::string>, N>& b, std::size_t i) {
    return b[i].value_or(std::string());
}

std::string TableName(const char* resource) {
    const std::string r = resource;
    const auto slash = r.rfind('/');
    return slash == std::string::npos ? r : r.substr(slash + 1);
}

} // namespace

std::string TableLoadError::Describe() const {
    std::string text = table + " " + std::to_string(line) + "行目";
    if (cell > 0) {
        text += " " + std::to_string(cell) + "列目";
    }
    return text + ": " + reason;
}

void CsvReader::Awake() {
    RegisterOrDiscard(instanceCSVR, *this);
}

void CsvReader::Start() {
    // A reader that is not the registered one must not load, or it would append the rows to the
    // shared holders a second time.
    if (!instanceCSVR.Is(this)) {
        return;
    }
    LoadAll();
}

bool CsvReader::LoadAll() {
    // A second call gives the first one's outcome without reading again, since the loaders append
    // to the holders and never clear them.
    if (loaded_) {
        return !error_;
    }
    // Set before the work, so a failed load counts as loaded too; that is why TablesReady also
    // looks at error_.
    loaded_ = true;
    // The holders must have registered themselves by now; a loader that finds its holder missing
    // stops with an error.
    cardDatabase = CardDatabase::instanceCDB;
    monsterDatabase = MonsterDatabase::instanceMDB;
    skillDatabase = SkillDatabase::instanceSDB;
    // The chain stops at the first false, so CheckRules runs only after each loader has found its
    // holder and may dereference all three.
    const bool ok = CardDatabaseLoad() && SkillDatabaseLoad() && MonsterDatabaseLoad() && CheckRules();
    Resources& r = world().resources();
    // Worked out even after a failed load; a table that cannot be read counts as empty text.
    contentVersion_ = ContentVersion(r.Text(kCardTable).value_or(""), r.Text(kSkillTable).value_or(""),
                                     r.Text(kMonsterTable).value_or(""));
    if (!ok && error_) {
        ShowTableErrorScreen(world(), *error_);
        // The screen that started the loader and every later one would read what did not load.
        world().HaltScenes();
    }
    return ok;
}

bool CsvReader::TablesReady() {
    const CsvReader* reader = instanceCSVR.Get();
    return reader != nullptr && reader->loaded_ && !reader->error_;
}

// The pointer leads into the reader's own error_, so it must not be kept beyond the reader's life.
const TableLoadError* CsvReader::RefusedTables() {
    const CsvReader* reader = instanceCSVR.Get();
    return reader != nullptr && reader->error_ ? &*reader->error_ : nullptr;
}

bool CsvReader::CheckRules() {
    ruleProblems_ = CheckContentRules(*cardDatabase, *skillDatabase, *monsterDatabase);
    if (ruleProblems_.empty()) {
        return true;
    }
    // The problems come in the order cards, skills, monsters, so the front one is the earliest
    // broken rule of the first table at fault.
    error_ = ruleProblems_.front();
    // A table broken all over would flood the log; the first lines tell what to fix.
    constexpr std::size_t kLogged = 10;
    for (std::size_t i = 0; i < ruleProblems_.size() && i < kLogged; ++i) {
        world().log().Error("表の値が使えない: " + ruleProblems_[i].Describe());
    }
    // With 25 problems, ten are logged in full and this line reports the other 15.
    if (ruleProblems_.size() > kLogged) {
        world().log().Error("ほかに " + std::to_string(ruleProblems_.size() - kLogged) + " 件");
    }
    return false;
}

void CsvReader::Fail(const char* resource, int line, int cell, std::string reason) {
    error_ = TableLoadError{TableName(resource), line, cell, std::move(reason)};
    world().log().Error("表の読み込みを中止: " + error_->Describe());
}

// Turns each line after the header into one call of build. False means Fail has already recorded
// the reason; records built before the bad line stay in the holder, so callers must go by error_
// and not by the row count.
template <std::size_t N, class Build>
bool CsvReader::LoadTable(const char* resource, std::array<std::optional<std::string>, N>& buffer,
                          const Build& build) {
    const auto text = world().resources().Text(resource);
    if (!text) {
        Fail(resource, 0, 0, "ファイルがありません");
        return false;
    }
    // Lines and cells are views into the text, so it has to stay alive until the loop ends. A file
    // with no lines, or just a header, passes here and is refused later by HasRows.
    const auto lines = SplitCsvLines(*text);
    for (std::size_t i = 1; i < lines.size(); ++i) { // line 0 is the header
        const auto cells = SplitCsvCells(lines[i]);
        // Must come before the copy below, which would write past the buffer's N cells. The error
        // names cell N + 1, the first one too many.
        if (cells.size() > N) {
            Fail(resource, int(i) + 1, int(N) + 1,
                 "セルが多すぎます（" + std::to_string(cells.size()) + "個、最大" + std::to_string(N) +
                     "個）");
            return false;
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // An empty line still has one empty cell. It overwrites the id, whose conversion then
            // fails, so a blank line between records stops the load at cell 1.
            buffer[c] = std::string(cells[c]);
        }
        try {
            build(buffer);
        } catch (const CellError& e) {
            Fail(resource, int(i) + 1, e.cell, e.reason);
            return false;
        }
    }
    return true;
}

bool CsvReader::CardDatabaseLoad() {
    CardDatabase* db = cardDatabase.Get();
    if (db == nullptr) {
        Fail(kCardTable, 0, 0, "カード表の置き場がありません");
        return false;
    }
    return LoadTable(kCardTable, cards, [db](const auto& b) {
        // Arguments are read in column order so the first bad cell is the one reported.
        const int id = Int(b, 0);
        std::string name = Str(b, 1);
        const int rarity = Int(b, 2);
        const int skillID = Int(b, 3);
        const float scaleX = Float(b, 4);
        const float scaleY = Float(b, 5);
        const int num = Int(b, 6);
        db->cards.emplace_back(id, std::move(name), rarity, skillID, scaleX, scaleY, num);
    });
}

bool CsvReader::SkillDatabaseLoad() {
    SkillDatabase* db = skillDatabase.Get();
    if (db == nullptr) {
        Fail(kSkillTable, 0, 0, "スキル表の置き場がありません");
        return false;
    }
    // Positions here are one less than the cell numbers SkillRules reports (value is b[4] and cell
    // 5); moving a column means changing both places. The same goes for the card and monster
    // tables.
    return LoadTable(kSkillTable, skill, [db](const auto& b) {
        const int id = Int(b, 0);
        std::string name = Str(b, 1);
        std::string code = Str(b, 2);
        std::string type = Str(b, 3);
        const int value = Int(b, 4);
        std::string special = Str(b, 5);
        const int ratio = Int(b, 6);
        const int effect = Int(b, 7);
        std::string detail = Str(b, 8);
        db->skills.emplace_back(id, std::move(name), std::move(code), std::move(type), value,
                                std::move(special), ratio, effect, std::move(detail));
    });
}

bool CsvReader::MonsterDatabaseLoad() {
    MonsterDatabase* db = monsterDatabase.Get();
    if (db == nullptr) {
        Fail(kMonsterTable, 0, 0, "モンスター表の置き場がありません");
        return false;
    }
    return LoadTable(kMonsterTable, monster, [db](const auto& b) {
        const int id = Int(b, 0);
        std::string name = Str(b, 1);
        const int rarity = Int(b, 2);
        const int maxHP = Int(b, 3);
        const int attack = Int(b, 4);
        const int guard = Int(b, 5);
        const int heal = Int(b, 6);
        const int actionTurn = Int(b, 7);
        std::string element = Str(b, 8);
        db->monsters.emplace_back(id, std::move(name), rarity, maxHP, attack, guard, heal, actionTurn,
                                  std::move(element));
    });
}

} // namespace zt
