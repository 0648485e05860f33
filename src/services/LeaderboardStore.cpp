/*
 * Keeps one leaderboard as a JSON file and ranks it on demand. Ranked and Submit both begin with
 * Load, so no entries are cached between calls. Submit then changes its list in memory and hands
 * the whole of it to Save, while Ranked sorts its own copy and writes nothing. A missing or
 * unreadable file yields the built-in rivals, which reach the disk with the first save.
 */
#include "services/LeaderboardStore.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

namespace zt {

namespace {

// Cuts only the readable part of the file name, and counts bytes; the hash still covers the whole
// id.
constexpr std::size_t kMaxIdChars = 64;
constexpr std::size_t kMaxEntries = 1000;

bool IsPlainIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// FNV-1a: our own arithmetic, so the file name is the same on every machine.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and flip the upper bits of the hash too.
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

// Checks types before get, which throws on a mismatch. A score written as 12.0 is a float to the
// parser and is turned down.
std::optional<LeaderboardEntry> EntryFrom(const nlohmann::json& row) {
    if (!row.is_object() || !row.contains("name") || !row.contains("score") || !row["name"].is_string() ||
        !row["score"].is_number_integer()) {
        return std::nullopt;
    }
    return LeaderboardEntry{row["name"].get<std::string>(), row["score"].get<std::int64_t>()};
}

} // namespace

std::string LeaderboardStore::FileNameFor(std::string_view leaderboardId) {
    std::string plain;
    for (const char c : leaderboardId.substr(0, kMaxIdChars)) {
        // Works byte by byte, so a three-byte kana becomes "___" and the id "a/b" gives
        // "leaderboard-a_b-" plus eight hex digits.
        plain.push_back(IsPlainIdChar(c) ? c : '_');
    }
    if (plain.empty()) {
        plain = "board";
    }
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", unsigned(Fnv1a(leaderboardId)));
    return "leaderboard-" + plain + "-" + hash + ".json";
}

const std::vector<LeaderboardEntry>& LeaderboardStore::Rivals() {
    static const std::vector<LeaderboardEntry> rivals = {
        {"影走りのミナ", 52},   {"黒鉄のガルド", 37},   {"ルーン使いセラ", 26},
        {"迷宮案内人トト", 18}, {"見習い騎士ノア", 11}, {"灰色の魔女エダ", 6},
    };
    return rivals;
}

// FileNameFor reads id_, so id_ has to stay declared before path_. The folder is joined as it is
// and must bring its own trailing separator.
LeaderboardStore::LeaderboardStore(std::string folder, std::string leaderboardId, Log& log)
    : id_(std::move(leaderboardId)), path_(std::move(folder) + FileNameFor(id_)), log_(log) {}

std::vector<LeaderboardEntry> LeaderboardStore::Load() const {
    const auto bytes = ReadFile(path_);
    if (!bytes) {
        return Rivals();
    }
    // With exceptions turned off, broken JSON gives a discarded value, which then fails the
    // is_object test below.
    const nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (!doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array()) {
        log_.Warning("leaderboard unreadable, starting over: " + path_);
        return Rivals();
    }
    std::vector<LeaderboardEntry> entries;
    // A bad row is skipped without giving up the rest, and valid rows past the limit are dropped
    // in file order. An empty "scores" array gives an empty board, not the rivals.
    for (const auto& row : doc["scores"]) {
        if (auto entry = EntryFrom(row); entry && entries.size() < kMaxEntries) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

bool LeaderboardStore::Save(const std::vector<LeaderboardEntry>& entries) const {
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& e : entries) {
        scores.push_back({{"name", e.name}, {"score", e.score}});
    }
    const nlohmann::json doc = {{"leaderboard", id_}, {"scores", scores}};
    // Names are the player's own text: replace broken UTF-8 instead of failing the whole write.
    return WriteFileAtomic(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), log_);
}

std::vector<LeaderboardEntry> LeaderboardStore::Ranked() const {
    std::vector<LeaderboardEntry> entries = Load();
    std::sort(entries.begin(), entries.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.score != b.score ? a.score > b.score : a.name < b.name;
    });
    return entries;
}

bool LeaderboardStore::Submit(const std::string& player, std::int64_t score) {
    std::vector<LeaderboardEntry> entries = Load();
    const auto mine = std::find_if(entries.begin(), entries.end(),
                                   [&](const LeaderboardEntry& e) { return e.name == player; });
    // With 18 stored, a report of 20 replaces it and is saved, while 18 or less leaves an existing
    // file untouched. With no file yet, even a score that beats nothing goes on to Save, so the
    // starting board gets written.
    if (mine == entries.end()) {
        entries.push_back({player, score});
    } else if (score > mine->score) {
        mine->score = score;
    } else if (FileExists(path_)) {
        return true; // not a new best: the board already says so
    }
    return Save(entries);
}

} // namespace zt
