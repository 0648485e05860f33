#pragma once

#include "platform/sdl/SdlHandles.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

class Log;
class Resources;

// Pictures by resource path, decoded on first use and kept; plus the textures the renderer makes itself:
// white rounded corners per radius and the placeholder for missing pictures.
class SdlTextures {
public:
    SdlTextures(SDL_Renderer* renderer, Resources& resources, Log& log);

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool placeholder = false;
        bool opaque = false; // every pixel fully covers what lies beneath
    };
    // A missing or broken picture comes back as the placeholder (Resources logs the missing ones once).
    Picture Get(std::string_view path);
    // The four corners of a rounded rectangle with `radius` pixels in `color` (its alpha aside), a 2r x 2r
    // picture with a smooth arc. In the fill's own colour a corner is copied without tinting every pixel,
    // which SDL's software renderer does slowly.
    Picture Rounded(int radius, SDL_Color color);
    Picture Placeholder();
    // A strip of one opaque colour, kSolidWidth x kSolidRows and without an alpha channel: copied with an
    // alpha it blends onto the canvas many times faster than SDL's software renderer fills translucent
    // rectangles.
    Picture Solid(SDL_Color color);
    // `full` (the picture at `path`) at exactly `width` x `height`, once that size has been asked for
    // before, so that a picture drawn at the same size frame after frame is copied instead of shrunk into a
    // scratch surface on every copy, as SDL's software renderer does. No texture: draw `full` scaled.
    // Making one draws into a picture of its own, which loses the current target's clip; `made` says so.
    Picture Scaled(std::string_view path, const Picture& full, int width, int height, bool& made);
    static constexpr int kSolidWidth = 1080;
    static constexpr int kSolidRows = 16;

private:
    static constexpr int kPlaceholderSize = 64;
    // Fading colours would make a new strip every frame; past this many the strips are made afresh.
    static constexpr std::size_t kMaxSolids = 96;
    static constexpr std::size_t kMaxRounded = 128;
    // Bounds on the scaled copies (pixels, all of them together) and on the sizes remembered as asked for.
    static constexpr long kMaxScaledPixels = 8L * 1024 * 1024;
    static constexpr std::size_t kMaxAsked = 1024;

    struct Owned {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    Owned Decode(const std::string& path);
    Owned FromSurface(SDL_Surface* surface) const;
    Owned Generate(int width, int height, const std::function<SDL_Color(int x, int y)>& pixel) const;
    static Picture View(const Owned& owned, bool placeholder = false) {
        return {owned.texture.get(), owned.width, owned.height, placeholder, owned.opaque};
    }

    SDL_Renderer* renderer_;
    Resources& resources_;
    Log& log_;
    std::map<std::string, Owned, std::less<>> pictures_; // failures stay as empty entries, tried once
    // How much of each pixel of a 2r x 2r corner picture the arc covers, 0 to 255, row by row.
    const std::vector<Uint8>& Coverage(int radius);

    std::map<int, std::vector<Uint8>> coverage_;
    std::map<std::pair<int, Uint32>, Owned> rounded_;
    std::map<Uint32, Owned> solids_;
    bool scales_ = false; // software drawing: scaled copies pay
    std::map<std::string, Owned, std::less<>> scaled_;
    std::map<std::string, int, std::less<>> asked_;
    long scaledPixels_ = 0;
    Owned placeholder_;
};

} // namespace zt
