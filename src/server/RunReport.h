#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace zt::server {

struct DeckCard {
    std::int64_t card = 0;
    std::int64_t level = 0;
};

// A report as POST /v1/reports carries it, every field checked for its type and size; what the values mean
// (a card the tables know, a seed the server issued) is the verifier's business.
struct RunReport {
    std::string board;
    std::int64_t floor = 0;
    std::string run;
    std::string seed; // decimal
    bool offline = false;
    std::string content;
    std::vector<DeckCard> deck;
    std::vector<std::int64_t> levels; // every card's level at the start, when the journal gives them
    std::string daily;                // the day whose challenge the run is ("2027-01-04"), or empty
    nlohmann::json journal;           // the whole journal, for the replay
};

struct Malformed {
    std::string field; // which field was wrong, for the server's log
};

// Bodies nested deeper than this are refused before they are parsed: nothing a report holds goes deeper, and
// a deep nest would cost a recursive reader its stack.
inline constexpr int kMaxJsonDepth = 16;

// Whether `body` nests arrays and objects at most `kMaxJsonDepth` deep (brackets inside strings not counted).
bool ShallowJson(std::string_view body);
std::variant<RunReport, Malformed> ParseRunReport(std::string_view body);

// A run id: 1 to 64 letters, digits, '-' or '_' (the server's own are 32 hex digits).
bool IsRunId(std::string_view text);

} // namespace zt::server
