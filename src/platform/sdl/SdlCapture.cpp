#include "platform/sdl/SdlCapture.h"

#include <SDL_image.h>

namespace zt {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32; // bytes R, G, B, A in memory, as PNG wants them

} // namespace

SurfacePtr SdlCapture::Grab(const std::function<void()>& draw, int width, int height, std::string& error) {
    if (canvas_ && (width != width_ || height != height_)) {
        canvas_.reset();
    }
    if (!canvas_) {
        width_ = width;
        height_ = height;
        // Drawn in the drawing's own layout, read back in the file's.
        canvas_.reset(SDL_CreateTexture(renderer_, kDrawingFormat, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!canvas_) {
            error = std::string("cannot make a picture to draw into: ") + SDL_GetError();
            return nullptr;
        }
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, canvas_.get()) != 0) {
        error = std::string("cannot draw into a picture: ") + SDL_GetError();
        return nullptr;
    }
    draw();
    const int read = SDL_RenderReadPixels(renderer_, nullptr, kFormat, surface->pixels, surface->pitch);
    // Back to the window: this also brings back its logical size and letterbox.
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return nullptr;
    }
    return surface;
}

bool SdlCapture::WritePng(const std::function<void()>& draw, int width, int height, const std::string& path,
                          std::string& error) {
    const SurfacePtr surface = Grab(draw, width, height, error);
    if (!surface) {
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace zt
