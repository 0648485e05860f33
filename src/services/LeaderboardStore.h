#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Log;

struct LeaderboardEntry {
    std::string name;
    std::int64_t score = 0;
};

// One leaderboard kept in a JSON file of the data folder: the best score of each player. A board that was
// never written starts with a few rivals, so the first look at it is not empty.
class LeaderboardStore {
public:
    // "leaderboard-<id>-<hash>.json": only letters, digits, "_" and "-" of the id survive, so no id can name
    // a path, and the hash of the whole id keeps ids apart that differ only in the other characters.
    static std::string FileNameFor(std::string_view leaderboardId);
    static const std::vector<LeaderboardEntry>& Rivals();

    LeaderboardStore(std::string folder, std::string leaderboardId, Log& log);

    // Best first; equal scores by name.
    std::vector<LeaderboardEntry> Ranked() const;
    // Keeps the score when it beats the player's best; false only when the file could not be written.
    bool Submit(const std::string& player, std::int64_t score);
    const std::string& path() const { return path_; }

private:
    std::vector<LeaderboardEntry> Load() const;
    bool Save(const std::vector<LeaderboardEntry>& entries) const;

    std::string id_;
    std::string path_;
    Log& log_;
};

} // namespace zt
