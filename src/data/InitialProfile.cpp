#include "data/InitialProfile.h"

namespace zt {

// Eight low cards from the first reward band: a plain hit, a guard, a heal, two element attacks, poison and
// two guard-breaking hits, so a new player meets every kind of play in the first waves.
std::vector<int> InitialProfile::Deck() {
    return {0, 1, 2, 3, 4, 7, 8, 9};
}

std::vector<int> InitialProfile::CardStack() {
    std::vector<int> stack(kCardCount, 0);
    for (const int id : Deck()) {
        stack[std::size_t(id)] = 1;
    }
    return stack;
}

std::vector<int> InitialProfile::CardLevel() {
    return std::vector<int>(kCardCount, kStartingLevel);
}

std::vector<int> InitialProfile::BuyCount() {
    return std::vector<int>(kCardCount, 0);
}

} // namespace zt
