#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zt {

class GameHost;
class UiDriver;
class World;

// How to bring a screen into a state worth a picture: "Battle-reward" opens the battle and shows its reward
// panel. The part of a name before the first '-' is the scene.
struct ShotPlan {
    std::string name;
    std::function<void(UiDriver&)> prepare; // after the scene is open; leaves the screen settled
};

// Every picture `zartuga shots` takes by default: each screen, then the states of its panels.
std::vector<ShotPlan> DefaultShotPlans(const std::vector<std::string>& sceneNames);
// The plan for one asked-for name; a plain scene name (or an unknown variant) only waits for the screen to
// settle.
ShotPlan ShotPlanFor(const std::string& name);
// The game's scenes with the first screen first.
std::vector<std::string> SceneOrder(GameHost& host);
// The asked-for plans, or every default one.
std::vector<ShotPlan> ShotPlansNamed(GameHost& host, const std::vector<std::string>& names);
// Opens the plan's screen and brings it into the state pictured; false (told on stderr) when that fails.
bool PrepareShot(World& world, UiDriver& driver, const ShotPlan& plan);

} // namespace zt
