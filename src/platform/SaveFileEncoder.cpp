#include "platform/SaveFileEncoder.h"

#include "platform/Utf8.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

namespace zt {

namespace {

using Entries = std::vector<SaveEntry>;

// The file as the JSON library writes it, for stores holding text that is not UTF-8 (a stray byte is
// replaced, never a reason to fail the save).
std::string EncodeSaveTextThroughJson(const Entries& entries) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
        values.push_back(value);
    }
    nlohmann::ordered_json root;
    root["keys"] = std::move(keys);
    root["values"] = std::move(values);
    return std::string(kSaveFileByteOrderMark) +
           root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// What a byte below 0x80 becomes inside a JSON string: itself (0), a two-character escape (its letter) or
// a \u00XX escape ('u').
constexpr std::array<char, 128> kEscapes = [] {
    std::array<char, 128> table{};
    for (std::size_t c = 0; c < 0x20; ++c) {
        table[c] = 'u';
    }
    table['"'] = '"';
    table['\\'] = '\\';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    return table;
}();

// How many bytes `text` takes as the inside of a JSON string, or nullopt when it is not UTF-8.
std::optional<std::size_t> EscapedSize(std::string_view text) {
    std::size_t size = text.size();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            size += kEscapes[c] == 0 ? 0 : kEscapes[c] == 'u' ? 5 : 1;
            ++i;
            continue;
        }
        const Utf8Char read = ReadUtf8Char(text.substr(i));
        if (!read.valid) {
            return std::nullopt;
        }
        i += read.length;
    }
    return size;
}

// Appends `text` as a JSON string exactly as the JSON library dumps it without ASCII escapes; false when the
// text is not UTF-8 (`out` is then as it was).
bool AppendJsonString(std::string& out, std::string_view text) {
    static constexpr std::string_view kHex = "0123456789abcdef";
    const auto size = EscapedSize(text);
    if (!size) {
        return false;
    }
    const std::size_t at = out.size();
    out.resize(at + *size + 2);
    char* to = out.data() + at;
    *to++ = '"';
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        const char escape = c < 0x80 ? kEscapes[c] : 0;
        if (escape == 0) {
            *to++ = byte;
        } else if (escape != 'u') {
            *to++ = '\\';
            *to++ = escape;
        } else {
            *to++ = '\\';
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = kHex[c >> 4];
            *to++ = kHex[c & 0xF];
        }
    }
    *to = '"';
    return true;
}

} // namespace

// The run log's store holds every run in one value, so the file is written without building a JSON tree of
// copies first.
std::string EncodeSaveFile(const Entries& entries) {
    std::size_t size = kSaveFileByteOrderMark.size() + 32;
    for (const auto& [key, value] : entries) {
        size += key.size() + value.size() + value.size() / 4 + 8;
    }
    std::string out;
    out.reserve(size);
    out += kSaveFileByteOrderMark;
    out += "{\"keys\":[";
    bool utf8 = true;
    for (std::size_t i = 0; i < entries.size() && utf8; ++i) {
        out += i == 0 ? "" : ",";
        utf8 = AppendJsonString(out, entries[i].first);
    }
    out += "],\"values\":[";
    for (std::size_t i = 0; i < entries.size() && utf8; ++i) {
        out += i == 0 ? "" : ",";
        utf8 = AppendJsonString(out, entries[i].second);
    }
    out += "]}";
    return utf8 ? out : EncodeSaveTextThroughJson(entries);
}

} // namespace zt
