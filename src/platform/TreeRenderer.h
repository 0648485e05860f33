#pragma once

namespace zt {

class RenderTarget;
class World;

// Draws the active object tree in order, parents before children, scene roots before surviving objects.
void DrawWorld(World& world, RenderTarget& target);

} // namespace zt
