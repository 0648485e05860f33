#pragma once

#include <vector>

namespace zt {

class GameData;
class World;

// How a run came to the result screen's rules.
enum class RunEnding { Failed, Retired, GivenUp };

// A run that ends by the result screen's rules, whether the screen shows it or not.
struct RunEnd {
    RunEnding how = RunEnding::Failed;
    int dungeonID = 0;
    int waveCount = 0;
    std::vector<int> rewardCardID;
};

// What it paid.
struct Settlement {
    int rewardGold = 0;
    bool newRecord = false; // the ranking floor record went up
};

// The one place every such ending passes (a defeat, a retirement, a suspended run given up): in the ranking
// dungeon the wave reached is the floor record (raised, saved at once and reported to the leaderboard when it
// beats the old one), and the reward cards pay 50 gold times their position in the list (0, 50, 100, ...),
// added to the profile's gold. The profile itself is not saved here.
Settlement SettleRun(World& world, GameData& profile, const RunEnd& end);

// The floor record alone: true when `floor` raised it.
bool RaiseRankingFloor(World& world, GameData& profile, int floor);

} // namespace zt
