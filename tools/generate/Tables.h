#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zt::art {

// The rows of the content tables that the pictures depend on.
struct CardRow {
    int id = 0;
    std::string name;
    int rarity = 1;
};

struct MonsterRow {
    int id = 0;
    std::string name;
    int rarity = 1;
    std::string element;
};

struct Tables {
    std::vector<CardRow> cards;
    std::vector<MonsterRow> monsters;
    std::vector<int> effectIds;
};

// Reads "CardData - data.csv", "MonsterData - data.csv" and "SkillData - data.csv" from the folder; nullopt
// with `error` filled when a table is missing or malformed.
std::optional<Tables> LoadTables(const std::string& folder, std::string& error);

// Splits one CSV text into rows of cells (no quoting: the tables never need it).
std::vector<std::vector<std::string>> SplitCsv(const std::string& text);

} // namespace zt::art
