#pragma once

namespace zt {

class World;

// The scene "Dungeon": header, the deck, the switch between the normal and the ranking dungeon, their start
// buttons, the tutorial, the best record and the menu bar.
void BuildDungeonScene(World& world);

} // namespace zt
