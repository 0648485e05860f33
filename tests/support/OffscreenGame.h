#pragma once

#include "app/GameHost.h"
#include "platform/sdl/SdlPlatform.h"

#include <memory>
#include <string>

namespace zt::test {

// The whole game drawing on SDL's software renderer into an offscreen canvas, with the sound SDL offers (the
// tests pin SDL's dummy drivers): what a player would see, without a display.
struct OffscreenGame {
    std::unique_ptr<GameHost> host;
    std::unique_ptr<SdlPlatform> platform;

    // Boots the game of `options` on the canvas; the error, empty when it opened.
    std::string Open(const HostOptions& options) {
        host = std::make_unique<GameHost>(options);
        SdlOptions sdl;
        sdl.title = "test";
        sdl.fontPath = host->settings().font_path;
        sdl.offscreen = true;
        std::string error;
        platform = SdlPlatform::Open(sdl, host->log(), error);
        if (platform == nullptr) {
            return error.empty() ? std::string("the offscreen canvas did not open") : error;
        }
        host->SetAudio(platform->MakeAudio());
        World& world = host->Boot(); // first: the resources exist once the game has booted
        platform->Attach(world, host->resources());
        return {};
    }
};

} // namespace zt::test
