#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace zt {

// What every command does when the first screen's loader refused the tables: it tells why and stops with this
// code before any screen or bot reads them (the window shows the error screen instead).
constexpr int kTablesRefused = 2;

// "the tables did not load (…where and why…)" when the tables were refused, else nothing.
std::optional<std::string> RefusedTablesText();
// True, with that text told on `err`, when the tables were refused.
bool ReportRefusedTables(std::ostream& err);

} // namespace zt
