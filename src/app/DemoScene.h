#pragma once

namespace zt {

class Resources;
class World;

// A small screen that exercises the engine: labels, pictures, a button and counter, a bar, a row with
// overlap, a draggable card with a drop zone and an animated banner. Reachable as the scene "Demo".
void BuildDemoScene(World& world);
void RegisterDemoTemplates(Resources& resources);

} // namespace zt
