/*
 * Makes and keeps the textures the renderer draws from: decoded pictures, rounded corners, colour
 * strips, scaled copies and the placeholder. A getter looks in its own cache first and on a miss
 * builds an Owned entry, usually through FromSurface. What callers get is a Picture, a bare view
 * that owns nothing. The corner, strip and scaled caches are emptied whole when they reach their
 * bound, which destroys the textures older views point to, so a view should be asked for anew at
 * each draw.
 */
#include "platform/sdl/SdlTextures.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlRetainedRenderer.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace zt {

// Without software drawing scales_ stays false and Scaled hands back no texture.
SdlTextures::SdlTextures(SDL_Renderer* renderer, Resources& resources, Log& log)
    : renderer_(renderer), resources_(resources), log_(log), scales_(IsSoftwareDrawing(renderer)) {}

namespace {

// Whether no pixel of a picture in the drawing's layout lets anything beneath show through.
bool Opaque(const SDL_Surface& surface) {
    // The mask below only fits a layout with alpha in the top byte, and pixels may be read
    // directly only from a surface that needs no lock. Otherwise false is the cautious answer.
    if (surface.format->format != kDrawingFormat || SDL_MUSTLOCK(&surface)) {
        return false;
    }
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          std::ptrdiff_t(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & 0xff000000u) != 0xff000000u) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The caller keeps ownership of the surface. If no texture can be made, the entry still has its
// size but a null texture, which Get takes as a failure.
SdlTextures::Owned SdlTextures::FromSurface(SDL_Surface* surface) const {
    // In the drawing's own layout, a picture is blended onto the canvas without converting every pixel.
    const SurfacePtr converted(surface->format->format == kDrawingFormat
                                   ? nullptr
                                   : SDL_ConvertSurfaceFormat(surface, kDrawingFormat, 0));
    // `converted` is null when no conversion was needed and also when it failed; either way the
    // surface itself is uploaded. After a failure its format still differs, so Opaque answers
    // false.
    SDL_Surface* const source = converted ? converted.get() : surface;
    Owned owned{TexturePtr(SDL_CreateTextureFromSurface(renderer_, source)), surface->w, surface->h,
                Opaque(*source)};
    if (owned.texture) {
        SDL_SetTextureBlendMode(owned.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(owned.texture.get(), SDL_ScaleModeLinear);
    }
    return owned;
}

SdlTextures::Owned SdlTextures::Generate(int width, int height,
                                         const std::function<SDL_Color(int x, int y)>& pixel) const {
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond width * 4 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const SDL_Color c = pixel(x, y);
            Uint8* p = row + std::ptrdiff_t(x) * 4; // RGBA32 is byte order R, G, B, A on every machine
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return FromSurface(surface.get());
}

SdlTextures::Owned SdlTextures::Decode(const std::string& path) {
    if (!resources_.Picture(path).found) {
        return {};
    }
    const auto bytes = resources_.Bytes(path, Resources::PictureExtensions());
    if (!bytes) {
        return {};
    }
    // SDL_RWFromConstMem reads `bytes` in place, so they must live until decoding ends. The final
    // 1 lets IMG_Load_RW close the stream, even on failure.
    const SurfacePtr surface(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1));
    if (!surface) {
        log_.WarningOnce("decode:" + path, "picture unreadable: " + path + " (" + IMG_GetError() + ")");
        return {};
    }
    return FromSurface(surface.get());
}

// The map compares string views directly, so a string is built only on a miss. A failed decode is
// stored too and answers with the placeholder from then on.
SdlTextures::Picture SdlTextures::Get(std::string_view path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        const std::string key(path);
        found = pictures_.emplace(key, Decode(key)).first;
    }
    return found->second.texture ? View(found->second) : Placeholder();
}

// The table is kept per radius and shared by all colours. For radius 2 the picture is 4 x 4: pixel
// (0, 0) lies 2.12 from the centre, so it is covered 2 - 2.12 + 0.5 = 0.38 and stored as 97, while
// pixel (1, 1) at 0.71 clamps to 1 and is stored as 255.
const std::vector<Uint8>& SdlTextures::Coverage(int radius) {
    auto found = coverage_.find(radius);
    if (found == coverage_.end()) {
        const int side = 2 * radius;
        const float r = float(radius);
        std::vector<Uint8> alpha(std::size_t(side) * std::size_t(side));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // The half pixel measures from the pixel's centre, which keeps the four corners
                // symmetrical.
                const float dx = float(x) + 0.5f - r;
                const float dy = float(y) + 0.5f - r;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float covered =
                    std::clamp(r - d + 0.5f, 0.0f, 1.0f); // one pixel of smoothing at the arc
                alpha[std::size_t(y) * std::size_t(side) + std::size_t(x)] =
                    Uint8(std::lround(covered * 255.0f));
            }
        }
        found = coverage_.emplace(radius, std::move(alpha)).first;
    }
    return found->second;
}

SdlTextures::Picture SdlTextures::Rounded(int radius, SDL_Color color) {
    const Uint32 rgb = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
    const std::pair<int, Uint32> key{radius, rgb};
    if (const auto found = rounded_.find(key); found != rounded_.end()) {
        return View(found->second);
    }
    // Emptying the map whole needs no record of use; corners still wanted are rebuilt from the
    // kept coverage tables.
    if (rounded_.size() >= kMaxRounded) {
        rounded_.clear();
    }
    const int side = 2 * radius;
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, kDrawingFormat));
    Owned owned;
    if (surface) {
        const std::vector<Uint8>& alpha = Coverage(radius);
        for (int y = 0; y < side; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  std::ptrdiff_t(y) * surface->pitch);
            for (int x = 0; x < side; ++x) {
                // Coverage becomes the alpha and the colour is the same in every pixel, so
                // smoothing never darkens the edge.
                row[x] = Uint32(alpha[std::size_t(y) * std::size_t(side) + std::size_t(x)]) << 24 | rgb;
            }
        }
        owned = FromSurface(surface.get());
    }
    // A failure is stored as an empty entry as well, so it is not retried until the map is next
    // cleared.
    return View(rounded_.emplace(key, std::move(owned)).first->second);
}

SdlTextures::Picture SdlTextures::Solid(SDL_Color color) {
    const Uint32 key = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
    auto found = solids_.find(key);
    if (found != solids_.end()) {
        return View(found->second);
    }
    if (solids_.size() >= kMaxSolids) {
        solids_.clear();
    }
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSolidWidth, kSolidRows, 32, SDL_PIXELFORMAT_RGB888));
    Owned owned;
    if (surface) {
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
        owned = {TexturePtr(SDL_CreateTextureFromSurface(renderer_, surface.get())), kSolidWidth, kSolidRows,
                 true};
        if (owned.texture) {
            // The strip has no alpha channel, so blending matters only once the caller sets an
            // alpha on the texture.
            SDL_SetTextureBlendMode(owned.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    found = solids_.emplace(key, std::move(owned)).first;
    return View(found->second);
}

// An empty result means no copy: wrong renderer, placeholder, unusable size, first request or a
// failed SDL call. A finished copy is found again by path and size, as in "path@300x200".
SdlTextures::Picture SdlTextures::Scaled(std::string_view path, const Picture& full, int width, int height,
                                         bool& made) {
    made = false;
    if (!scales_ || full.placeholder || width <= 0 || height <= 0 ||
        long(width) * height > kMaxScaledPixels) {
        return {};
    }
    const std::string key = std::string(path) + '@' + std::to_string(width) + 'x' + std::to_string(height);
    if (const auto found = scaled_.find(key); found != scaled_.end()) {
        return View(found->second);
    }
    if (asked_.size() >= kMaxAsked) {
        // Forgetting the requests costs little: a size still in use just has to be asked for twice
        // again.
        asked_.clear();
    }
    if (++asked_[key] < 2) {
        return {}; // a size seen once may belong to an animation
    }
    // The bound covers all copies together. Four of 1080 x 1920 make 8294400 pixels and fit under
    // 8388608; a fifth empties the cache first.
    if (scaledPixels_ + long(width) * height > kMaxScaledPixels) {
        scaled_.clear();
        scaledPixels_ = 0;
    }
    TexturePtr copy(SDL_CreateTexture(renderer_, kDrawingFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) {
        return {};
    }
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy.get()) != 0) {
        return {};
    }
    // Set only once the target has really been switched, so the earlier returns leave the caller's
    // clip alone.
    made = true;
    // Every pixel as the scaled copy of a frame would shrink it, colour and alpha untouched.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(full.texture, &blend);
    // Without blending, the copy overwrites the new texture's undefined contents, alpha included,
    // so no clear is needed. The blend mode is put back afterwards; the colour and alpha
    // modulation stay at 255.
    SDL_SetTextureBlendMode(full.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(full.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(full.texture, 255);
    SDL_RenderCopy(renderer_, full.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(full.texture, blend);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    scaledPixels_ += long(width) * height;
    // The count has done its work. Should the copies be cleared later, this size must be asked for
    // twice again.
    asked_.erase(key);
    const auto added = scaled_.emplace(key, Owned{std::move(copy), width, height, full.opaque}).first;
    return View(added->second);
}

SdlTextures::Picture SdlTextures::Placeholder() {
    // Made on first need; if that fails the texture stays null and the next call tries again.
    if (!placeholder_.texture) {
        // Magenta with a dark cross: impossible to mistake for real art.
        constexpr int n = kPlaceholderSize;
        placeholder_ = Generate(n, n, [](int x, int y) {
            const bool cross = std::abs(x - y) <= 2 || std::abs(x + y - (n - 1)) <= 2;
            const bool frame = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
            return cross || frame ? SDL_Color{48, 0, 48, 255} : SDL_Color{255, 0, 255, 255};
        });
    }
    return View(placeholder_, true);
}

} // namespace zt
