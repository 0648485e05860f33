#pragma once

namespace zt {

class World;

// The scene "Mission": header, the day's missions with their progress, rewards and collect buttons, and the
// menu bar.
void BuildMissionScene(World& world);

} // namespace zt
