/*
 * Loads the three content tables from CSV files into the rows the generator uses. Each file is
 * read whole, split into cells, and separated into a header and data rows. Columns are then found
 * by header name, so their order in the file does not matter and extra ones are ignored. A missing
 * file or required column fails the load, while a short row is only left out.
 */
#include "generate/Tables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zt::art {

namespace {

// Binary mode leaves line endings as they are; the splitter removes the carriage returns.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives -1 for an absent column, which callers must check before using it as an index.
int Column(const std::vector<std::string>& header, const std::string& name) {
    const auto it = std::find(header.begin(), header.end(), name);
    return it == header.end() ? -1 : int(it - header.begin());
}

// Never throws: empty or non-numeric text gives 0, as does a number too large for an int. Trailing
// text is ignored, so "12a" gives 12.
int ToInt(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// A file with a header alone is a valid table with no rows; one without any non-blank line is an
// error.
std::optional<Table> ReadTable(const std::string& path, std::string& error) {
    const auto text = ReadFile(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto rows = SplitCsv(*text);
    if (rows.empty()) {
        error = "empty table " + path;
        return std::nullopt;
    }
    Table t;
    t.header = rows.front();
    t.rows.assign(rows.begin() + 1, rows.end());
    return t;
}

} // namespace

std::vector<std::vector<std::string>> SplitCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    // A UTF-8 byte order mark would stick to the first header name.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        start = 3;
    }
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Steps past the newline. After a last line without one, this lands beyond the end of the
        // text and stops the loop.
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> cells;
        std::size_t p = 0;
        while (true) {
            const std::size_t q = line.find(',', p);
            // Empty cells are kept so that later columns hold their positions: "a,,b" gives three
            // cells and "a," gives two.
            cells.push_back(line.substr(p, q == std::string::npos ? std::string::npos : q - p));
            if (q == std::string::npos) {
                break;
            }
            p = q + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::optional<Tables> LoadTables(const std::string& folder, std::string& error) {
    Tables out;
    // All three are read before the check, so when several fail, the message names the last of
    // them.
    const auto cards = ReadTable(folder + "/CardData - data.csv", error);
    const auto monsters = ReadTable(folder + "/MonsterData - data.csv", error);
    const auto skills = ReadTable(folder + "/SkillData - data.csv", error);
    if (!cards || !monsters || !skills) {
        return std::nullopt;
    }
    {
        const int id = Column(cards->header, "id"), name = Column(cards->header, "name"),
                  rarity = Column(cards->header, "rarity");
        if (id < 0 || name < 0 || rarity < 0) {
            error = "CardData lacks id, name or rarity";
            return std::nullopt;
        }
        for (const auto& r : cards->rows) {
            // A row must reach the furthest column used; this keeps the indexing below within
            // bounds.
            if (int(r.size()) > std::max({id, name, rarity})) {
                out.cards.push_back({ToInt(r[id]), r[name], ToInt(r[rarity])});
            }
        }
    }
    {
        const int id = Column(monsters->header, "id"), name = Column(monsters->header, "name"),
                  rarity = Column(monsters->header, "rarity"), element = Column(monsters->header, "element");
        if (id < 0 || name < 0 || element < 0) {
            error = "MonsterData lacks id, name or element";
            return std::nullopt;
        }
        for (const auto& r : monsters->rows) {
            if (int(r.size()) > std::max({id, name, element, rarity})) {
                // Rarity is optional for monsters and becomes 1 when the column is absent. Its
                // index of -1 then has no effect on the length check above.
                out.monsters.push_back(
                    {ToInt(r[id]), r[name], rarity < 0 ? 1 : ToInt(r[rarity]), r[element]});
            }
        }
    }
    {
        const int effect = Column(skills->header, "effectID");
        if (effect < 0) {
            error = "SkillData lacks effectID";
            return std::nullopt;
        }
        for (const auto& r : skills->rows) {
            if (int(r.size()) > effect) {
                out.effectIds.push_back(ToInt(r[effect]));
            }
        }
    }
    return out;
}

} // namespace zt::art
