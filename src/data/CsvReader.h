#pragma once

#include "platform/Component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class CardDatabase;
class MonsterDatabase;
class SkillDatabase;

// Where a table stopped loading: the table, the line (1 = the header) and the cell (1-based), and why.
struct TableLoadError {
    std::string table;
    int line = 0;
    int cell = 0;
    std::string reason;

    std::string Describe() const;
};

// Reads the three content tables once per process into the registered table holders: cards, skills, monsters.
// The first cell that does not convert, a line with too many cells or a missing table stops all loading.
// Tables that load but break a content rule (ContentRules.h) are refused the same way: the screens would
// index past their lists. Refused tables leave the game on its error screen for good: no screen opens again.
class CsvReader : public Component {
public:
    static inline Ref<CsvReader> instanceCSVR;

    static constexpr const char* kCardTable = "CSV/CardData - data";
    static constexpr const char* kSkillTable = "CSV/SkillData - data";
    static constexpr const char* kMonsterTable = "CSV/MonsterData - data";

    Ref<CardDatabase> cardDatabase;
    Ref<MonsterDatabase> monsterDatabase;
    Ref<SkillDatabase> skillDatabase;
    // One buffer per table; a short line leaves the cells of the line before it in place.
    std::array<std::optional<std::string>, 7> cards;
    std::array<std::optional<std::string>, 9> monster;
    std::array<std::optional<std::string>, 9> skill;

    void Awake() override;
    void Start() override;

    bool CardDatabaseLoad();
    bool SkillDatabaseLoad();
    bool MonsterDatabaseLoad();
    // Loads the three tables in order, stopping at the first error. Called once, when the reader starts.
    bool LoadAll();

    // The first problem: where loading stopped, or the first broken content rule.
    const std::optional<TableLoadError>& loadError() const { return error_; }
    // Every broken content rule, in table order; empty when loading stopped before the rules were checked.
    const std::vector<TableLoadError>& ruleProblems() const { return ruleProblems_; }
    bool loaded() const { return loaded_; }
    // ContentVersion of the three tables' texts as read (empty before loading): what a run's journal names.
    const std::string& contentVersion() const { return contentVersion_; }

    // Whether the registered reader has loaded every table and found every rule kept: what a screen, a bot or
    // the profile asks before it reads a table.
    static bool TablesReady();
    // Why the registered reader refused the tables, or null (they loaded, or no reader has started yet).
    static const TableLoadError* RefusedTables();

private:
    template <std::size_t N, class Build>
    bool LoadTable(const char* resource, std::array<std::optional<std::string>, N>& buffer,
                   const Build& build);
    void Fail(const char* resource, int line, int cell, std::string reason);

    bool CheckRules();

    std::optional<TableLoadError> error_;
    std::vector<TableLoadError> ruleProblems_;
    bool loaded_ = false;
    std::string contentVersion_;
};

} // namespace zt
