#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

// One key and its value, both texts, as the save file holds them.
using SaveEntry = std::pair<std::string, std::string>;

// What the save file starts with; a file without it reads as well.
inline constexpr std::string_view kSaveFileByteOrderMark = "\xEF\xBB\xBF";

// The whole save file: the byte-order mark, then {"keys":[...],"values":[...]} without whitespace, the pairs
// in the order given, byte for byte as the JSON library dumps it without ASCII escapes. A text that is no
// UTF-8 has its stray bytes replaced as the library replaces them, never a reason to fail the save.
std::string EncodeSaveFile(const std::vector<SaveEntry>& entries);

} // namespace zt
