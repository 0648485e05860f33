#include "platform/sdl/SdlRenderer.h"

#include "platform/sdl/SdlConvert.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zt {

namespace {

struct Span {
    int source0, source1;
    float target0, target1;
};

// Three spans along one axis of a sliced picture: fixed border, stretched middle, fixed border.
std::array<Span, 3> SliceAxis(int sourceSize, int sourceBorder, float start, float size, float border) {
    const int sb = std::min(sourceBorder, sourceSize / 2);
    const float tb = std::min(border, size * 0.5f);
    return {{{0, sb, start, start + tb},
             {sb, sourceSize - sb, start + tb, start + size - tb},
             {sourceSize - sb, sourceSize, start + size - tb, start + size}}};
}

void SetTint(SDL_Texture* texture, Color tint) {
    const SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

} // namespace

void SdlRenderer::BeginFrame() {
    clips_.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    ApplyClip();
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect& source, const Placement& where) const {
    if (where.rect.w <= 0.0f || where.rect.h <= 0.0f || source.w <= 0 || source.h <= 0) {
        return;
    }
    if (where.angle == 0.0) {
        SDL_RenderCopyF(renderer_, texture, &source, &where.rect);
        return;
    }
    const SDL_FPoint center{where.pivot.x - where.rect.x, where.pivot.y - where.rect.y};
    SDL_RenderCopyExF(renderer_, texture, &source, &where.rect, where.angle, &center, SDL_FLIP_NONE);
}

void SdlRenderer::CopySliced(const SdlTextures::Picture& picture, int sourceBorder, float border,
                             const Placement& where) const {
    const auto columns = SliceAxis(picture.width, sourceBorder, where.rect.x, where.rect.w, border);
    const auto rows = SliceAxis(picture.height, sourceBorder, where.rect.y, where.rect.h, border);
    for (const Span& row : rows) {
        for (const Span& col : columns) {
            // Every piece turns about the centre of the whole picture, so a rotated panel stays in one piece.
            Placement piece = where;
            piece.rect = {col.target0, row.target0, col.target1 - col.target0, row.target1 - row.target0};
            Copy(picture.texture, {col.source0, row.source0, col.source1 - col.source0, row.source1 - row.source0},
                 piece);
        }
    }
}

void SdlRenderer::DrawImage(const ImageDraw& draw) {
    if (ClippedAway() || draw.quad.size.x <= 0.0f || draw.quad.size.y <= 0.0f) {
        return;
    }
    const Quad& q = draw.quad;
    const SDL_FPoint center{q.center.x, FlipY(q.center.y)};
    Placement where{{center.x - q.size.x * 0.5f, center.y - q.size.y * 0.5f, q.size.x, q.size.y},
                    -double(q.angle), // counter-clockwise with y up is counter-clockwise on screen too
                    center};
    if (draw.picture.empty()) {
        DrawFill(draw, where);
    } else {
        DrawPicture(draw, where);
    }
}

void SdlRenderer::DrawFill(const ImageDraw& draw, const Placement& where) {
    const float radius = std::min({draw.cornerRadius, where.rect.w * 0.5f, where.rect.h * 0.5f});
    const int pixels = int(std::lround(radius));
    const SdlTextures::Picture picture = pixels >= 1 ? textures_.Rounded(pixels) : textures_.White();
    if (picture.texture == nullptr) {
        return;
    }
    SetTint(picture.texture, draw.tint);
    if (pixels >= 1) {
        CopySliced(picture, pixels, radius, where);
    } else {
        Copy(picture.texture, {0, 0, picture.width, picture.height}, where);
    }
}

void SdlRenderer::DrawPicture(const ImageDraw& draw, Placement where) {
    const SdlTextures::Picture picture = textures_.Get(draw.picture);
    if (picture.texture == nullptr) {
        return;
    }
    // The placeholder keeps its own colours so it never blends into the screen.
    SetTint(picture.texture, picture.placeholder ? Color::White().WithAlpha(draw.tint.a) : draw.tint);
    if (draw.preserveAspect && !picture.placeholder) {
        const float fit = std::min(where.rect.w / float(picture.width), where.rect.h / float(picture.height));
        const float w = float(picture.width) * fit;
        const float h = float(picture.height) * fit;
        where.rect = {where.pivot.x - w * 0.5f, where.pivot.y - h * 0.5f, w, h};
    }
    if (draw.border > 0.0f && !picture.placeholder) {
        CopySliced(picture, int(std::lround(draw.border)), draw.border, where);
    } else {
        Copy(picture.texture, {0, 0, picture.width, picture.height}, where);
    }
}

void SdlRenderer::DrawLine(const SdlTextCache::Line& line, float x, float y, float scale, Color color) const {
    if (line.texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(line.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(line.texture, ColorByte(color.a));
    // Whole canvas pixels keep text rendered at its own size sharp.
    const SDL_FRect rect{std::round(x), std::round(y), float(line.width) * scale, float(line.height) * scale};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &rect);
}

void SdlRenderer::DrawTextLine(const TextDraw& draw) {
    if (ClippedAway() || draw.text.empty() || draw.fontSize <= 0.0f) {
        return;
    }
    const int pixels = SdlFonts::PixelSize(draw.fontSize);
    const float scale = draw.fontSize / float(pixels);
    const SdlTextCache::Line line = text_.Get(draw.text, {pixels, draw.bold, 0}, ToSdlColor(draw.color));
    if (line.texture == nullptr) {
        return;
    }
    const float x = draw.origin.x;
    const float y = FlipY(draw.origin.y) + (draw.lineHeight - float(line.height) * scale) * 0.5f;
    if (draw.outline > 0.0f && draw.outlineColor.a > 0.0f) {
        // The outlined face renders `outline` pixels larger on every side, drawn beneath the glyphs.
        const int outline = std::max(1, int(std::lround(draw.outline / scale)));
        const SdlTextCache::Line rim =
            text_.Get(draw.text, {pixels, draw.bold, outline}, ToSdlColor(draw.outlineColor));
        const float shift = float(outline) * scale;
        DrawLine(rim, x - shift, y - shift, scale, draw.outlineColor);
    }
    DrawLine(line, x, y, scale, draw.color);
}

void SdlRenderer::PushClip(const Rect& canvasRect) {
    const int left = int(std::lround(canvasRect.x));
    const int right = int(std::lround(canvasRect.Right()));
    const int top = int(std::lround(FlipY(canvasRect.Top())));
    const int bottom = int(std::lround(FlipY(canvasRect.y)));
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&clips_.back(), &clip, &both) == SDL_FALSE) {
            both = {0, 0, 0, 0};
        }
        clip = both;
    }
    clips_.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void SdlRenderer::ApplyClip() const {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (!ClippedAway()) {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

} // namespace zt
