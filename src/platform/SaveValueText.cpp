/*
 * Converts floats, ints and int lists to and from the text a save file stores. Formatting a float
 * goes through a Decimal, a sign with significant digits and an exponent, which is then laid out
 * in fixed or exponent form. The parsers accept more than the formatters write, such as a comma
 * separator or a leading plus, yet the text must be consumed to its end. They report failure
 * through their return value, and SaveStore then marks the file as damaged.
 */
#include "platform/SaveValueText.h"

#include "platform/TextTrim.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

using Json = nlohmann::json;

constexpr int kSignificantDigits = 7;

// A number rounded to kSignificantDigits: its digits without trailing zeros and its decimal exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value must be finite and not zero, which FormatSaveFloat sees to: zero would lose all its
// digits to the trimming below, and both layout functions need at least one. 12.5 prints as
// "1.250000e+01" and becomes digits "125" with exponent 1.
Decimal RoundToSignificant(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    std::string_view text(buffer.data(),
                          static_cast<std::size_t>(result.ptr - buffer.data())); // -1.234568e+07
    Decimal decimal;
    decimal.negative = text.starts_with('-');
    text.remove_prefix(decimal.negative ? 1 : 0);
    const std::size_t e = text.find('e');
    decimal.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    // from_chars takes no plus sign, so the exponent's sign is skipped here and applied
    // afterwards.
    const std::string_view exponent = text.substr(e + 2);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
    decimal.exponent *= text[e + 1] == '-' ? -1 : 1;
    return decimal;
}

std::string ExponentForm(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out += "." + d.digits.substr(1);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(d.exponent);
    return out + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

// The exponent places the point. Digits "1" with exponent -1 give "0.1", "12" with exponent 3 is
// padded to "1200", and "125" with exponent 1 is split into "12.5".
std::string FixedForm(const Decimal& d) {
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= whole) {
        return d.digits + std::string(whole - d.digits.size(), '0');
    }
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

// What FormatSaveFloat writes for values no game arithmetic should produce, read back so every save
// round-trips.
std::optional<float> ParseSpecialFloat(std::string_view text) {
    if (text == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (text == "Infinity" || text == "-Infinity") {
        return text.starts_with('-') ? -std::numeric_limits<float>::infinity()
                                     : std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int> ClampedInt(const Json& item) {
    // This test must come first: unsigned numbers also count as integers, and a huge one read as
    // int64 could turn negative and clamp to the wrong end.
    if (item.is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(item.get<std::uint64_t>(), INT_MAX));
    }
    if (item.is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(item.get<std::int64_t>(), INT_MIN, INT_MAX));
    }
    if (item.is_number_float()) {
        // Clamping comes before the cast because converting an out-of-range double to int is
        // undefined.
        return static_cast<int>(std::clamp(std::trunc(item.get<double>()), double(INT_MIN), double(INT_MAX)));
    }
    return std::nullopt;
}

} // namespace

std::string FormatSaveFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        return "0"; // negative zero too
    }
    const Decimal d = RoundToSignificant(value);
    // The choice uses the exponent after rounding. The float nearest 0.0001 lies slightly below
    // it, yet rounds to exponent -4 and is written "0.0001" rather than in exponent form.
    const bool exponentForm = d.exponent >= kSignificantDigits || d.exponent < -4;
    return (d.negative ? "-" : "") + (exponentForm ? ExponentForm(d) : FixedForm(d));
}

// `value` is written only on success.
bool ParseSaveFloat(std::string_view text, float& value) {
    text = TrimAsciiWhitespace(text);
    if (const auto special = ParseSpecialFloat(text)) {
        value = *special;
        return true;
    }
    const bool plus = text.starts_with('+');
    std::string number(text.substr(plus ? 1 : 0));
    // Points and commas are counted together, so "1,5" reads as 1.5 while "1.234,5" is refused
    // rather than guessed at.
    const auto separators =
        std::count(number.begin(), number.end(), '.') + std::count(number.begin(), number.end(), ',');
    // Only digits, one separator, signs and the exponent letter: from_chars would also take "inf" and "nan".
    if ((plus && number.starts_with('-')) || separators > 1 ||
        number.find_first_not_of("0123456789.,eE+-") != std::string::npos) {
        return false;
    }
    std::replace(number.begin(), number.end(), ',', '.');
    float parsed = 0.0f;
    const char* end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, parsed, std::chars_format::general);
    // Stopping early is a failure too: "12e" would otherwise pass as 12. Empty text and values
    // beyond float's range fail through `ec`.
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

// Leaves `value` untouched on failure; SaveStore::GetInt relies on this to return its initial 0.
// "12.5" fails because parsing stops at the point.
bool ParseSaveInt(std::string_view text, int& value) {
    text = TrimAsciiWhitespace(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return false;
        }
    }
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, parsed);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

std::string FormatSaveIntList(const std::vector<int>& values) {
    std::string out = "{\"target\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return out + "]}";
}

std::optional<std::vector<int>> ParseSaveIntList(std::string_view text) {
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    const auto target = root.find("target");
    if (target == root.end() || !target->is_array()) {
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve(target->size());
    for (const Json& item : *target) {
        const auto value = ClampedInt(item);
        // One entry that is no number refuses the whole list, since skipping it would shift the
        // later ones.
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

} // namespace zt
