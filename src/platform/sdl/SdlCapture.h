#pragma once

#include "platform/sdl/SdlHandles.h"

#include <functional>
#include <string>

namespace zt {

// Pictures of the canvas: the frame is drawn once more into a canvas-sized render target and read back in an
// explicit byte order, so the file shows the canvas's layout pixels (1080 x 1920 on a 9:16 screen) whatever
// the window's size, scale or letterbox.
class SdlCapture {
public:
    explicit SdlCapture(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws with `draw` into a canvas picture of `width` x `height`; nullptr with the reason when the
    // renderer cannot.
    SurfacePtr Grab(const std::function<void()>& draw, int width, int height, std::string& error);
    // Grab, then write a PNG file.
    bool WritePng(const std::function<void()>& draw, int width, int height, const std::string& path,
                  std::string& error);

private:
    SDL_Renderer* renderer_;
    TexturePtr canvas_;
    int width_ = 0; // the canvas picture's size
    int height_ = 0;
};

} // namespace zt
