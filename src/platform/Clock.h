#pragma once

#include "platform/LocalTime.h"

#include <chrono>
#include <compare>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zt {

// A day on the player's calendar (daily rewards and the like change at local midnight, not UTC).
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

namespace detail {

inline std::chrono::year_month_day ToCalendar(LocalDate date) {
    return std::chrono::year{date.year} / std::chrono::month{unsigned(date.month)} /
           std::chrono::day{unsigned(date.day)};
}

inline LocalDate FromCalendar(std::chrono::year_month_day date) {
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

inline std::optional<int> ParseDigits(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace detail

inline bool IsValidDate(LocalDate date) {
    return detail::ToCalendar(date).ok();
}

// Counts days on the proleptic Gregorian calendar, so month lengths and leap years come out right.
inline LocalDate AddDays(LocalDate date, int days) {
    const std::chrono::sys_days start{detail::ToCalendar(date)};
    return detail::FromCalendar(std::chrono::year_month_day{start + std::chrono::days{days}});
}

// "YYYY-MM-DD" exactly, digits only, and a day that exists on the calendar.
inline std::optional<LocalDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::optional<int> year = detail::ParseDigits(text.substr(0, 4));
    const std::optional<int> month = detail::ParseDigits(text.substr(5, 2));
    const std::optional<int> day = detail::ParseDigits(text.substr(8, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const LocalDate date{*year, *month, *day};
    return IsValidDate(date) ? std::optional<LocalDate>(date) : std::nullopt;
}

// The inverse of ParseDate; independent of the process locale.
inline std::string FormatDate(LocalDate date) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Where the game learns the date and time, so tests can set both.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDate Today() const = 0;
    // The date in Japan (UTC+9, which keeps no summer time), whatever the device's time zone: the one day
    // every player shares, wherever the game runs.
    virtual LocalDate JapanToday() const = 0;
    // Local date and time as "YYYYMMDD-HHMMSS", for file names.
    virtual std::string TimestampText() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDate Today() const override {
        const std::tm now = LocalNow();
        return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
    }

    // From the universal time the system keeps, not from the local zone: a phone set to the wrong zone
    // still has the right universal time, and the zone's rules play no part.
    LocalDate JapanToday() const override {
        const std::tm utc = UniversalTimeAt(std::time(nullptr) + kJapanOffsetSeconds);
        return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
    }

    static constexpr std::time_t kJapanOffsetSeconds = 9 * 60 * 60;

    std::string TimestampText() const override { return LocalTimeStamp(); }
};

// A clock that stands still until told otherwise. Its timestamp follows the date at midnight unless set. Its
// one date stands for the local date and Japan's alike, so a fixed date fixes the day's challenge too.
class FakeClock final : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(LocalDate date) : date_(date) {}

    LocalDate Today() const override { return date_; }
    LocalDate JapanToday() const override { return date_; }
    std::string TimestampText() const override {
        if (!timestamp_.empty()) {
            return timestamp_;
        }
        return TimeStampText(date_.year, date_.month, date_.day, 0, 0, 0);
    }

    void SetDate(LocalDate date) { date_ = date; }
    void AdvanceDays(int days) { date_ = AddDays(date_, days); }
    void SetTimestampText(std::string text) { timestamp_ = std::move(text); }

private:
    LocalDate date_{2026, 1, 1};
    std::string timestamp_;
};

} // namespace zt
