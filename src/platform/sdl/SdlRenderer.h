#pragma once

#include "platform/RenderTarget.h"
#include "platform/World.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextures.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// Draws the object tree with an SDL_Renderer whose output is the canvas (the screen's shape in layout units,
// 1080 x 1920 until told otherwise): a window with that logical size, or a canvas-sized render target. Canvas
// coordinates (y up) are flipped here and nowhere else. Where a call has a cheaper way to the same pixels on
// SDL's software renderer it takes it: translucent fills from opaque strips, corners in their fill's colour,
// the canvas's background in place of clearing it, and a full-screen picture with the dim over it as one
// copy.
class SdlRenderer final : public RenderTarget {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlTextCache& text)
        : renderer_(renderer), textures_(textures), text_(text) {}

    void SetCanvasSize(Vec2 size) override;
    void BeginFrame() override;
    void BeginFrameOverLayer() override;
    void DrawImage(const ImageDraw& draw) override;
    void DrawTextLine(const TextDraw& draw) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;
    void EndFrame() override;

private:
    // Rectangles in SDL coordinates, all turned together by `angle` degrees clockwise about `pivot`.
    struct Placement {
        SDL_FRect rect;
        double angle = 0.0;
        SDL_FPoint pivot;
    };
    // Part of a texture and where it goes before the turn.
    struct Piece {
        SDL_Rect source;
        SDL_FRect target;
    };
    static constexpr int kMaxPieces = 9;

    void DrawPieces(const SdlTextures::Picture& picture, const Piece* pieces, int count,
                    const Placement& where, Color tint) const;
    void FillRects(const SDL_FRect* rects, int count, const Placement& where, SDL_Color color) const;
    bool FillTranslucent(const SDL_FRect* rects, int count, SDL_Color color) const;
    void DrawSliced(const SdlTextures::Picture& picture, int sourceBorder, float border,
                    const Placement& where, Color tint) const;
    void DrawFill(const ImageDraw& draw, Placement where);
    void DrawPicture(const ImageDraw& draw, Placement where);
    void DrawShapedLine(const SdlTextCache::Line& line, float x, float y, float scale, Color color) const;
    void ApplyClip() const;
    // The frame's first paint of the whole canvas waits until the next call, which may hide it completely.
    bool TakesOverBackdrop(const ImageDraw& draw, const Placement& where);
    void PaintBackdrop();
    bool CoversCanvas(const Placement& where) const;
    // A full-screen picture under a full-screen dim is drawn as one picture with the dim baked in, once the
    // pair has been drawn before: half the pixels blended.
    bool DrawsBaked(const ImageDraw& dim, const Placement& where);
    void PaintUnderlay();
    // The top clip is empty: SDL would take an empty clip rectangle as "no clipping", so nothing is drawn
    // instead.
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    SDL_Renderer* renderer_;
    SdlTextures& textures_;
    SdlTextCache& text_;
    std::vector<SDL_Rect> clips_;
    std::optional<SDL_Color> backdrop_; // the pending paint of the whole canvas, if any
    bool canvasSized_ = false;          // the output is the canvas itself, not a letterboxed window
    int canvasWidth_ = int(World::kCanvasWidth);
    int canvasHeight_ = int(World::kCanvasHeight);
    // The frame's opaque full-screen picture, held back by one call in case a dim over all of it follows.
    std::optional<ImageDraw> underlay_;
    std::string underlayPicture_;
    std::map<std::string, TexturePtr, std::less<>> baked_;
    std::map<std::string, int, std::less<>> bakeAsked_;
    static constexpr std::size_t kMaxBaked = 2; // a canvas-sized picture each
    static constexpr std::size_t kMaxBakeAsked = 64;
};

} // namespace zt
