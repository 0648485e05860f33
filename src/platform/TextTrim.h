#pragma once

#include <string_view>

namespace zt {

// U+3000, the blank a Japanese keyboard types.
inline constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// Without the ASCII whitespace around it: space, tab, line feed, vertical tab, form feed, carriage return.
std::string_view TrimAsciiWhitespace(std::string_view text);
// Without the ASCII whitespace or ideographic spaces around it.
std::string_view TrimAsciiWhitespaceAndIdeographicSpace(std::string_view text);
// Without the spaces, tabs, vertical tabs and form feeds around it: the blanks that can stand inside one line
// (a cell of a table split at its line breaks).
std::string_view TrimAsciiWhitespaceButLineBreaks(std::string_view text);

} // namespace zt
