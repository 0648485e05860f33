#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Lines end at LF, CR or CRLF; a break at the very end adds no line, an empty line elsewhere is kept.
std::vector<std::string_view> SplitCsvLines(std::string_view text);
// Cells at every comma: no quoting, no trimming, empty cells count.
std::vector<std::string_view> SplitCsvCells(std::string_view line);
// A signed 32-bit decimal with optional sign and surrounding blanks; nullopt when it does not convert.
std::optional<int> ParseCsvInt(std::string_view cell);
// A single-precision number with a point as decimal separator, surrounding blanks allowed.
std::optional<float> ParseCsvFloat(std::string_view cell);

// A stable name for the content a run plays on: FNV-1a (64 bits) over the three tables' texts in load order,
// each followed by a zero byte, as 16 hex digits. The same texts give the same name on every build.
std::string ContentVersion(std::string_view cards, std::string_view skills, std::string_view monsters);

} // namespace zt
