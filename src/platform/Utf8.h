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

// The one judge of well-formed UTF-8: text layout, the save file's JSON and file names all read through it,
// so they agree on what is broken. `text` must not be empty.
Utf8Char ReadUtf8Char(std::string_view text);

} // namespace zt
