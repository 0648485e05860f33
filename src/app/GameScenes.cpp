#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "platform/SceneRegistry.h"

namespace zt {

void RegisterGameScenes(SceneRegistry& scenes) { scenes.Register("Demo", BuildDemoScene); }

void RegisterGameTemplates(Resources& resources) { RegisterDemoTemplates(resources); }

std::string FirstSceneName(const SceneRegistry& scenes) { return scenes.Find("Top") != nullptr ? "Top" : "Demo"; }

} // namespace zt
