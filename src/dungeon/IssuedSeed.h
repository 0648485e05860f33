#pragma once

namespace zt {

class GameData;
class World;
struct RunSetup;

// A ranked run (the ranking dungeon's, or the day's challenge) begins on a seed the leaderboard handed out
// when the game services hold one: taken here, at once, as the run is chosen, and never waited for. With none
// at hand the run draws its own seed, as every run does without a leaderboard, and reports as begun offline.
//
// The ranking dungeon: `setup` becomes the profile's run with the issued seed. The day's challenge (`setup`
// already holds the day and its seed): the run id is taken only when the issued seed is the day's. False,
// and `setup` as it was, when nothing was taken.
bool TakeIssuedSeed(World& world, GameData& profile, RunSetup& setup);

} // namespace zt
