#pragma once

#include <cstddef>
#include <string_view>

namespace zt {

// The character at the front of a UTF-8 text, and how many bytes of the text it takes.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
    // False for a sequence that is not well formed: a stray continuation byte, an overlong form, a
    // surrogate, a value beyond U+10FFFF or a sequence cut short. `codePoint` means nothing then, and
    // `length` covers the lead byte and the continuation bytes that could still have belonged to it, so a
    // reader that skips them never swallows the good text after one bad byte.
    bool valid = false;
};

namespace detail {

struct LeadByte {
    std::size_t continuationBytes;
    char32_t bits;
    // The first continuation byte's allowed range rules out overlong forms, surrogates and > U+10FFFF.
    int firstLow;
    int firstHigh;
};

// Nothing but 0xC2..0xF4 starts a sequence: 0xC0 and 0xC1 could only start overlong forms, 0xF5 and up only
// values beyond U+10FFFF.
inline bool ClassifyLead(unsigned char lead, LeadByte& info) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        info = {1, char32_t(lead & 0x1Fu), 0x80, 0xBF};
        return true;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        info = {2, char32_t(lead & 0x0Fu), lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF};
        return true;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        info = {3, char32_t(lead & 0x07u), lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF};
        return true;
    }
    return false;
}

} // namespace detail

// The one judge of well-formed UTF-8: text layout, the save file's JSON and file names all read through it,
// so they agree on what is broken. `text` must not be empty. Inline: text layout reads every character
// through it.
inline Utf8Char ReadUtf8Char(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    detail::LeadByte info{};
    if (!detail::ClassifyLead(lead, info)) {
        return {0, 1, false};
    }
    Utf8Char read{info.bits, 1, false};
    int low = info.firstLow;
    int high = info.firstHigh;
    for (std::size_t i = 0; i < info.continuationBytes; ++i, ++read.length) {
        if (read.length >= text.size()) {
            return read;
        }
        const int byte = static_cast<unsigned char>(text[read.length]);
        if (byte < low || byte > high) {
            return read;
        }
        read.codePoint = (read.codePoint << 6) | char32_t(byte & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    read.valid = true;
    return read;
}

} // namespace zt
