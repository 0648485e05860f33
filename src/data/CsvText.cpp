/*
 * Splits table text into lines and cells, converts single cells to numbers and hashes the tables'
 * texts into a version name. The splitters return views into the text they are given, so that text
 * must outlive the results. The parsers take a whole cell or nothing: leftover characters or a
 * value out of range give nullopt, never a partial number.
 */
#include "data/CsvText.h"

#include "platform/TextTrim.h"

#include <charconv>
#include <cmath>

namespace zt {

std::vector<std::string_view> SplitCsvLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // "a\r\nb\n" gives "a" and "b": the final break moves start to the end of the text, which ends
    // the loop before an empty line is added.
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
            ++end;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps over the LF of a CRLF pair, which would otherwise count as a second break and add
        // an empty line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitCsvCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<int> ParseCsvInt(std::string_view cell) {
    std::string_view s = TrimAsciiWhitespaceButLineBreaks(cell);
    // std::from_chars does not accept a leading plus, so it is removed here. "+-5" has to be
    // refused by hand, because what remains would convert as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end pointer catches trailing text such as "12x", and the error code catches values too
    // large for an int.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseCsvFloat(std::string_view cell) {
    std::string_view s = TrimAsciiWhitespaceButLineBreaks(cell);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    float value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string ContentVersion(std::string_view cards, std::string_view skills, std::string_view monsters) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        // XOR with zero changes nothing, so the multiplication alone does that step. It marks the
        // table's end, so text moved from one table to the next changes the hash.
        hash *= 1099511628211ull; // the zero byte after each table
    };
    mix(cards);
    mix(skills);
    mix(monsters);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    // The lowest four bits go into the last digit and the loop works towards the front, so small
    // hashes keep their leading zeros.
    for (int i = 15; i >= 0; --i) {
        out[std::size_t(i)] = kHex[hash & 0xF];
        hash >>= 4;
    }
    return out;
}

} // namespace zt
