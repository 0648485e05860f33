/*
 * Checks ReadUtf8Char against a table of byte sequences, comparing validity, length and, for
 * well-formed ones, the code point. A broken sequence must still report a length of at least one,
 * so a caller can step over it and read on. A second test cuts a whole character short to show
 * that the end of the view decides, not the memory behind it.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace zt {
namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
    std::size_t length;     // the bytes a reader skips
    char32_t codePoint = 0; // when valid
};

// The first and last code point of every length are the edges where a wrong range shows.
TEST(ReadUtf8Char, TakesWellFormedSequencesAndSkipsTheStartOfBrokenOnes) {
    // A broken row's length counts the bytes that could still have begun a character: E3 81 before
    // z gives 2, but E0 80 AF gives 1, since 80 may not follow E0. NUL needs the counted
    // constructor, because a bare literal would end at it.
    const std::vector<Utf8Case> cases = {
        {"ASCII", "A!", true, 1, U'A'},
        {"NUL", std::string(1, '\0'), true, 1, 0},
        {"last one-byte", "\x7F", true, 1, 0x7F},
        {"first two-byte", "\xC2\x80", true, 2, 0x80},
        {"last two-byte", "\xDF\xBF", true, 2, 0x7FF},
        {"first three-byte", "\xE0\xA0\x80", true, 3, 0x800},
        {"before the surrogates", "\xED\x9F\xBF", true, 3, 0xD7FF},
        {"after the surrogates", "\xEE\x80\x80", true, 3, 0xE000},
        {"hiragana", "\xE3\x81\x82z", true, 3, U'あ'},
        {"last three-byte", "\xEF\xBF\xBF", true, 3, 0xFFFF},
        {"first four-byte", "\xF0\x90\x80\x80", true, 4, 0x10000},
        {"last code point", "\xF4\x8F\xBF\xBF", true, 4, 0x10FFFF},
        {"stray continuation", "\x80z", false, 1},
        {"overlong two-byte lead C0", "\xC0\xAF", false, 1},
        {"overlong two-byte lead C1", "\xC1\xBF", false, 1},
        {"overlong three-byte", "\xE0\x80\xAF", false, 1},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", false, 1},
        {"surrogate", "\xED\xA0\x80", false, 1},
        {"last surrogate", "\xED\xBF\xBF", false, 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, 1},
        {"lead beyond U+10FFFF", "\xF5\x80\x80\x80", false, 1},
        {"never a lead", "\xFF", false, 1},
        {"two-byte cut at the end", "\xC3", false, 1},
        {"three-byte cut at the end", "\xE3\x81", false, 2},
        {"four-byte cut at the end", "\xF0\x9F\x82", false, 3},
        {"three-byte cut by ASCII", "\xE3\x81z", false, 2},
        {"four-byte cut by a new lead", "\xF0\x9F\xE3\x81\x82", false, 2},
    };
    for (const Utf8Case& c : cases) {
        const Utf8Char read = ReadUtf8Char(c.bytes);
        EXPECT_EQ(read.valid, c.valid) << c.what;
        EXPECT_EQ(read.length, c.length) << c.what;
        if (c.valid) {
            EXPECT_EQ(read.codePoint, c.codePoint) << c.what;
        }
    }
}

// The third byte really is in memory, so reading too far would yield a valid character of length
// 3.
TEST(ReadUtf8Char, NeverReadsPastTheEndOfTheView) {
    const char bytes[] = "\xE3\x81\x82"; // あ, but the view stops before its last byte
    const Utf8Char read = ReadUtf8Char(std::string_view(bytes, 2));
    EXPECT_FALSE(read.valid);
    EXPECT_EQ(read.length, 2u);
}

} // namespace
} // namespace zt
