#include "platform/sdl/SdlRetainedRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zt {
namespace {

// Stands in for the game's renderer: counts the frames it is asked to draw and paints each image call as a
// plain rectangle of its tint, so the canvas shows which frame reached it.
class PaintingTarget final : public RenderTarget {
public:
    explicit PaintingTarget(SDL_Renderer* renderer) : renderer_(renderer) {}
    int frames = 0;

    void BeginFrame() override {
        ++frames;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    void BeginFrameOverLayer() override { ++frames; }
    void DrawImage(const ImageDraw& draw) override {
        const SDL_Rect r{int(draw.quad.center.x - draw.quad.size.x / 2),
                         int(1920 - draw.quad.center.y - draw.quad.size.y / 2), int(draw.quad.size.x),
                         int(draw.quad.size.y)};
        SDL_SetRenderDrawColor(renderer_, Uint8(draw.tint.r * 255), Uint8(draw.tint.g * 255),
                               Uint8(draw.tint.b * 255), 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    void DrawTextLine(const TextDraw&) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    void EndFrame() override {}

private:
    SDL_Renderer* renderer_;
};

using Frame = std::function<void(RenderTarget&)>;

class SdlRetained : public ::testing::Test {
protected:
    SdlRetained()
        : canvas_(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(canvas_.get())), painter_(renderer_.get()),
          retained_(renderer_.get(), painter_) {}

    void Draw(const Frame& frame) {
        retained_.BeginFrame();
        frame(retained_);
        retained_.EndFrame();
        SDL_RenderFlush(renderer_.get());
    }
    // The canvas pixel at a point given with y down, as bytes R, G, B.
    std::vector<int> At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(canvas_->pixels) + y * canvas_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    SurfacePtr canvas_;
    RendererPtr renderer_;
    PaintingTarget painter_;
    SdlRetainedRenderer retained_;
};

ImageDraw Box(Color tint) {
    return {"", {{540, 960}, {200, 200}}, tint};
}

TextDraw Line(std::string_view text) {
    return {text, {100, 100}, 40, 48, Color::White(), false, 0.0f, Color::Clear()};
}

const Frame kBase = [](RenderTarget& t) {
    t.DrawImage(Box(Color::Rgb(200, 0, 0)));
    t.DrawTextLine(Line("HP 10"));
};

TEST_F(SdlRetained, AnUnchangedFrameIsCopiedFromTheKeptPicture) {
    Draw(kBase);
    EXPECT_EQ(At(540, 960), (std::vector<int>{200, 0, 0})); // a first frame is drawn straight out
    Draw(kBase);                                            // the repeat is drawn into the kept picture
    EXPECT_EQ(painter_.frames, 2);
    SDL_FillRect(canvas_.get(), nullptr, 0); // whatever was on the canvas since
    Draw(kBase);
    Draw(kBase);
    EXPECT_EQ(painter_.frames, 2);
    EXPECT_EQ(retained_.reused(), 2);
    EXPECT_EQ(At(540, 960), (std::vector<int>{200, 0, 0}));
    EXPECT_EQ(At(10, 10), (std::vector<int>{0, 0, 0}));
}

// Any difference in what a frame asks for must draw it again, or the screen would show the old frame.
TEST_F(SdlRetained, EveryKindOfChangeDrawsTheFrameAgain) {
    struct Row {
        const char* change;
        Frame frame;
    };
    const Row rows[] = {
        {"tint",
         [](RenderTarget& t) {
             t.DrawImage(Box(Color::Rgb(0, 200, 0)));
             t.DrawTextLine(Line("HP 10"));
         }},
        {"position",
         [](RenderTarget& t) {
             ImageDraw d = Box(Color::Rgb(200, 0, 0));
             d.quad.center.x += 1;
             t.DrawImage(d);
             t.DrawTextLine(Line("HP 10"));
         }},
        {"picture",
         [](RenderTarget& t) {
             ImageDraw d = Box(Color::Rgb(200, 0, 0));
             d.picture = "Monster/1";
             t.DrawImage(d);
             t.DrawTextLine(Line("HP 10"));
         }},
        {"corner",
         [](RenderTarget& t) {
             ImageDraw d = Box(Color::Rgb(200, 0, 0));
             d.cornerRadius = 8;
             t.DrawImage(d);
             t.DrawTextLine(Line("HP 10"));
         }},
        {"text", [](RenderTarget& t) { t.DrawTextLine(Line("HP 9")); }},
        {"clip",
         [](RenderTarget& t) {
             kBase(t);
             t.PushClip({0, 0, 10, 10});
             t.PopClip();
         }},
        {"one call more",
         [](RenderTarget& t) {
             kBase(t);
             t.DrawImage(Box(Color::Rgb(200, 0, 0)));
         }},
        {"one call fewer", [](RenderTarget& t) { t.DrawImage(Box(Color::Rgb(200, 0, 0))); }},
    };
    for (const Row& row : rows) {
        Draw(kBase);
        const int before = painter_.frames;
        Draw(row.frame);
        EXPECT_GT(painter_.frames, before) << row.change; // whole, or over a layer it shares with kBase
    }
}

ImageDraw BoxAt(Color tint, float x, float y, float size) {
    return {"", {{x, y}, {size, size}}, tint};
}

// A still screen of overlapping panels with one box moving over it, a new place every frame.
Frame MovingOverPanels(float x) {
    return [x](RenderTarget& t) {
        for (int i = 0; i < 6; ++i) {
            t.DrawImage(BoxAt(Color::Rgb(40 * i, 100, 200 - 30 * i), 300 + 90 * float(i), 900, 400));
        }
        t.PushClip({0, 0, 1080, 1000});
        t.DrawImage(BoxAt(Color::Rgb(10, 200, 10), 540, 500, 300));
        t.PopClip();
        t.DrawImage(BoxAt(Color::Rgb(250, 250, 0), x, 950, 150));
    };
}

// The same frame painted straight onto a fresh canvas, as bytes.
std::vector<Uint8> PaintedStraight(const Frame& frame) {
    const SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32));
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    PaintingTarget painter(renderer.get());
    painter.BeginFrame();
    frame(painter);
    painter.EndFrame();
    SDL_RenderFlush(renderer.get());
    const auto* bytes = static_cast<const Uint8*>(canvas->pixels);
    return {bytes, bytes + std::size_t(canvas->pitch) * 1920};
}

// While only the last calls change, the frame is the kept layer with those drawn over it, and it comes out
// exactly as if drawn whole; a change under the layer draws the frame whole again.
TEST_F(SdlRetained, AFrameThatChangesOnTopIsDrawnOverTheKeptLayerToTheSamePixels) {
    for (int step = 0; step < 6; ++step) {
        const Frame frame = MovingOverPanels(200 + 120 * float(step));
        Draw(frame);
        const auto* bytes = static_cast<const Uint8*>(canvas_->pixels);
        EXPECT_EQ(std::vector<Uint8>(bytes, bytes + std::size_t(canvas_->pitch) * 1920),
                  PaintedStraight(frame))
            << "step " << step;
    }
    EXPECT_EQ(retained_.layered(), 5); // every frame after the first
    const int before = retained_.layered();
    const Frame changedBelow = [](RenderTarget& t) {
        t.DrawImage(BoxAt(Color::Rgb(250, 0, 0), 100, 100, 100)); // under every panel of the layer
        MovingOverPanels(900)(t);
    };
    Draw(changedBelow);
    EXPECT_EQ(retained_.layered(), before);
    const auto* bytes = static_cast<const Uint8*>(canvas_->pixels);
    EXPECT_EQ(std::vector<Uint8>(bytes, bytes + std::size_t(canvas_->pitch) * 1920),
              PaintedStraight(changedBelow));
    EXPECT_EQ(At(100, 1920 - 100), (std::vector<int>{250, 0, 0}));
}

TEST_F(SdlRetained, TheKeptPictureShowsTheLatestFrame) {
    Draw(kBase);
    Draw(kBase);
    const Frame blue = [](RenderTarget& t) { t.DrawImage(Box(Color::Rgb(0, 0, 200))); };
    for (int i = 0; i < 3; ++i) {
        Draw(blue);
    }
    EXPECT_EQ(painter_.frames, 4); // twice the first, the change, its repeat into the kept picture
    EXPECT_EQ(retained_.reused(), 1);
    EXPECT_EQ(At(540, 960), (std::vector<int>{0, 0, 200}));
}

// A screenshot draws into a picture of its own; the kept frame must land there, and the renderer must be left
// drawing where it was.
TEST_F(SdlRetained, DrawsIntoWhateverTheRendererDrawsInto) {
    Draw(kBase);
    const TexturePtr shot(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1080, 1920));
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(renderer_.get(), shot.get()), 0);
    Draw(kBase);
    EXPECT_EQ(SDL_GetRenderTarget(renderer_.get()), shot.get());
    std::vector<Uint8> pixels(1080 * 1920 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1080 * 4),
              0);
    const std::size_t centre = (std::size_t(960) * 1080 + 540) * 4;
    EXPECT_EQ((std::vector<int>{pixels[centre], pixels[centre + 1], pixels[centre + 2]}),
              (std::vector<int>{200, 0, 0}));
    SDL_SetRenderTarget(renderer_.get(), nullptr);
}

} // namespace
} // namespace zt
