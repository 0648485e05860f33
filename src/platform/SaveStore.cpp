#include "platform/SaveStore.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

namespace zt {

namespace {

using Json = nlohmann::json;
using Entries = std::vector<SaveStore::Entry>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kSignificantDigits = 7;

void CheckKey(const std::string& key) {
    if (key.empty()) {
        throw std::invalid_argument("save store keys must not be empty");
    }
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A number rounded to kSignificantDigits: its digits without trailing zeros and its decimal exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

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

// What FormatFloat writes for values no game arithmetic should produce, read back so every save round-trips.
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
    if (item.is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(item.get<std::uint64_t>(), INT_MAX));
    }
    if (item.is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(item.get<std::int64_t>(), INT_MIN, INT_MAX));
    }
    if (item.is_number_float()) {
        return static_cast<int>(std::clamp(std::trunc(item.get<double>()), double(INT_MIN), double(INT_MAX)));
    }
    return std::nullopt;
}

Entries PairUp(const Json& keys, const Json& values, Log& log) {
    Entries entries;
    std::unordered_set<std::string> seen;
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Json& key = keys[i];
        const Json& value = values[i];
        if (!key.is_string() || !value.is_string() || key.get_ref<const std::string&>().empty()) {
            log.Warning("セーブデータの項目を無視: " + std::to_string(i) + "番目");
            continue;
        }
        const auto& name = key.get_ref<const std::string&>();
        if (!seen.insert(name).second) {
            log.Warning("セーブデータのキー重複、先の値を使用: " + name);
            continue;
        }
        entries.emplace_back(name, value.get<std::string>());
    }
    return entries;
}

std::optional<Entries> ParseSaveText(std::string_view text, Log& log) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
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

std::optional<Entries> ReadSaveFile(const std::string& path, Log& log) {
    const auto text = ReadFile(path);
    return text ? ParseSaveText(*text, log) : std::nullopt;
}

std::string EncodeSaveText(const Entries& entries) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
        values.push_back(value);
    }
    nlohmann::ordered_json root;
    root["keys"] = std::move(keys);
    root["values"] = std::move(values);
    // Keys come from code and are UTF-8, but a stray byte must not make the save throw.
    return std::string(kByteOrderMark) + root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

SaveStore::SaveStore(std::string filePath, Log& log, KeepBackup keep)
    : filePath_(std::move(filePath)), log_(log), nowText_(LocalTimeStamp), keep_(keep) {}

SaveStore::~SaveStore() {
    if (!opened_ || discarded_) {
        return;
    }
    try {
        Save();
    } catch (...) {
        // Out of memory while tearing down: nothing sensible is left to do.
    }
}

int SaveStore::GetInt(const std::string& key, int def) {
    const std::string* text = Find(key);
    int value = 0;
    return text == nullptr ? def : (ParseInt(*text, value) ? value : 0);
}

float SaveStore::GetFloat(const std::string& key, float def) {
    const std::string* text = Find(key);
    float value = 0.0f;
    return text == nullptr ? def : (ParseFloat(*text, value) ? value : 0.0f);
}

std::vector<int> SaveStore::GetIntList(const std::string& key, const std::vector<int>& def) {
    const std::string* text = Find(key);
    return text == nullptr ? def : ParseIntList(*text).value_or(std::vector<int>{});
}

void SaveStore::SetInt(const std::string& key, int value) {
    Put(key, std::to_string(value));
}

void SaveStore::SetFloat(const std::string& key, float value) {
    Put(key, FormatFloat(value));
}

void SaveStore::SetIntList(const std::string& key, const std::vector<int>& value) {
    Put(key, FormatIntList(value));
}

std::string SaveStore::GetText(const std::string& key, const std::string& def) {
    const std::string* text = Find(key);
    return text == nullptr ? def : *text;
}

void SaveStore::SetText(const std::string& key, const std::string& value) {
    Put(key, value);
}

void SaveStore::Discard() {
    Open();
    foundBroken_ = false;
    entries_.clear();
    discarded_ = true;
    RemoveFile(filePath_);
    RemoveFile(BackupPathFor(filePath_));
}

std::optional<std::string> SaveStore::SetAside() {
    Open();
    foundBroken_ = false;
    entries_.clear();
    discarded_ = true;
    if (!FileExists(filePath_)) {
        return std::nullopt;
    }
    if (auto moved = MoveAside(filePath_, nowText_())) {
        return moved;
    }
    RemoveFile(filePath_);
    return std::nullopt;
}

bool SaveStore::HasKey(const std::string& key) {
    return !key.empty() && Find(key) != nullptr;
}

bool SaveStore::Save() {
    Open();
    if (discarded_) {
        return true; // nothing to keep: the file is gone on purpose
    }
    const WriteResult result =
        saveBlocked_ ? WriteResult{false, "壊れたファイルが退避できず残っている: " + filePath_}
                     : TryWriteFileAtomic(filePath_, EncodeSaveText(entries_), keep_, writeCall_);
    if (result.ok) {
        if (failureReported_) {
            log_.Info("セーブ再開: " + filePath_);
        }
        failureReported_ = false;
        if (afterSave_) {
            afterSave_();
        }
        return true;
    }
    // The header saves whenever it shows gold; one line per failure streak is enough.
    if (!failureReported_) {
        log_.Error((result.DiskFull() ? "セーブ失敗(空き容量不足): " : "セーブ失敗: ") + result.error);
        failureReported_ = true;
    }
    return false;
}

bool SaveStore::FileParses(const std::string& path, Log& log) {
    return ReadSaveFile(path, log).has_value();
}

void SaveStore::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    if (!FileExists(filePath_)) {
        return;
    }
    if (auto entries = ReadSaveFile(filePath_, log_)) {
        entries_ = std::move(*entries);
        return;
    }
    SetAsideBrokenFile();
}

void SaveStore::SetAsideBrokenFile() {
    foundBroken_ = true;
    if (const auto moved = MoveAside(filePath_, nowText_())) {
        log_.Error("壊れたセーブデータを退避: " + *moved);
    } else {
        saveBlocked_ = true;
        log_.Error("壊れたセーブデータを退避できないので保存しない: " + filePath_);
    }
    if (keep_ == KeepBackup::No) {
        return;
    }
    const std::string backup = BackupPathFor(filePath_);
    if (auto entries = ReadSaveFile(backup, log_)) {
        entries_ = std::move(*entries);
        log_.Info("バックアップから読み込み: " + backup);
    } else {
        log_.Warning("使えるバックアップがないので空のセーブデータで開始: " + backup);
    }
}

std::vector<SaveStore::Entry>::iterator SaveStore::Locate(const std::string& key) {
    CheckKey(key);
    Open();
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
}

const std::string* SaveStore::Find(const std::string& key) {
    const auto found = Locate(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void SaveStore::Put(const std::string& key, std::string value) {
    discarded_ = false;
    if (const auto found = Locate(key); found != entries_.end()) {
        found->second = std::move(value);
    } else {
        entries_.emplace_back(key, std::move(value));
    }
}

std::string SaveStore::FormatFloat(float value) {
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
    const bool exponentForm = d.exponent >= kSignificantDigits || d.exponent < -4;
    return (d.negative ? "-" : "") + (exponentForm ? ExponentForm(d) : FixedForm(d));
}

bool SaveStore::ParseFloat(std::string_view text, float& value) {
    text = TrimBlanks(text);
    if (const auto special = ParseSpecialFloat(text)) {
        value = *special;
        return true;
    }
    const bool plus = text.starts_with('+');
    std::string number(text.substr(plus ? 1 : 0));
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
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

bool SaveStore::ParseInt(std::string_view text, int& value) {
    text = TrimBlanks(text);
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

std::string SaveStore::FormatIntList(const std::vector<int>& values) {
    std::string out = "{\"target\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return out + "]}";
}

std::optional<std::vector<int>> SaveStore::ParseIntList(std::string_view text) {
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
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

} // namespace zt
