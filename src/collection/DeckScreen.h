#pragma once

namespace zt {

class World;

// The scene "Deck": header, the deck row, the collection as a scrolling grid, the selected-card area of
// select mode, the card detail and exchange panels, and the menu bar.
void BuildDeckScene(World& world);

} // namespace zt
