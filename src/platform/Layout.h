#pragma once

namespace zt {

class World;

// Computes every object's size and canvas transform, top down, letting layout groups place their children
// first.
void LayoutWorld(World& world);

} // namespace zt
