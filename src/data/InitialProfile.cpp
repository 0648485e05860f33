#include "data/InitialProfile.h"

namespace zt {

// Eight low cards from the first reward band: basic hits, a guard, a heal, an element attack and a state skill, so
// a new player meets every kind of play in the first waves.
std::vector<int> InitialProfile::Deck() { return {0, 1, 2, 3, 4, 5, 6, 7}; }

std::vector<int> InitialProfile::CardStack() {
    std::vector<int> stack(kCardCount, 0);
    for (const int id : Deck()) {
        stack[std::size_t(id)] = 1;
    }
    return stack;
}

std::vector<int> InitialProfile::CardLevel() { return std::vector<int>(kCardCount, kStartingLevel); }

std::vector<int> InitialProfile::BuyCount() { return std::vector<int>(kCardCount, 0); }

} // namespace zt
