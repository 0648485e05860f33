#pragma once

#include <vector>

namespace zt {

// What a new player starts with, used wherever the save file lacks a list.
struct InitialProfile {
    // The shipped card table's length; lists are padded to the loaded table's length anyway.
    static constexpr int kCardCount = 53;
    static constexpr int kStartingLevel = 1;

    static std::vector<int> Deck();
    static std::vector<int> CardStack();
    static std::vector<int> CardLevel();
    static std::vector<int> BuyCount();
};

} // namespace zt
