#pragma once

#include "server/Storage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::server {

// The server's time: the system's, or one fixed instant given on the command line (`--now`), so tests put
// reports on either side of a week's or a day's boundary without waiting for one.
class BoardClock {
public:
    BoardClock() = default;
    explicit BoardClock(std::int64_t fixedSeconds) : fixed_(fixedSeconds) {}

    // Seconds since 1970-01-01 00:00 UTC.
    std::int64_t Now() const;

private:
    std::optional<std::int64_t> fixed_;
};

// "2027-01-04T00:00:00Z" or whole seconds since 1970; nullopt when it is neither.
std::optional<std::int64_t> ParseInstant(std::string_view text);

// The periods a board is kept for, in Japan time (UTC+9, no summer time): "all", "week:<Monday's date>",
// "day:<date>". The week begins on Monday at 00:00, the day at 00:00.
std::string AllPeriod();
std::string WeekPeriod(std::int64_t utcSeconds);
std::string DayPeriod(std::int64_t utcSeconds);
// The three keys a floor reported at this instant enters, the all-time board first.
std::vector<BoardKey> BoardKeysAt(const std::string& board, std::int64_t utcSeconds);
// The key a listing reads: "all", "week" or "day" at this instant; nullopt for any other word.
std::optional<BoardKey> ListingKey(const std::string& board, std::string_view span, std::int64_t utcSeconds);

// The day's challenge has one board per date, kept for good: "daily" of "date:2027-01-04". Nullopt for a text
// that is no date of the calendar.
std::optional<BoardKey> DailyKey(std::string_view date);
// Today's date in Japan at this instant: "2027-01-04".
std::string JapanDate(std::int64_t utcSeconds);

} // namespace zt::server
