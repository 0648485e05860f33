#pragma once

namespace zt {

class World;

// The scene "Pack": header, the shop's cards as a scrolling grid with their prices, the rewarded-video button
// that resets the prices, the detail panel that buys, the help panel and the menu bar.
void BuildShopScene(World& world);

} // namespace zt
