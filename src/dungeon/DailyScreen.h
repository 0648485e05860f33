#pragma once

namespace zt {

class DungeonManager;
class GameObject;

// The day's challenge on dungeon select: its panel beside the two dungeons' (title, the day, the player's
// result, the start and the leaderboard), and on the canvas the confirmation listing the day's deck and the
// notice that the day's attempt is spent.
void BuildDailyPanel(GameObject& screen, DungeonManager& dm);
void BuildDailyPopups(GameObject& canvas, DungeonManager& dm);

} // namespace zt
