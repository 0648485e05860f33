#pragma once

#include "platform/RenderTarget.h"

#include <functional>
#include <utility>

namespace zt {

// Draws through another target until a deadline has passed, then leaves out the rest of the frame's pictures
// and texts (the clips stay paired). A frame drawn again and again this way makes its target's pictures and
// texts ready a slice at a time: what was made on an earlier pass comes quick, so each pass gets further,
// until one draws everything in time.
class DeadlineTarget final : public RenderTarget {
public:
    using TimeUp = std::function<bool()>;
    DeadlineTarget(RenderTarget& inner, TimeUp timeUp) : inner_(inner), timeUp_(std::move(timeUp)) {}

    void SetCanvasSize(Vec2 size) override { inner_.SetCanvasSize(size); }
    void BeginFrame() override { inner_.BeginFrame(); }
    void BeginFrameOverLayer() override { inner_.BeginFrameOverLayer(); }
    void DrawImage(const ImageDraw& draw) override;
    void DrawTextLine(const TextDraw& draw) override;
    void PushClip(const Rect& canvasRect) override { inner_.PushClip(canvasRect); }
    void PopClip() override { inner_.PopClip(); }
    void EndFrame() override { inner_.EndFrame(); }

    // Whether something was left out: the frame is not ready yet.
    bool cut() const { return cut_; }

private:
    bool InTime();

    RenderTarget& inner_;
    TimeUp timeUp_;
    bool cut_ = false;
};

} // namespace zt
