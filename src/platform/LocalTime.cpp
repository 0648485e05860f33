#include "platform/LocalTime.h"

#include <cstdio>

namespace zt {

std::tm LocalNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

std::string TimeStampText(int year, int month, int day, int hour, int minute, int second) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
    return text;
}

std::string LocalTimeStamp() {
    const std::tm now = LocalNow();
    return TimeStampText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min,
                         now.tm_sec);
}

} // namespace zt
