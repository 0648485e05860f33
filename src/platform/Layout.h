#pragma once

namespace zt {

class World;

// Computes the objects' sizes and canvas transforms, top down, letting layout groups place their children
// first: every shown object when `everything`, else only the subtrees marked stale since the last pass.
void LayoutWorld(World& world, bool everything);

} // namespace zt
