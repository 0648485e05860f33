#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebGame.h"
#include "platform/web/WebTestHook.h"

#include <memory>

namespace zt {

// The test page's platform: the page players get, with the browser test's hook answering at every frame.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const SdlOptions& options, Log& log, std::string& error) {
    auto game = WebGame::Create(options, log, error);
    if (!game) {
        return nullptr;
    }
    WebGame* const web = game.get();
    auto hook = std::make_shared<WebTestHook>(
        [web](World& world, const std::string& path) { return web->WriteCanvas(world, path); },
        [web] { return web->FrameTimes(); });
    web->SetFrameHook([hook](World& world) { hook->Serve(world); });
    return game;
}

} // namespace zt
