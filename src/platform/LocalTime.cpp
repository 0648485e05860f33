/*
 * Converts clock seconds to calendar fields with the C library's converters that fill a caller's
 * buffer, and formats such fields as a stamp whose text order is date order.
 */
#include "platform/LocalTime.h"

#include <cstdio>

namespace zt {

namespace {

std::tm BrokenDown(std::time_t seconds, bool local) {
    std::tm time{};
#if defined(_WIN32)
    // Windows takes the result first, POSIX the seconds first.
    local ? localtime_s(&time, &seconds) : gmtime_s(&time, &seconds);
#else
    local ? localtime_r(&seconds, &time) : gmtime_r(&seconds, &time);
#endif
    return time;
}

} // namespace

std::tm LocalNow() {
    return BrokenDown(std::time(nullptr), true);
}

std::tm UniversalTimeAt(std::time_t seconds) {
    return BrokenDown(seconds, false);
}

std::string TimeStampText(int year, int month, int day, int hour, int minute, int second) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
    return text;
}

std::string LocalTimeStamp() {
    const std::tm now = LocalNow();
    // tm counts years from 1900 and months from 0: 124 and 0 give 2024 and 01.
    return TimeStampText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min,
                         now.tm_sec);
}

} // namespace zt
