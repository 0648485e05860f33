#pragma once

#include <memory>
#include <string>

namespace zt {
class World;
}

namespace zt::server {

// The game's content tables, loaded once at start-up by the game's own reader into the game's registered
// table holders (the rules read them there), with what a report's deck is checked against and the version a
// report must have been played with.
class ContentTables {
public:
    // Throws std::runtime_error with the reader's message when the tables do not load.
    explicit ContentTables(const std::string& resourceFolder);
    ~ContentTables();
    ContentTables(const ContentTables&) = delete;
    ContentTables& operator=(const ContentTables&) = delete;

    int cardCount() const { return cardCount_; }
    int deckSize() const { return deckSize_; }
    int minLevel() const { return minLevel_; }
    int maxLevel() const { return maxLevel_; }
    // The first 16 hex digits of SHA-256 over the three tables' texts, in the order the game loads them.
    const std::string& version() const { return version_; }
    // The world the tables live in, for the replay.
    World& world() const;

private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
    int cardCount_ = 0;
    int deckSize_ = 0;
    int minLevel_ = 0;
    int maxLevel_ = 0;
    std::string version_;
};

} // namespace zt::server
