#pragma once

#include "app/GameHost.h"

#include <cstdint>
#include <string>
#include <utility>

namespace zt::test {

// The options of a whole game under test: its own data folder, one seed, a fixed date, and a console quiet
// but for errors.
inline HostOptions TestHostOptions(std::string dataDir, std::uint64_t seed = 1,
                                   LocalDate date = LocalDate{2026, 12, 22}) {
    HostOptions options;
    options.dataDir = std::move(dataDir);
    options.seed = seed;
    options.date = date;
    options.consoleLevel = LogLevel::Error;
    return options;
}

} // namespace zt::test
