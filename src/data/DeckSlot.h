#pragma once

namespace zt {

// A card of a deck as a run takes it in and its record keeps it: which card, at which level.
struct DeckSlot {
    int id = 0;
    int level = 0;
    friend bool operator==(const DeckSlot&, const DeckSlot&) = default;
};

} // namespace zt
