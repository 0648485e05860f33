/*
 * Turns the raw body of a report into a RunReport, or into a Malformed naming the first field that
 * failed. Nesting is measured on the raw text before the JSON parser runs; then the fields are
 * read in a fixed order, largely through small helpers that return nullopt for a missing, mistyped
 * or oversized value. Tests that need the content tables are left to ReportVerifier. The journal
 * is moved into the result last, since the earlier reads look into it.
 */
#include "server/RunReport.h"

#include "platform/Clock.h"
#include "server/SqlStorage.h"

#include <charconv>

namespace zt::server {

namespace {

using json = nlohmann::json;

// Accepts one spelling per 64-bit value: "0" passes, "007" does not. Twenty digits is the length
// of the largest, 18446744073709551615; a bigger 20-digit number makes from_chars report out of
// range. The end check refuses trailing characters, as in "12x".
bool IsSeed(const std::string& text) {
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A number written as 1.0 is a float to the parser and gives nullopt, as does a quoted one.
std::optional<std::int64_t> IntField(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<std::int64_t>();
}

std::optional<std::string> TextField(const json& object, const char* key, std::size_t maxSize) {
    const auto it = object.find(key);
    // The limit counts bytes, not characters, and is tested through a reference, so an oversized
    // string is not copied.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().size() > maxSize) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<std::vector<DeckCard>> DeckField(const json& journal) {
    constexpr std::size_t kMaxDeck = 64;
    const auto it = journal.find("deck");
    // This bound only caps the work done here; the exact deck size is CheckStatic's to compare.
    if (it == journal.end() || !it->is_array() || it->size() > kMaxDeck) {
        return std::nullopt;
    }
    std::vector<DeckCard> deck;
    for (const json& slot : *it) {
        if (!slot.is_object()) {
            return std::nullopt;
        }
        const auto card = IntField(slot, "id");
        const auto level = IntField(slot, "level");
        if (!card || !level) {
            return std::nullopt;
        }
        deck.push_back({*card, *level});
    }
    return deck;
}

// nullopt when present but not an array of at most 4096 integers; empty when absent.
std::optional<std::vector<std::int64_t>> LevelsField(const json& journal) {
    constexpr std::size_t kMaxCards = 4096;
    const auto it = journal.find("levels");
    if (it == journal.end()) {
        // Absent and [] both end as an empty vector, which CheckStatic lets through.
        return std::vector<std::int64_t>();
    }
    if (!it->is_array() || it->size() > kMaxCards) {
        return std::nullopt;
    }
    std::vector<std::int64_t> levels;
    for (const json& level : *it) {
        if (!level.is_number_integer()) {
            return std::nullopt;
        }
        levels.push_back(level.get<std::int64_t>());
    }
    return levels;
}

} // namespace

bool IsRunId(std::string_view text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (const char c : text) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool ShallowJson(std::string_view body) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so \" does not close the
            // string, while in "\\" the second backslash is the escaped one and the quote closes
            // it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Sixteen open brackets pass and the seventeenth fails. Kinds are not paired: [}
            // returns to depth 0 here and is left for json::parse to reject.
            if (++depth > kMaxJsonDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::variant<RunReport, Malformed> ParseRunReport(std::string_view body) {
    if (!ShallowJson(body)) {
        return Malformed{"nesting"};
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, so the check below is
    // what catches it.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Malformed{"body"};
    }
    RunReport report;
    const auto board = TextField(doc, "board", 16);
    if (!board) {
        return Malformed{"board"};
    }
    report.board = *board;
    const auto floor = IntField(doc, "floor");
    if (!floor || *floor < 1 || *floor > SqlStorage::kMaxFloor) {
        return Malformed{"floor"};
    }
    report.floor = *floor;
    const auto journal = doc.find("journal");
    if (journal == doc.end() || !journal->is_object()) {
        return Malformed{"journal"};
    }
    const auto run = TextField(*journal, "run", 64);
    if (!run || !IsRunId(*run)) {
        return Malformed{"journal.run"};
    }
    report.run = *run;
    const auto seed = TextField(*journal, "seed", 20);
    if (!seed || !IsSeed(*seed)) {
        return Malformed{"journal.seed"};
    }
    report.seed = *seed;
    if (const auto offline = journal->find("offline"); offline != journal->end()) {
        if (!offline->is_boolean()) {
            return Malformed{"journal.offline"};
        }
        report.offline = offline->get<bool>();
    }
    const auto content = TextField(*journal, "content", 64);
    if (!content) {
        return Malformed{"journal.content"};
    }
    report.content = *content;
    auto deck = DeckField(*journal);
    if (!deck) {
        return Malformed{"journal.deck"};
    }
    report.deck = std::move(*deck);
    auto levels = LevelsField(*journal);
    if (!levels) {
        return Malformed{"journal.levels"};
    }
    report.levels = std::move(*levels);
    // A run of the normal dungeon never reaches the ranking board.
    if (const auto dungeon = TextField(*journal, "dungeon", 16); !dungeon || *dungeon != "ranking") {
        // Reached too when the field is absent, not a string or longer than 16 bytes.
        return Malformed{"journal.dungeon"};
    }
    // Only the array itself is checked; its elements go to the replay inside the journal.
    if (const auto choices = journal->find("choices"); choices == journal->end() || !choices->is_array()) {
        return Malformed{"journal.choices"};
    }
    if (const auto daily = journal->find("daily"); daily != journal->end()) {
        if (!daily->is_string() || !ParseDate(daily->get<std::string>())) {
            return Malformed{"journal.daily"};
        }
        report.daily = daily->get<std::string>();
    }
    // The day's challenge plays the day's deck, not the player's: its runs go to the day's board only, and
    // that board takes nothing else.
    if ((report.board == "daily") != !report.daily.empty()) {
        // Reached for board "daily" without a day, and for another board with one.
        return Malformed{"journal.daily"};
    }
    // The iterator points into doc, so nothing may read the journal through it after this move.
    report.journal = std::move(*journal); // the body is parsed for this report alone
    return report;
}

} // namespace zt::server
