#pragma once

#include "services/LeaderboardStore.h"

#include <string>
#include <vector>

namespace zt {

class GameObject;
class LeaderboardPanel;

struct LeaderboardView {
    std::vector<LeaderboardEntry> ranked; // best first
    std::string player;                   // the signed-in player's name; empty when signed out
};

// Fills `panel` with the leaderboard: rank, name and floor of the best players, the player's own row marked
// (and added below the list when it is not among them), and a close button.
LeaderboardPanel& BuildLeaderboardScreen(GameObject& panel, const LeaderboardView& view);

} // namespace zt
