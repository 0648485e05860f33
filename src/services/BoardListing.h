#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct LocalDate;

// The three boards of the ranking dungeon: all time, this week and today (weeks and days begin at 00:00
// Japan time, Monday for the week; the service decides which records fall in them), and the board of
// today's challenge.
enum class BoardPeriod { All, Week, Day, Daily };

// "all", "week", "day" or "daily": the board's word (its tab's name).
std::string_view BoardPathOf(BoardPeriod period);
// The board's path after "/v1/boards/": "ranking/all", ..., or "daily/2027-01-04" for the challenge of
// `japanToday`.
std::string BoardRoute(BoardPeriod period, const LocalDate& japanToday);

struct BoardRecord {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t floor = 0;
    bool offline = false; // the run began without the service and drew its own seed
};

// One page of a board, best first.
struct BoardListing {
    std::int64_t players = 0;
    std::vector<BoardRecord> records;
};

// Where the signed-in player stands on a board.
struct PlayerStanding {
    std::int64_t players = 0;
    std::optional<std::int64_t> rank; // none: no record on this board yet
    std::int64_t floor = 0;
};

// The service's answers, checked field by field; nullopt when an answer is not one. Names are cleaned again
// here: what a screen shows never depends on the server having done it.
std::optional<BoardListing> ParseBoardListing(std::string_view body, std::size_t maxRecords);
std::optional<PlayerStanding> ParsePlayerStanding(std::string_view body);
// The "refused" reason of an error answer, cut to a short printable word; "" when there is none.
std::string RefusalReason(std::string_view body);

} // namespace zt
