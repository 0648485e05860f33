#include "platform/sdl/SdlRenderer.h"

#include "platform/World.h"
#include "platform/sdl/SdlConvert.h"
#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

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

// Turns points clockwise by `degrees` on a y-down screen about a pivot, as SDL_RenderCopyEx turns pictures.
class Turn {
public:
    Turn(double degrees, SDL_FPoint pivot)
        : cos_(float(std::cos(degrees * 3.14159265358979 / 180.0))),
          sin_(float(std::sin(degrees * 3.14159265358979 / 180.0))), pivot_(pivot) {}
    SDL_FPoint operator()(float x, float y) const {
        const float dx = x - pivot_.x;
        const float dy = y - pivot_.y;
        return {pivot_.x + dx * cos_ - dy * sin_, pivot_.y + dx * sin_ + dy * cos_};
    }

private:
    float cos_;
    float sin_;
    SDL_FPoint pivot_;
};

// Four corners of a rectangle as two triangles, appended to a batch.
void AppendQuad(std::span<SDL_Vertex> vertices, std::span<int> indices, int& quads, const Turn& turn,
                const SDL_FRect& r, SDL_Color color, const SDL_FRect& uv) {
    const int v = quads * 4;
    const std::size_t vi = std::size_t(v);
    vertices[vi + 0] = {turn(r.x, r.y), color, {uv.x, uv.y}};
    vertices[vi + 1] = {turn(r.x + r.w, r.y), color, {uv.x + uv.w, uv.y}};
    vertices[vi + 2] = {turn(r.x + r.w, r.y + r.h), color, {uv.x + uv.w, uv.y + uv.h}};
    vertices[vi + 3] = {turn(r.x, r.y + r.h), color, {uv.x, uv.y + uv.h}};
    const std::array<int, 6> two{v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(two.begin(), two.end(), indices.subspan(std::size_t(quads) * 6, 6).begin());
    ++quads;
}

} // namespace

void SdlRenderer::SetCanvasSize(Vec2 size) {
    const int width = int(std::lround(size.x));
    const int height = int(std::lround(size.y));
    if (width != canvasWidth_ || height != canvasHeight_) {
        canvasWidth_ = width;
        canvasHeight_ = height;
        baked_.clear(); // canvas-sized pictures of the old shape
        bakeAsked_.clear();
    }
}

void SdlRenderer::BeginFrame() {
    clips_.clear();
    ApplyClip();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    canvasSized_ = width == canvasWidth_ && height == canvasHeight_;
    backdrop_ = SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND); // untextured fills blend like pictures
}

void SdlRenderer::BeginFrameOverLayer() {
    BeginFrame();
    backdrop_.reset();
}

void SdlRenderer::EndFrame() {
    PaintBackdrop();
    PaintUnderlay();
    clips_.clear();
    ApplyClip();
}

void SdlRenderer::PaintBackdrop() {
    if (backdrop_) {
        SDL_SetRenderDrawColor(renderer_, backdrop_->r, backdrop_->g, backdrop_->b, 255);
        SDL_RenderClear(renderer_);
        backdrop_.reset();
    }
}

// Screens open with a plain background over the whole canvas, often under a full-screen picture: an opaque
// fill of the whole canvas replaces the black it was cleared to, and an opaque picture over all of it makes
// both needless. Painting the canvas is the costliest call of a frame after the largest pictures.
bool SdlRenderer::TakesOverBackdrop(const ImageDraw& draw, const Placement& where) {
    // Exactly the canvas: the renderer rounds rectangles to whole pixels its own way. A letterboxed window
    // keeps its bars black, so there nothing changes.
    if (!backdrop_ || !CoversCanvas(where) || draw.tint.a < 1.0f) {
        return false;
    }
    if (draw.picture.empty()) {
        if (draw.cornerRadius >= 0.5f) {
            return false;
        }
        backdrop_ = ToSdlColor(draw.tint);
        return true;
    }
    const SdlTextures::Picture picture = textures_.Get(draw.picture);
    if (!picture.opaque || picture.placeholder || draw.border > 0.0f || draw.preserveAspect) {
        return false;
    }
    backdrop_.reset(); // hidden under the picture
    underlayPicture_ = draw.picture;
    underlay_ = draw;
    underlay_->picture = underlayPicture_;
    return true;
}

bool SdlRenderer::CoversCanvas(const Placement& where) const {
    const SDL_FRect& r = where.rect;
    const auto whole = [](float value, int expected) { return std::abs(value - float(expected)) < 0.01f; };
    return canvasSized_ && where.angle == 0.0 && clips_.empty() && whole(r.x, 0) && whole(r.y, 0) &&
           whole(r.w, canvasWidth_) && whole(r.h, canvasHeight_);
}

void SdlRenderer::PaintUnderlay() {
    if (underlay_) {
        const ImageDraw draw = *underlay_;
        underlay_.reset();
        DrawImage(draw);
    }
}

bool SdlRenderer::DrawsBaked(const ImageDraw& dim, const Placement& where) {
    if (!underlay_ || !dim.picture.empty() || dim.cornerRadius >= 0.5f || !CoversCanvas(where)) {
        return false;
    }
    const SDL_Color tint = ToSdlColor(underlay_->tint);
    const SDL_Color shade = ToSdlColor(dim.tint);
    std::string key = underlayPicture_;
    for (const Uint8 byte : {tint.r, tint.g, tint.b, shade.r, shade.g, shade.b, shade.a}) {
        key += '/' + std::to_string(byte);
    }
    auto found = baked_.find(key);
    if (found == baked_.end()) {
        if (bakeAsked_.size() >= kMaxBakeAsked) {
            bakeAsked_.clear(); // a fading dim asks for a new pair every frame
        }
        if (++bakeAsked_[key] < 2) {
            return false; // a pair seen once may be a fade
        }
        TexturePtr baked(SDL_CreateTexture(renderer_, kDrawingFormat, SDL_TEXTUREACCESS_TARGET, canvasWidth_,
                                           canvasHeight_));
        SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
        if (!baked || SDL_SetRenderTarget(renderer_, baked.get()) != 0) {
            return false;
        }
        const ImageDraw picture = *underlay_;
        underlay_.reset();
        DrawImage(picture); // drawn exactly as they would be, one after the other
        DrawImage(dim);
        SDL_SetRenderTarget(renderer_, previous);
        ApplyClip();
        SDL_SetTextureBlendMode(baked.get(), SDL_BLENDMODE_NONE);
        if (baked_.size() >= kMaxBaked) {
            baked_.clear();
        }
        bakeAsked_.erase(key);
        found = baked_.emplace(std::move(key), std::move(baked)).first;
    }
    underlay_.reset();
    SDL_RenderCopy(renderer_, found->second.get(), nullptr, nullptr);
    return true;
}

void SdlRenderer::DrawPieces(const SdlTextures::Picture& picture, const Piece* pieces, int count,
                             const Placement& where, Color tint) const {
    const SDL_Color color = ToSdlColor(tint);
    if (where.angle == 0.0) {
        // Straight copies keep the linear filtering of every renderer. An opaque picture shown whole hides
        // what lies beneath anyway, and a copy without blending costs a third of a blended one.
        SDL_SetTextureColorMod(picture.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(picture.texture, color.a);
        SDL_SetTextureBlendMode(picture.texture,
                                picture.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (int i = 0; i < count; ++i) {
            const Piece& p = pieces[i];
            if (p.target.w > 0.0f && p.target.h > 0.0f && p.source.w > 0 && p.source.h > 0) {
                SDL_RenderCopyF(renderer_, picture.texture, &p.source, &p.target);
            }
        }
        return;
    }
    // Turned pieces go out as one batch of triangles sharing exact corners: turning each piece on its own
    // leaves hairline seams between them on the software renderer.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    std::array<SDL_Vertex, 4 * kMaxPieces> vertices{};
    std::array<int, 6 * kMaxPieces> indices{};
    const Turn turn(where.angle, where.pivot);
    const float w = float(picture.width);
    const float h = float(picture.height);
    int quads = 0;
    for (int i = 0; i < count && quads < kMaxPieces; ++i) {
        const Piece& p = pieces[i];
        if (p.target.w > 0.0f && p.target.h > 0.0f && p.source.w > 0 && p.source.h > 0) {
            const SDL_FRect uv{float(p.source.x) / w, float(p.source.y) / h, float(p.source.w) / w,
                               float(p.source.h) / h};
            AppendQuad(vertices, indices, quads, turn, p.target, color, uv);
        }
    }
    if (quads > 0) {
        SDL_RenderGeometry(renderer_, picture.texture, vertices.data(), quads * 4, indices.data(), quads * 6);
    }
}

void SdlRenderer::FillRects(const SDL_FRect* rects, int count, const Placement& where,
                            SDL_Color color) const {
    if (where.angle == 0.0) {
        // Unturned fills go through the renderer's rectangle fill, many times faster in software than
        // triangles; an opaque one need not blend at all.
        if (color.a < 255 && FillTranslucent(rects, count, color)) {
            return;
        }
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        if (color.a == 255) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        }
        for (int i = 0; i < count; ++i) {
            if (rects[i].w > 0.0f && rects[i].h > 0.0f) {
                SDL_RenderFillRectF(renderer_, &rects[i]);
            }
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    constexpr int kMaxRects = 3;
    std::array<SDL_Vertex, 4 * kMaxRects> vertices{};
    std::array<int, 6 * kMaxRects> indices{};
    const Turn turn(where.angle, where.pivot);
    int quads = 0;
    for (int i = 0; i < count && quads < kMaxRects; ++i) {
        if (rects[i].w > 0.0f && rects[i].h > 0.0f) {
            AppendQuad(vertices, indices, quads, turn, rects[i], color, {0, 0, 0, 0});
        }
    }
    if (quads > 0) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), quads * 4, indices.data(), quads * 6);
    }
}

// Unturned translucent fills as strips of an opaque colour copied with an alpha: SDL's software renderer
// blends those a few pixels at a time, but a translucent rectangle fill one pixel at a time.
bool SdlRenderer::FillTranslucent(const SDL_FRect* rects, int count, SDL_Color color) const {
    const SdlTextures::Picture solid = textures_.Solid(color);
    if (solid.texture == nullptr) {
        return false;
    }
    SDL_SetTextureAlphaMod(solid.texture, color.a);
    for (int i = 0; i < count; ++i) {
        const int left = int(std::lround(rects[i].x));
        const int top = int(std::lround(rects[i].y));
        const int right = int(std::lround(rects[i].x + rects[i].w));
        const int bottom = int(std::lround(rects[i].y + rects[i].h));
        for (int x = left; x < right; x += solid.width) {
            const int w = std::min(solid.width, right - x);
            for (int y = top; y < bottom; y += solid.height) {
                const int h = std::min(solid.height, bottom - y);
                const SDL_Rect source{0, 0, w, h};
                const SDL_Rect target{x, y, w, h};
                SDL_RenderCopy(renderer_, solid.texture, &source, &target);
            }
        }
    }
    return true;
}

void SdlRenderer::DrawSliced(const SdlTextures::Picture& picture, int sourceBorder, float border,
                             const Placement& where, Color tint) const {
    const auto columns = SliceAxis(picture.width, sourceBorder, where.rect.x, where.rect.w, border);
    const auto rows = SliceAxis(picture.height, sourceBorder, where.rect.y, where.rect.h, border);
    std::array<Piece, kMaxPieces> pieces{};
    int count = 0;
    for (const Span& row : rows) {
        for (const Span& col : columns) {
            pieces[std::size_t(count++)] = {
                {col.source0, row.source0, col.source1 - col.source0, row.source1 - row.source0},
                {col.target0, row.target0, col.target1 - col.target0, row.target1 - row.target0}};
        }
    }
    DrawPieces(picture, pieces.data(), count, where, tint);
}

void SdlRenderer::DrawImage(const ImageDraw& draw) {
    if (ClippedAway() || draw.quad.size.x <= 0.0f || draw.quad.size.y <= 0.0f) {
        return;
    }
    const Quad& q = draw.quad;
    const SDL_FPoint center{q.center.x, FlipY(q.center.y, float(canvasHeight_))};
    const Placement where{{center.x - q.size.x * 0.5f, center.y - q.size.y * 0.5f, q.size.x, q.size.y},
                          -double(q.angle), // counter-clockwise with y up is counter-clockwise on screen too
                          center};
    if (DrawsBaked(draw, where) || TakesOverBackdrop(draw, where)) {
        return;
    }
    PaintBackdrop();
    PaintUnderlay();
    if (draw.picture.empty()) {
        DrawFill(draw, where);
    } else {
        DrawPicture(draw, where);
    }
}

// Plain fills are untextured triangles: SDL 2.26's software renderer drops a stretched copy of a tiny texture
// when a clip cuts it (the clipped source rounds to zero pixels), which would empty the edges of masked
// panels. Only the antialiased corners come from a texture, drawn at their own size.
void SdlRenderer::DrawFill(const ImageDraw& draw, Placement where) {
    if (where.angle == 0.0) {
        // Whole pixels, so the corners and the triangles between them meet without seams.
        const float left = std::round(where.rect.x);
        const float top = std::round(where.rect.y);
        where.rect = {left, top, std::round(where.rect.x + where.rect.w) - left,
                      std::round(where.rect.y + where.rect.h) - top};
    }
    const SDL_FRect& r = where.rect;
    const int radius = int(std::lround(std::min({draw.cornerRadius, r.w * 0.5f, r.h * 0.5f})));
    const SdlTextures::Picture corners =
        radius >= 1 ? textures_.Rounded(radius, ToSdlColor(draw.tint)) : SdlTextures::Picture{};
    if (corners.texture == nullptr) {
        FillRects(&r, 1, where, ToSdlColor(draw.tint));
        return;
    }
    const float k = float(radius);
    const std::array<SDL_FRect, 3> cross{{{r.x + k, r.y, r.w - 2 * k, r.h},
                                          {r.x, r.y + k, k, r.h - 2 * k},
                                          {r.x + r.w - k, r.y + k, k, r.h - 2 * k}}};
    FillRects(cross.data(), int(cross.size()), where, ToSdlColor(draw.tint));
    std::array<Piece, 4> pieces{};
    for (int i = 0; i < 4; ++i) {
        const int cx = i % 2;
        const int cy = i / 2;
        pieces[std::size_t(i)] = {{cx * radius, cy * radius, radius, radius},
                                  {cx == 0 ? r.x : r.x + r.w - k, cy == 0 ? r.y : r.y + r.h - k, k, k}};
    }
    DrawPieces(corners, pieces.data(), int(pieces.size()), where, Color::White().WithAlpha(draw.tint.a));
}

void SdlRenderer::DrawPicture(const ImageDraw& draw, Placement where) {
    const SdlTextures::Picture picture = textures_.Get(draw.picture);
    if (picture.texture == nullptr) {
        return;
    }
    if (picture.placeholder) {
        // It keeps its own colours so it never blends into the screen.
        const Piece whole{{0, 0, picture.width, picture.height}, where.rect};
        DrawPieces(picture, &whole, 1, where, Color::White().WithAlpha(draw.tint.a));
        return;
    }
    if (draw.preserveAspect) {
        const float fit = std::min(where.rect.w / float(picture.width), where.rect.h / float(picture.height));
        const float w = float(picture.width) * fit;
        const float h = float(picture.height) * fit;
        where.rect = {where.pivot.x - w * 0.5f, where.pivot.y - h * 0.5f, w, h};
    }
    if (draw.border > 0.0f) {
        DrawSliced(picture, int(std::lround(draw.border)), draw.border, where, draw.tint);
        return;
    }
    if (where.angle == 0.0) {
        // The renderer cuts a copy's place to whole pixels by truncating; a copy made at that size is drawn
        // in the same place unscaled.
        const int width = int(where.rect.w);
        const int height = int(where.rect.h);
        if (width != picture.width || height != picture.height) {
            bool made = false;
            const SdlTextures::Picture scaled = textures_.Scaled(draw.picture, picture, width, height, made);
            if (made) {
                ApplyClip();
            }
            if (scaled.texture != nullptr) {
                const Piece whole{{0, 0, width, height},
                                  {where.rect.x, where.rect.y, float(width), float(height)}};
                DrawPieces(scaled, &whole, 1, where, draw.tint);
                return;
            }
        }
    }
    const Piece whole{{0, 0, picture.width, picture.height}, where.rect};
    DrawPieces(picture, &whole, 1, where, draw.tint);
}

void SdlRenderer::DrawShapedLine(const SdlTextCache::Line& line, float x, float y, float scale,
                                 Color color) const {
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
    PaintBackdrop();
    PaintUnderlay();
    const int pixels = SdlFonts::PixelSize(draw.fontSize);
    const float scale = draw.fontSize / float(pixels);
    const SdlTextCache::Line line = text_.Get(draw.text, {pixels, draw.bold, 0}, ToSdlColor(draw.color));
    if (line.texture == nullptr) {
        return;
    }
    const float x = draw.origin.x;
    const float y =
        FlipY(draw.origin.y, float(canvasHeight_)) + (draw.lineHeight - float(line.height) * scale) * 0.5f;
    if (draw.outline > 0.0f && draw.outlineColor.a > 0.0f) {
        // The outlined face renders `outline` pixels larger on every side, drawn beneath the glyphs.
        const int outline = std::max(1, int(std::lround(draw.outline / scale)));
        const SdlTextCache::Line rim =
            text_.Get(draw.text, {pixels, draw.bold, outline}, ToSdlColor(draw.outlineColor));
        const float shift = float(outline) * scale;
        DrawShapedLine(rim, x - shift, y - shift, scale, draw.outlineColor);
    }
    DrawShapedLine(line, x, y, scale, draw.color);
}

void SdlRenderer::PushClip(const Rect& canvasRect) {
    PaintBackdrop(); // clearing ignores the clip, so it must happen before one is set
    PaintUnderlay();
    const int left = int(std::lround(canvasRect.x));
    const int right = int(std::lround(canvasRect.Right()));
    const int top = int(std::lround(FlipY(canvasRect.Top(), float(canvasHeight_))));
    const int bottom = int(std::lround(FlipY(canvasRect.y, float(canvasHeight_))));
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
