#pragma once

namespace zt {

class Button;
class GameObject;

// Buttons other screens place where they want them (the battle result, dungeon select). Each is a child of
// `parent`, 300 x 110 at the parent's centre: set its rect to move it.
// "LeaderboardButton" (ランキング) opens the leaderboard screen.
Button& BuildLeaderboardButton(GameObject& parent);
// "ShareButton" (シェア) shares a screenshot with the game's hashtag; it carries the ShareController.
Button& BuildShareButton(GameObject& parent);

} // namespace zt
