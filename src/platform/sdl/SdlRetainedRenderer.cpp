#include "platform/sdl/SdlRetainedRenderer.h"

#include "platform/World.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// A frame reused from the kept picture would hide its own changes if the renderer drew it elsewhere.
class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)),
          ok_(SDL_SetRenderTarget(renderer, target) == 0) {}
    ~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    bool ok() const { return ok_; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    bool ok_;
};

} // namespace

SdlRetainedRenderer::SdlRetainedRenderer(SDL_Renderer* renderer, RenderTarget& immediate)
    : renderer_(renderer), immediate_(immediate) {}

void SdlRetainedRenderer::SetCanvasSize(Vec2 size) {
    immediate_.SetCanvasSize(size);
    const int width = int(std::lround(size.x));
    const int height = int(std::lround(size.y));
    if (width == width_ && height == height_) {
        return;
    }
    // The kept pictures have the old shape, and every call's place changed with it.
    width_ = width;
    height_ = height;
    kept_.reset();
    layer_.reset();
    layerCalls_.clear();
    keptValid_ = false;
    lastValid_ = false;
    cannotKeep_ = false;
}

void SdlRetainedRenderer::BeginFrame() {
    frame_.clear();
}

void SdlRetainedRenderer::DrawImage(const ImageDraw& draw) {
    Call& call = frame_.emplace_back();
    call.kind = Call::Kind::Image;
    call.name = draw.picture;
    call.image = draw;
    call.image.picture = {};
}

void SdlRetainedRenderer::DrawTextLine(const TextDraw& draw) {
    Call& call = frame_.emplace_back();
    call.kind = Call::Kind::Text;
    call.name = draw.text;
    call.text = draw;
    call.text.text = {};
}

void SdlRetainedRenderer::PushClip(const Rect& canvasRect) {
    Call& call = frame_.emplace_back();
    call.kind = Call::Kind::PushClip;
    call.clip = canvasRect;
}

void SdlRetainedRenderer::PopClip() {
    frame_.emplace_back().kind = Call::Kind::PopClip;
}

// A frame that changed is drawn straight out, as is a screen's very first one: keeping it would cost a
// full-screen copy more. Only once a frame repeats is it drawn into the kept picture, and from then on
// copied.
void SdlRetainedRenderer::EndFrame() {
    const bool repeated = lastValid_ && frame_ == lastFrame_;
    if (repeated && keptValid_) {
        ++reused_;
        Present(kept_.get());
    } else {
        ++redrawn_;
        keptValid_ = repeated && Keep();
        if (keptValid_) {
            Present(kept_.get());
        } else if (!repeated && DrawOverLayer()) {
            ++layered_;
        } else {
            Replay(frame_, immediate_);
        }
    }
    lastFrame_.swap(frame_);
    lastValid_ = true;
}

TexturePtr SdlRetainedRenderer::CanvasPicture() const {
    TexturePtr picture(
        SDL_CreateTexture(renderer_, kDrawingFormat, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (picture) {
        SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    }
    return picture;
}

// Draws the frame into the kept picture; false when there is none to draw into.
bool SdlRetainedRenderer::Keep() {
    if (!kept_ && !cannotKeep_) {
        kept_ = CanvasPicture();
        cannotKeep_ = !kept_;
    }
    if (!kept_) {
        return false;
    }
    {
        const TargetScope into(renderer_, kept_.get());
        if (!into.ok()) {
            return false;
        }
        Replay(frame_, immediate_);
    }
    return true;
}

// How many first calls the frame shares with the one before, up to the last point outside every clip (a
// layer ends there, so what is drawn over it starts unclipped).
std::size_t SdlRetainedRenderer::SharedLayerCalls() const {
    if (!lastValid_) {
        return 0;
    }
    const std::size_t common =
        std::size_t(std::mismatch(frame_.begin(), frame_.end(), lastFrame_.begin(), lastFrame_.end()).first -
                    frame_.begin());
    std::size_t unclipped = 0;
    int depth = 0;
    for (std::size_t i = 0; i < common; ++i) {
        depth += frame_[i].kind == Call::Kind::PushClip ? 1 : frame_[i].kind == Call::Kind::PopClip ? -1 : 0;
        if (depth == 0) {
            unclipped = i + 1;
        }
    }
    return unclipped;
}

// Draws the frame's first calls into the layer; false when there is no picture to draw into.
bool SdlRetainedRenderer::KeepLayer(std::size_t calls) {
    if (!layer_ && !cannotKeep_) {
        layer_ = CanvasPicture();
        cannotKeep_ = !layer_;
    }
    layerCalls_.clear();
    if (!layer_) {
        return false;
    }
    const TargetScope into(renderer_, layer_.get());
    if (!into.ok()) {
        return false;
    }
    immediate_.BeginFrame();
    ReplayCalls(frame_.data(), frame_.data() + calls, immediate_);
    immediate_.EndFrame();
    layerCalls_.assign(frame_.begin(), frame_.begin() + std::ptrdiff_t(calls));
    return true;
}

// A changed frame that begins with the layer's calls, or with at least half its calls as the frame before
// (then they become the layer), is the layer copied and the rest drawn over it; false when it is drawn
// whole instead. The first calls are the screen's backgrounds and panels, which stay where they are while a
// card moves over them.
bool SdlRetainedRenderer::DrawOverLayer() {
    std::size_t shared = layerCalls_.size();
    const bool layerHolds = layer_ && !layerCalls_.empty() && shared <= frame_.size() &&
                            std::equal(layerCalls_.begin(), layerCalls_.end(), frame_.begin());
    if (!layerHolds) {
        shared = SharedLayerCalls();
        if (shared == 0 || shared * 2 < frame_.size() || !KeepLayer(shared)) {
            return false;
        }
    }
    Present(layer_.get());
    immediate_.BeginFrameOverLayer();
    ReplayCalls(frame_.data() + shared, frame_.data() + frame_.size(), immediate_);
    immediate_.EndFrame();
    return true;
}

void SdlRetainedRenderer::Replay(const std::vector<Call>& calls, RenderTarget& target) {
    target.BeginFrame();
    ReplayCalls(calls.data(), calls.data() + calls.size(), target);
    target.EndFrame();
}

void SdlRetainedRenderer::ReplayCalls(const Call* first, const Call* last, RenderTarget& target) {
    for (const Call* it = first; it != last; ++it) {
        const Call& call = *it;
        switch (call.kind) {
        case Call::Kind::Image: {
            ImageDraw draw = call.image;
            draw.picture = call.name;
            target.DrawImage(draw);
            break;
        }
        case Call::Kind::Text: {
            TextDraw draw = call.text;
            draw.text = call.name;
            target.DrawTextLine(draw);
            break;
        }
        case Call::Kind::PushClip:
            target.PushClip(call.clip);
            break;
        case Call::Kind::PopClip:
            target.PopClip();
            break;
        }
    }
}

void SdlRetainedRenderer::Present(SDL_Texture* picture) const {
    SDL_RenderSetClipRect(renderer_, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width != width_ || height != height_) {
        // A letterboxed window: the bars beside the canvas are cleared as a drawn frame clears them.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
}

bool IsSoftwareDrawing(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

} // namespace zt
