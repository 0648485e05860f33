#pragma once

#include <string>

namespace zt {

class Resources;
class SceneRegistry;

// Every screen of the game, by scene name.
void RegisterGameScenes(SceneRegistry& scenes);
// The templates the screens clone, by resource path.
void RegisterGameTemplates(Resources& resources);
// The screen the game opens on.
std::string FirstSceneName(const SceneRegistry& scenes);

} // namespace zt
