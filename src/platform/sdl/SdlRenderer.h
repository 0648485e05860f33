#pragma once

#include "platform/RenderTarget.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextures.h"

#include <vector>

namespace zt {

// Draws the object tree with an SDL_Renderer whose output is the 1080 x 1920 canvas: a window with that logical
// size, or a canvas-sized render target. Canvas coordinates (y up) are flipped here and nowhere else.
class SdlRenderer final : public RenderTarget {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlTextCache& text)
        : renderer_(renderer), textures_(textures), text_(text) {}

    void BeginFrame() override;
    void DrawImage(const ImageDraw& draw) override;
    void DrawTextLine(const TextDraw& draw) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;
    void EndFrame() override;

private:
    // An axis-aligned rectangle in SDL coordinates, turned by `angle` degrees clockwise about `pivot`.
    struct Placement {
        SDL_FRect rect;
        double angle = 0.0;
        SDL_FPoint pivot;
    };
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const Placement& where) const;
    void CopySliced(const SdlTextures::Picture& picture, int sourceBorder, float border,
                    const Placement& where) const;
    void DrawFill(const ImageDraw& draw, const Placement& where);
    void DrawPicture(const ImageDraw& draw, Placement where);
    void DrawLine(const SdlTextCache::Line& line, float x, float y, float scale, Color color) const;
    void ApplyClip() const;
    // The top clip is empty: SDL would take an empty clip rectangle as "no clipping", so nothing is drawn instead.
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    SDL_Renderer* renderer_;
    SdlTextures& textures_;
    SdlTextCache& text_;
    std::vector<SDL_Rect> clips_;
};

} // namespace zt
