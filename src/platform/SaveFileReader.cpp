/*
 * Turns a save file on disk into ordered key/value text pairs. ReadSaveFile loads the bytes,
 * ParseSaveText checks the JSON shape, and PairUp walks the two parallel arrays, taking each
 * value's text from ValueText. Damage is graded: a wrong overall shape gives nullopt, which
 * SaveStore answers by turning to the backup, while a bad single pair is logged, skipped and
 * clears `whole`, so the rest of the save survives.
 */
#include "platform/SaveFileReader.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SaveValueText.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>

namespace zt {

namespace {

using Json = nlohmann::json;

// A value written as a JSON number (or a list as an object) instead of its text: the text it stands for, so
// 1250 reads as "1250" would.
std::optional<std::string> ValueText(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return value.dump();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Whole numbers bypass FormatSaveFloat, which would round them to 7 digits: 12345678.0
        // stays "12345678", which ParseSaveInt accepts, instead of "1.234568E+07". The bound keeps
        // the cast within long long.
        if (std::trunc(number) == number && std::abs(number) < 1e15) {
            return std::to_string(static_cast<long long>(number));
        }
        return FormatSaveFloat(static_cast<float>(number));
    }
    if (value.is_object()) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return std::nullopt;
}

SaveFileEntries PairUp(const Json& keys, const Json& values, Log& log) {
    SaveFileEntries read;
    std::unordered_set<std::string> seen;
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Json& key = keys[i];
        auto text = ValueText(values[i]);
        // ValueText gives nothing for null, booleans and arrays, so such pairs are dropped here
        // along with empty keys, which SaveStore refuses.
        if (!key.is_string() || !text || key.get_ref<const std::string&>().empty()) {
            log.Warning("セーブデータの項目を無視: " + std::to_string(i) + "番目");
            read.whole = false;
            continue;
        }
        const auto& name = key.get_ref<const std::string&>();
        if (!seen.insert(name).second) {
            log.Warning("セーブデータのキー重複、先の値を使用: " + name);
            read.whole = false;
            continue;
        }
        read.entries.emplace_back(name, std::move(*text));
    }
    return read;
}

std::optional<SaveFileEntries> ParseSaveText(std::string_view text, Log& log) {
    if (text.starts_with(kSaveFileByteOrderMark)) {
        text.remove_prefix(kSaveFileByteOrderMark.size());
    }
    // With exceptions turned off, broken JSON comes back as a discarded value instead of throwing.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    const auto keys = root.find("keys");
    const auto values = root.find("values");
    if (keys == root.end() || values == root.end() || !keys->is_array() || !values->is_array()) {
        return std::nullopt;
    }
    return PairUp(*keys, *values, log);
}

} // namespace

std::optional<SaveFileEntries> ReadSaveFile(const std::string& path, Log& log) {
    const auto text = ReadFile(path);
    return text ? ParseSaveText(*text, log) : std::nullopt;
}

} // namespace zt
