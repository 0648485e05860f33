#pragma once

#include <memory>
#include <string>

namespace zt::server {

// What a report's deck is checked against and the version a report must have been played with, read from
// the game's content tables by the game's own reader at start-up. The world the reader loads them into is
// gone before the constructor returns: its table holders are registered instances, and the game's replay
// brings its own.
class ContentTables {
public:
    // Throws std::runtime_error with the reader's message when the tables do not load.
    explicit ContentTables(const std::string& resourceFolder);

    int cardCount() const { return cardCount_; }
    int deckSize() const { return deckSize_; }
    int minLevel() const { return minLevel_; }
    int maxLevel() const { return maxLevel_; }
    // The first 16 hex digits of SHA-256 over the three tables' texts, in the order the game loads them.
    const std::string& version() const { return version_; }
    const std::string& resourceFolder() const { return folder_; }

private:
    std::string folder_;
    int cardCount_ = 0;
    int deckSize_ = 0;
    int minLevel_ = 0;
    int maxLevel_ = 0;
    std::string version_;
};

} // namespace zt::server
