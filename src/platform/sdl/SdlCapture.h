#pragma once

#include "platform/sdl/SdlHandles.h"

#include <functional>
#include <string>

namespace zt {

// Pictures of the canvas: the frame is drawn once more into a canvas-sized render target and read back in an
// explicit byte order, so the file shows 1080 x 1920 pixels whatever the window's size, scale or letterbox.
class SdlCapture {
public:
    explicit SdlCapture(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws with `draw` into the canvas picture; nullptr with the reason when the renderer cannot.
    SurfacePtr Grab(const std::function<void()>& draw, std::string& error);
    // Grab, then write a PNG file.
    bool WritePng(const std::function<void()>& draw, const std::string& path, std::string& error);

private:
    SDL_Renderer* renderer_;
    TexturePtr canvas_;
};

} // namespace zt
