#include "platform/sdl/SdlSession.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace zt {

std::shared_ptr<SdlSession> SdlSession::Start(Uint32 subsystems, std::string& error) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    // PNG is what the game ships; JPEG support is a bonus when the library has it.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return std::make_shared<SdlSession>(Key{}, subsystems);
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
    // A second session (tests open the platform more than once) keeps the libraries up for itself.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0 && TTF_WasInit() == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

} // namespace zt
