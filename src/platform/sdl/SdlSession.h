#pragma once

#include <SDL.h>
#include <memory>
#include <string>

namespace zt {

// SDL, SDL_image and SDL_ttf started once for the process; shared by the platform and the sound device so the
// libraries shut down only after the last of them is gone, whatever order the application drops them in.
class SdlSession {
public:
    // nullptr with the reason when SDL cannot start the given subsystems.
    static std::shared_ptr<SdlSession> Start(Uint32 subsystems, std::string& error);

private:
    struct Key {};

public:
    SdlSession(Key, Uint32 subsystems) : subsystems_(subsystems) {}
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    Uint32 subsystems_;
};

} // namespace zt
