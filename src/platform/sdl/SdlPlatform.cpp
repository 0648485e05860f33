/*
 * Lets callers open the SDL backend without including any SDL header themselves.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/SdlGame.h"

namespace zt {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const SdlOptions& options, Log& log, std::string& error) {
    return SdlGame::Create(options, log, error);
}

} // namespace zt
