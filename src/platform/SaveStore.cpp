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
#include <optional>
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

// What a file held, and whether every pair of it was taken as it stood.
struct ReadEntries {
    Entries entries;
    bool whole = true;
};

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
        if (std::trunc(number) == number && std::abs(number) < 1e15) {
            return std::to_string(static_cast<long long>(number));
        }
        return SaveStore::FormatFloat(static_cast<float>(number));
    }
    if (value.is_object()) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return std::nullopt;
}

ReadEntries PairUp(const Json& keys, const Json& values, Log& log) {
    ReadEntries read;
    std::unordered_set<std::string> seen;
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Json& key = keys[i];
        auto text = ValueText(values[i]);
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

std::optional<ReadEntries> ParseSaveText(std::string_view text, Log& log) {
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

std::optional<ReadEntries> ReadSaveFile(const std::string& path, Log& log) {
    const auto text = ReadFile(path);
    return text ? ParseSaveText(*text, log) : std::nullopt;
}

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
    return std::string(kByteOrderMark) + root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Length of the well-formed UTF-8 sequence of two to four bytes at the start of `text` (no overlong form, no
// surrogate, nothing beyond U+10FFFF), or 0.
std::size_t MultiByteLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto follows = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return follows(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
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
        const std::size_t length = MultiByteLength(text.substr(i));
        if (length == 0) {
            return std::nullopt;
        }
        i += length;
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

// The run log's store holds every run in one value, so the file is written without building a JSON tree of
// copies first.
std::string EncodeSaveText(const Entries& entries) {
    std::size_t size = kByteOrderMark.size() + 32;
    for (const auto& [key, value] : entries) {
        size += key.size() + value.size() + value.size() / 4 + 8;
    }
    std::string out;
    out.reserve(size);
    out += kByteOrderMark;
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

} // namespace

SaveStore::SaveStore(std::string filePath, Log& log, KeepBackup keep)
    : filePath_(std::move(filePath)), log_(log), nowText_(LocalTimeStamp), keep_(keep) {}

SaveStore::~SaveStore() {
    try {
        if (opened_ && !discarded_) {
            Save();
        }
        Flush();
    } catch (...) {
        // Out of memory while tearing down: nothing sensible is left to do.
    }
}

int SaveStore::GetInt(const std::string& key, int def) {
    const std::string* text = Find(key);
    int value = 0;
    if (text == nullptr) {
        return def;
    }
    if (!ParseInt(*text, value)) {
        NoteDamage(key);
    }
    return value;
}

float SaveStore::GetFloat(const std::string& key, float def) {
    const std::string* text = Find(key);
    float value = 0.0f;
    if (text == nullptr) {
        return def;
    }
    if (!ParseFloat(*text, value)) {
        NoteDamage(key);
        return 0.0f;
    }
    return value;
}

std::vector<int> SaveStore::GetIntList(const std::string& key, const std::vector<int>& def) {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return def;
    }
    auto list = ParseIntList(*text);
    if (!list) {
        NoteDamage(key);
    }
    return list.value_or(std::vector<int>{});
}

void SaveStore::NoteDamage(const std::string& key) {
    if (!damaged_) {
        log_.Warning("セーブデータがそのまま読めない(" + key + ")、次の保存の前に元のファイルを残す");
    }
    damaged_ = true;
}

void SaveStore::KeepOnly(const std::vector<std::string>& keys) {
    Open();
    const std::unordered_set<std::string> known(keys.begin(), keys.end());
    const auto dropped =
        std::erase_if(entries_, [&](const Entry& e) { return known.find(e.first) == known.end(); });
    if (dropped > 0) {
        changed_ = true;
        log_.Warning("セーブデータの知らないキー " + std::to_string(dropped) + " 件を捨てる");
        NoteDamage("keys");
    }
}

void SaveStore::BlockSaving(const std::string& reason) {
    saveBlocked_ = true;
    blockReason_ = reason;
}

std::optional<std::string> SaveStore::GetText(const std::string& key) {
    const std::string* text = Find(key);
    return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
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

void SaveStore::SetText(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

void SaveStore::Discard() {
    Open();
    Flush(); // a write still on its way would bring the file back
    foundBroken_ = false;
    entries_.clear();
    discarded_ = true;
    failing_ = false; // nothing is left that a failed save kept from the file
    RemoveFile(filePath_);
    RemoveFile(BackupPathFor(filePath_));
    RemoveFile(SparePathFor(filePath_));
}

std::optional<std::string> SaveStore::SetAside() {
    Open();
    Flush();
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

namespace {

// A save refused before anything was written.
SaveStore::Outcome Failed(std::string error) {
    SaveStore::Outcome outcome;
    outcome.result = {false, std::move(error)};
    return outcome;
}

} // namespace

bool SaveStore::Save() {
    Open();
    TakeFinished();
    if (discarded_) {
        return true; // nothing to keep: the file is gone on purpose
    }
    if (!pending_.empty() && !changed_) {
        // The write on its way holds every value: this save is done when it is, and fares as it does.
        pending_.push_back(writer_->Submit(std::function<Outcome()>([before = pending_.back()] {
            Outcome outcome = before.get();
            outcome.wrote = false;
            return outcome;
        })));
        return !failing_;
    }
    // The header saves whenever it shows gold, mostly values the file holds already; the synced write is
    // what a save costs, so an unchanged store leaves the file alone while nobody else touched it.
    if (pending_.empty() && !changed_ && !saveBlocked_ && written_ && StampOf(filePath_) == written_) {
        return Finish({});
    }
    if (saveBlocked_) {
        return Finish(Failed(blockReason_));
    }
    if (!KeepDamagedFile()) {
        return Finish(Failed("そのまま読めなかった元のファイルを残せない: " + filePath_));
    }
    // The values are copied, not encoded, here: escaping the run log's texts is most of a save's own work.
    // A write still queued when a later one of the same store is handed over is left out: the later one
    // holds its values and more, so a slow disk gets fewer writes instead of a longer queue.
    const std::uint64_t number = ++*lastWrite_;
    std::function<Outcome()> write = [path = filePath_, entries = entries_, keep = keep_, recycle = recycle_,
                                      writeCall = writeCall_, last = lastWrite_, number] {
        Outcome outcome;
        if (last->load() != number) {
            outcome.superseded = true;
            return outcome;
        }
        outcome.result = TryWriteFileAtomic(path, EncodeSaveText(entries), keep, writeCall, recycle);
        outcome.wrote = true;
        if (outcome.result.ok) {
            outcome.stamp = StampOf(path);
        }
        return outcome;
    };
    changed_ = false; // on its way to the file; a failed write marks it changed again
    if (writer_ == nullptr) {
        return Finish(write());
    }
    if (pending_.size() >= kMostPending) {
        TakeOldest(); // a disk that slow holds the game back rather than the memory growing
    }
    pending_.push_back(writer_->Submit(std::move(write)));
    return !failing_;
}

void SaveStore::SetWriter(FileWriter* writer) {
    Flush();
    writer_ = writer;
}

bool SaveStore::failing() const {
    // The writes finish in order: the newest one done tells (one left out tells nothing yet).
    const Outcome* newest = nullptr;
    for (const std::shared_future<Outcome>& write : pending_) {
        if (write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        newest = write.get().superseded ? newest : &write.get();
    }
    return newest != nullptr ? !newest->result.ok : failing_;
}

void SaveStore::TakeOldest() {
    Outcome outcome = pending_.front().get();
    pending_.pop_front();
    if (outcome.superseded) {
        // Fares as the write that took its place, which is behind it in the queue.
        const auto replacing = std::find_if(pending_.begin(), pending_.end(),
                                            [](const auto& later) { return !later.get().superseded; });
        outcome.result = replacing != pending_.end() ? replacing->get().result : WriteResult{};
    }
    Finish(outcome);
}

void SaveStore::TakeFinished() {
    while (!pending_.empty() &&
           pending_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        TakeOldest();
    }
}

void SaveStore::Flush() {
    while (!pending_.empty()) {
        TakeOldest();
    }
}

bool SaveStore::Finish(const Outcome& outcome) {
    const WriteResult& result = outcome.result;
    if (outcome.wrote) {
        if (result.ok) {
            written_ = outcome.stamp;
        } else {
            changed_ = true;
        }
    }
    if (result.ok) {
        ++savesWritten_;
        failing_ = false;
        if (failureReported_) {
            log_.Info("セーブ再開: " + filePath_);
        }
        failureReported_ = false;
        if (afterSave_) {
            afterSave_();
        }
        return true;
    }
    ++savesFailed_;
    failing_ = true;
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

std::optional<std::vector<SaveStore::Entry>> SaveStore::ReadPairs(const std::string& path, Log& log) {
    auto read = ReadSaveFile(path, log);
    return read ? std::optional<std::vector<Entry>>(std::move(read->entries)) : std::nullopt;
}

// A file that did not read as a whole gets a copy under a dated name before the first save replaces it, so
// the backup generation is not its only trace two saves later.
bool SaveStore::KeepDamagedFile() {
    if (!damaged_ || keptAside_) {
        return true;
    }
    Flush(); // the copy is of the file as the last write left it
    if (KindOf(filePath_) != PathKind::File) {
        keptAside_ = true;
        return true;
    }
    const auto copy = CopyAside(filePath_, nowText_());
    if (!copy) {
        return false;
    }
    log_.Warning("そのまま読めなかったセーブデータを保存: " + *copy);
    keptAside_ = true;
    return true;
}

void SaveStore::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    const PathKind kind = KindOf(filePath_);
    if (kind == PathKind::Missing) {
        return;
    }
    if (kind == PathKind::TooLong) {
        BlockSaving("セーブファイルのパスがシステムの上限より長い: " + filePath_);
        log_.Error("セーブファイルのパスがシステムの上限より長いので読めず、保存もできない: " + filePath_);
        return; // nothing can be there: no file to read, nor a backup
    }
    if (kind != PathKind::File) {
        // A folder, a FIFO or a device is nobody's save: never read it, move it or write over it.
        BlockSaving("セーブファイルの場所にファイルでないものがある: " + filePath_);
        log_.Error("セーブファイルの場所にファイルでないものがあるので読まず、保存もしない: " + filePath_);
        foundBroken_ = true;
        if (keep_ == KeepBackup::Yes) {
            LoadBackup();
        }
        return;
    }
    if (auto read = ReadSaveFile(filePath_, log_)) {
        entries_ = std::move(read->entries);
        if (!read->whole) {
            NoteDamage("keys");
        }
        return;
    }
    SetAsideBrokenFile();
}

void SaveStore::LoadBackup() {
    const std::string backup = BackupPathFor(filePath_);
    if (auto read = ReadSaveFile(backup, log_)) {
        entries_ = std::move(read->entries);
        log_.Info("バックアップから読み込み: " + backup);
    } else {
        log_.Warning("使えるバックアップがないので空のセーブデータで開始: " + backup);
    }
}

void SaveStore::SetAsideBrokenFile() {
    foundBroken_ = true;
    if (const auto moved = MoveAside(filePath_, nowText_())) {
        log_.Error("壊れたセーブデータを退避: " + *moved);
    } else {
        BlockSaving("壊れたファイルが退避できず残っている: " + filePath_);
        log_.Error("壊れたセーブデータを退避できないので保存しない: " + filePath_);
    }
    if (keep_ == KeepBackup::Yes) {
        LoadBackup();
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
    if (discarded_) {
        discarded_ = false;
        changed_ = true; // the file is gone
    }
    if (const auto found = Locate(key); found == entries_.end()) {
        entries_.emplace_back(key, std::move(value));
        changed_ = true;
    } else if (found->second != value) {
        found->second = std::move(value);
        changed_ = true;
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
