/*
 * Makes the web build's platform a WebGame, created from the caller's options.
 */
#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebGame.h"

namespace zt {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const SdlOptions& options, Log& log, std::string& error) {
    return WebGame::Create(options, log, error);
}

} // namespace zt
