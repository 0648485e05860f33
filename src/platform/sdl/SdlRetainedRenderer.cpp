#include "platform/sdl/SdlRetainedRenderer.h"

#include "platform/World.h"

namespace zt {

namespace {

constexpr int kWidth = int(World::kCanvasWidth);
constexpr int kHeight = int(World::kCanvasHeight);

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
        Present();
    } else {
        ++redrawn_;
        keptValid_ = repeated && Keep();
        if (keptValid_) {
            Present();
        } else {
            Replay(frame_, immediate_);
        }
    }
    lastFrame_.swap(frame_);
    lastValid_ = true;
}

// Draws the frame into the kept picture; false when there is none to draw into.
bool SdlRetainedRenderer::Keep() {
    if (!kept_ && !cannotKeep_) {
        kept_.reset(SDL_CreateTexture(renderer_, kDrawingFormat, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight));
        cannotKeep_ = !kept_;
        if (kept_) {
            SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
        }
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

void SdlRetainedRenderer::Replay(const std::vector<Call>& calls, RenderTarget& target) {
    target.BeginFrame();
    for (const Call& call : calls) {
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
    target.EndFrame();
}

void SdlRetainedRenderer::Present() const {
    SDL_RenderSetClipRect(renderer_, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width != kWidth || height != kHeight) {
        // A letterboxed window: the bars beside the canvas are cleared as a drawn frame clears them.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, kept_.get(), nullptr, nullptr);
}

bool IsSoftwareDrawing(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

} // namespace zt
