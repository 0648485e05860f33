#pragma once

namespace zt {

class GameObject;
class MenuManager;

// Height of the advertisement banner strip along the bottom of the screen; screens keep it clear.
inline constexpr float kBannerHeight = 150.0f;
inline constexpr float kMenuBarHeight = 150.0f;

// The row of menu buttons along the bottom of every menu screen (Top, Deck, Dungeon, Pack, Mission), just
// above the banner. The object is "MenuBar" with the buttons "TopButton", "DeckButton", "DungeonButton",
// "PackButton" and "MissionButton"; the button of the screen already open is shown lit.
MenuManager& BuildMenuBar(GameObject& canvas);

} // namespace zt
