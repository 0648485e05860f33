#pragma once

#include "platform/RenderTarget.h"
#include "platform/ScreenShape.h"
#include "platform/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace zt {

// Keeps the last drawn frame as a canvas-sized picture and draws a frame again only when what it asks for
// changed: on a software renderer a busy screen costs many full-screen copies to draw, while most frames of
// the game show exactly what the one before showed. Each frame's calls are recorded and compared with the
// last frame's; a frame that repeats is kept, and while it goes on repeating it is one opaque copy.
// When a frame changes only in its last calls (a card dragged over the screen, a number counting up on top),
// the calls it shares with the frame before are kept as a picture of their own, a layer, and the frame is
// that picture copied with only the rest drawn over it.
class SdlRetainedRenderer final : public RenderTarget {
public:
    // `immediate` draws with `renderer`; it is redirected into the kept picture while a frame is redrawn.
    SdlRetainedRenderer(SDL_Renderer* renderer, RenderTarget& immediate);

    void SetCanvasSize(Vec2 size) override;
    void BeginFrame() override;
    void DrawImage(const ImageDraw& draw) override;
    void DrawTextLine(const TextDraw& draw) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;
    void EndFrame() override;

    // How many frames were drawn again and how many came from the kept picture.
    int redrawn() const { return redrawn_; }
    int reused() const { return reused_; }
    // How many of the redrawn frames were the kept layer with the rest drawn over it.
    int layered() const { return layered_; }

private:
    // One call of the frame, with its own copy of the picture path or the text line.
    struct Call {
        enum class Kind : unsigned char { Image, Text, PushClip, PopClip };
        Kind kind = Kind::Image;
        std::string name;
        ImageDraw image{}; // picture view left empty: `name` holds it
        TextDraw text{};   // text view left empty: `name` holds it
        Rect clip{};
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool Keep();
    bool DrawOverLayer();
    bool KeepLayer(std::size_t calls);
    std::size_t SharedLayerCalls() const;
    TexturePtr CanvasPicture() const;
    static void Replay(const std::vector<Call>& calls, RenderTarget& target);
    static void ReplayCalls(const Call* first, const Call* last, RenderTarget& target);
    void Present(SDL_Texture* picture) const;

    SDL_Renderer* renderer_;
    RenderTarget& immediate_;
    TexturePtr kept_;
    TexturePtr layer_;
    std::vector<Call> layerCalls_; // what the layer shows: the first calls of a frame
    bool keptValid_ = false;       // the kept picture shows `lastFrame_`
    bool cannotKeep_ = false;
    bool lastValid_ = false;
    std::vector<Call> frame_;
    std::vector<Call> lastFrame_;
    int width_ = int(ScreenShape::kWidth); // the canvas's size, which the kept pictures have
    int height_ = int(ScreenShape::kBaseHeight);
    int redrawn_ = 0;
    int reused_ = 0;
    int layered_ = 0;
};

// A software renderer that can draw into pictures. Only there are frames kept and pictures copied at the size
// they are drawn: a graphics card draws a frame about as fast as it would copy one, and scales for free.
bool IsSoftwareDrawing(SDL_Renderer* renderer);

} // namespace zt
