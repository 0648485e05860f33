/*
 * Turns instants into calendar days in Japan and into the period names boards are kept under.
 * BoardKeysAt, for entering a floor, and ListingKey, for reading a board, build on the same period
 * functions, so a listing looks where the floors went. Only Now reads a clock; the rest work on
 * the instant or text they are given.
 */
#include "server/BoardClock.h"

#include "platform/Clock.h"

#include <chrono>
#include <cstdio>

namespace zt::server {

namespace {

constexpr std::int64_t kJapanOffset = 9 * 3600;
constexpr std::int64_t kDay = 86400;

// Plain division rounds toward zero, which would put the last second before 1970 in day 0; here -1
// over 86400 gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Zero padding keeps dates in calendar order when compared as text, which the daily board's check
// relies on.
std::string DateText(std::int64_t daysSinceEpoch) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{daysSinceEpoch}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return text;
}

// 15:00 UTC on 1970-01-01 is 54000 seconds; with the offset it makes 86400, so Japan is already in
// day 1.
std::int64_t JapanDay(std::int64_t utcSeconds) {
    return FloorDiv(utcSeconds + kJapanOffset, kDay);
}

bool Digits(std::string_view text, std::size_t from, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::int64_t BoardClock::Now() const {
    if (fixed_) {
        return *fixed_;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::int64_t> ParseInstant(std::string_view text) {
    // Twelve digits at most keep stoll within range, and the digit test rules out the signs and
    // spaces it would accept.
    if (!text.empty() && text.size() <= 12 &&
        text.find_first_not_of("0123456789") == std::string_view::npos) {
        return std::stoll(std::string(text));
    }
    // YYYY-MM-DDTHH:MM:SSZ
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length is tested first, so the fixed positions after it exist.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z' || !Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) ||
        !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) ||
        !Digits(text, 17, 2, s) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)},
                                          std::chrono::day{unsigned(d)}};
    // "2027-02-30" passes the digit tests and is caught here.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    const std::int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count();
    return days * kDay + h * 3600 + mi * 60 + s;
}

std::string AllPeriod() {
    return "all";
}

std::string WeekPeriod(std::int64_t utcSeconds) {
    const std::int64_t day = JapanDay(utcSeconds);
    // 1970-01-01 was a Thursday, three days after a Monday.
    const std::int64_t sinceMonday = (day + 3) - FloorDiv(day + 3, 7) * 7;
    return "week:" + DateText(day - sinceMonday);
}

std::string DayPeriod(std::int64_t utcSeconds) {
    return "day:" + DateText(JapanDay(utcSeconds));
}

// Reads no clock, so past and future dates get a key too.
std::optional<BoardKey> DailyKey(std::string_view date) {
    if (!ParseDate(date)) {
        return std::nullopt;
    }
    return BoardKey{"daily", "date:" + std::string(date)};
}

std::string JapanDate(std::int64_t utcSeconds) {
    return DateText(JapanDay(utcSeconds));
}

std::vector<BoardKey> BoardKeysAt(const std::string& board, std::int64_t utcSeconds) {
    return {{board, AllPeriod()}, {board, WeekPeriod(utcSeconds)}, {board, DayPeriod(utcSeconds)}};
}

std::optional<BoardKey> ListingKey(const std::string& board, std::string_view span, std::int64_t utcSeconds) {
    if (span == "all") {
        return BoardKey{board, AllPeriod()};
    }
    if (span == "week") {
        return BoardKey{board, WeekPeriod(utcSeconds)};
    }
    if (span == "day") {
        return BoardKey{board, DayPeriod(utcSeconds)};
    }
    return std::nullopt;
}

} // namespace zt::server
