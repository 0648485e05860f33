#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Width of a UTF-8 string in whatever units the caller lays out in (pixels, canvas units, characters).
using TextMeasure = std::function<float(std::string_view)>;

// Decodes UTF-8; every malformed sequence (stray continuation byte, overlong form, surrogate, truncated
// tail) becomes one U+FFFD, so broken save data or assets still show something instead of failing.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);
// Code points that cannot be encoded (surrogates, beyond U+10FFFF) come out as U+FFFD.
std::string EncodeUtf8(char32_t codePoint);
// Number of code points DecodeUtf8 would return, without building them.
std::size_t Utf8Length(std::string_view utf8);

struct TextLine {
    std::string text;
    float width = 0.0f;
};

// Breaks text into lines no wider than maxWidth where the rules allow: "\n" always breaks; Latin words
// stay whole unless one alone is too wide; Japanese breaks between characters but never puts a closing
// bracket, small kana or punctuation at a line start, nor an opening bracket at a line end. A line that
// cannot be made to fit that way lets one 。、 hang past the edge, or is cut where it must.
// maxWidth <= 0 disables wrapping. Spaces at the end of a line are dropped; text comes out as valid UTF-8.
// Empty text has no lines; a text ending in "\n" ends with an empty line.
std::vector<TextLine> WrapText(std::string_view text, float maxWidth, const TextMeasure& measure);

// The text itself when it fits, otherwise its longest prefix that fits with "…" appended ("…" alone when
// nothing does). Only the first line is kept: a label that ellipsizes is a single line.
// maxWidth <= 0 means no limit, as for WrapText.
std::string EllipsizeText(std::string_view text, float maxWidth, const TextMeasure& measure);

// A font-free width estimate for headless layout: deterministic, so tests and autoplay never depend on a
// font.
float ApproximateTextWidth(std::string_view utf8, float fontSize);
float ApproximateLineHeight(float fontSize);

} // namespace zt
