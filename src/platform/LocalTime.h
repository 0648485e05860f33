#pragma once

#include <ctime>
#include <string>

namespace zt {

// The device's local date and time now.
std::tm LocalNow();
// The universal date and time at `seconds` since the epoch, whatever zone the device is set to.
std::tm UniversalTimeAt(std::time_t seconds);
// "YYYYMMDD-HHMMSS": how files are dated (a broken save moved aside) and the time a run is logged at.
std::string TimeStampText(int year, int month, int day, int hour, int minute, int second);
// The local time now as TimeStampText writes it.
std::string LocalTimeStamp();

} // namespace zt
