/*
 * Cuts blanks off both ends of a text and returns a view into the caller's bytes, so nothing is
 * copied and the result is good only as long as those bytes are. A text of nothing but blanks
 * comes back empty.
 */
#include "platform/TextTrim.h"

namespace zt {

namespace {

bool IsAsciiWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

template <typename Trimmed> std::string_view TrimBytes(std::string_view text, Trimmed trimmed) {
    while (!text.empty() && trimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && trimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string_view TrimAsciiWhitespace(std::string_view text) {
    return TrimBytes(text, IsAsciiWhitespace);
}

std::string_view TrimAsciiWhitespaceAndIdeographicSpace(std::string_view text) {
    // One piece goes per pass, so mixed runs of both kinds vanish. The wide space is matched
    // whole: a test of single bytes would also cut the 0x80 that ends 一 (E4 B8 80).
    for (;;) {
        if (!text.empty() && IsAsciiWhitespace(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else if (!text.empty() && IsAsciiWhitespace(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
        } else {
            return text;
        }
    }
}

std::string_view TrimAsciiWhitespaceButLineBreaks(std::string_view text) {
    return TrimBytes(text, [](char c) { return IsAsciiWhitespace(c) && !IsLineBreak(c); });
}

} // namespace zt
