#pragma once

namespace zt {

class World;

// The scene "Top", the game's first screen: the process-wide services (tables, profile, sound, music,
// advertisements, leaderboard), the header, eleven pages (the title page, then how to play) with their pager,
// and the menu bar.
void BuildTopScene(World& world);

// The advertisement controller ("AdmobManager") and the leaderboard controller; both survive scene loads, and
// copies that a later visit brings remove themselves.
void BuildShellServices(World& world);

} // namespace zt
