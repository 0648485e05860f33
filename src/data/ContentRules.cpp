/*
 * Checks loaded card, skill and monster records against the rules the game counts on and returns
 * one TableLoadError for each broken rule. Each table has its own function, which wraps the shared
 * problem list in a RuleCheck and walks the rows in order. The card check needs the skill table's
 * row count and the monster check the card table's, so the three tables must be filled before
 * CheckContentRules runs. Checking goes on after a broken rule; CsvReader takes the front entry as
 * the error it shows.
 */
#include "data/ContentRules.h"

#include "data/CardDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"

#include <cmath>
#include <string>

namespace zt {

namespace {

using L = ContentLimits;

std::string Range(long long low, long long high) {
    return std::to_string(low) + "～" + std::to_string(high);
}

// Collects the broken rules of one table; rows count from 0, lines from the header (1).
class RuleCheck {
public:
    // Keeps what follows the last slash, so "CSV/CardData - data" is reported as "CardData -
    // data", the same name CsvReader gives its loading errors.
    RuleCheck(std::vector<TableLoadError>& problems, const char* resource)
        : problems_(problems), table_(resource) {
        if (const auto slash = table_.rfind('/'); slash != std::string::npos) {
            table_ = table_.substr(slash + 1);
        }
    }

    void Fail(std::size_t row, int cell, std::string reason) {
        problems_.push_back(TableLoadError{table_, int(row) + 2, cell, std::move(reason)});
    }

    // Every screen takes some row for granted (the starting deck, a wave's enemy, a card's skill).
    void HasRows(std::size_t rows) {
        if (rows == 0) {
            // There is no row to point at, so the error names the line where the first one would
            // stand; cell 0 keeps Describe from printing a column.
            problems_.push_back(TableLoadError{table_, 2, 0, "データの行がない"});
        }
    }

    // Since an id must equal its row, duplicates, gaps and reordered lines are refused too.
    void IdIsRow(std::size_t row, int cell, int id) {
        if (id < 0 || std::size_t(id) != row) {
            Fail(row, cell, "id " + std::to_string(id) + " が行の位置 " + std::to_string(row) + " と違う");
        }
    }

    void Within(std::size_t row, int cell, const char* what, long long value, long long low, long long high) {
        if (value < low || value > high) {
            Fail(row, cell,
                 std::string(what) + " " + std::to_string(value) + " が範囲 " + Range(low, high) + " の外");
        }
    }

    void PictureSide(std::size_t row, int cell, const char* what, float value) {
        // The finite test has to be there: NaN compares false with both bounds and would otherwise
        // pass.
        if (!std::isfinite(value) || value <= 0.0f || value > L::kMaxPictureSide) {
            Fail(row, cell,
                 std::string(what) + " " + std::to_string(value) + " が 0 より大きく " +
                     std::to_string(int(L::kMaxPictureSide)) + " 以下ではない");
        }
    }

private:
    std::vector<TableLoadError>& problems_;
    std::string table_;
};

void CardRules(std::vector<TableLoadError>& problems, const CardDatabase& db, std::size_t skillRows) {
    RuleCheck check(problems, CsvReader::kCardTable);
    check.HasRows(db.cards.size());
    for (std::size_t row = 0; row < db.cards.size(); ++row) {
        const MonsterCard& c = db.cards[row];
        check.IdIsRow(row, 1, c.id);
        check.Within(row, 3, "rarity", c.rarity, 1, L::kMaxRarity);
        // A row count is enough to judge the reference, because SkillRules holds skill ids to
        // their rows: with 50 skills, 0 to 49 pass and 50 fails.
        if (c.skillID < 0 || std::size_t(c.skillID) >= skillRows) {
            check.Fail(row, 4, "skillID " + std::to_string(c.skillID) + " のスキルがない");
        }
        check.PictureSide(row, 5, "scaleX", c.scaleX);
        check.PictureSide(row, 6, "scaleY", c.scaleY);
        check.Within(row, 7, "num", c.num, L::kMinNum, L::kMaxNum);
    }
}

void SkillRules(std::vector<TableLoadError>& problems, const SkillDatabase& db) {
    RuleCheck check(problems, CsvReader::kSkillTable);
    check.HasRows(db.skills.size());
    for (std::size_t row = 0; row < db.skills.size(); ++row) {
        const Skill& s = db.skills[row];
        check.IdIsRow(row, 1, s.skillID);
        check.Within(row, 5, "skillValue", s.skillValue, 0, L::kMaxSkillValue);
        check.Within(row, 7, "effectRatio", s.effectRatio, 0, L::kMaxEffectRatio);
        check.Within(row, 8, "effectID", s.effectID, 0, L::kMaxEffectID);
    }
}

// Unlike cards and skills, a monster's id need not equal its row: it picks a card picture, so
// several monsters may share one.
void MonsterRules(std::vector<TableLoadError>& problems, const MonsterDatabase& db, std::size_t cardRows) {
    RuleCheck check(problems, CsvReader::kMonsterTable);
    check.HasRows(db.monsters.size());
    for (std::size_t row = 0; row < db.monsters.size(); ++row) {
        const Monster& m = db.monsters[row];
        // Enemies wear the card pictures.
        if (m.id < 0 || std::size_t(m.id) >= cardRows) {
            check.Fail(row, 1, "id " + std::to_string(m.id) + " のカードの絵がない");
        }
        check.Within(row, 4, "maxHP", m.maxHP, 1, L::kMaxMonsterStat);
        check.Within(row, 5, "attack", m.attack, 0, L::kMaxMonsterStat);
        check.Within(row, 6, "guard", m.guard, 0, L::kMaxMonsterStat);
        check.Within(row, 7, "heal", m.heal, 0, L::kMaxMonsterStat);
        check.Within(row, 8, "actionTurn", m.actionTurn, 1, L::kMaxActionTurn);
    }
}

} // namespace

std::vector<TableLoadError> CheckContentRules(const CardDatabase& cards, const SkillDatabase& skills,
                                              const MonsterDatabase& monsters) {
    std::vector<TableLoadError> problems;
    CardRules(problems, cards, skills.skills.size());
    SkillRules(problems, skills);
    MonsterRules(problems, monsters, cards.cards.size());
    return problems;
}

} // namespace zt
