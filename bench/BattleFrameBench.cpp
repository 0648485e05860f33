// One frame of the busiest battle screen (a draw row of 30 cards, a hand of 20): its update and layout, its
// drawing on the software renderer, and the cost of one full-screen picture copy on the same renderer to
// judge the drawing by.

#include "BenchSetup.h"
#include "app/Settings.h"
#include "battle/BattleManager.h"
#include "platform/RenderTarget.h"
#include "platform/TreeRenderer.h"
#include "platform/World.h"
#include "platform/sdl/SdlGame.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace zt::bench {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

std::int64_t LiveChildren(const Ref<GameObject>& area) {
    std::int64_t count = 0;
    if (area) {
        for (const auto& child : area->children()) {
            count += child->destroyed() ? 0 : 1;
        }
    }
    return count;
}

// The busy screen must still stand after the timed frames, or the figure was taken on another screen.
bool StillBusy(benchmark::State& state, BattleManager& bm) {
    const std::int64_t row = LiveChildren(bm.cardArea);
    const std::int64_t hand = LiveChildren(bm.handArea);
    state.counters["drawRow"] = double(row);
    state.counters["hand"] = double(hand);
    if (row < kDrawRowCards || hand < kHandCards) {
        state.SkipWithError("the busy battle screen changed while it was timed");
        return false;
    }
    return true;
}

// A 1080 x 1920 picture as the game's own pictures are made into textures: in the drawing's pixel layout,
// blended, linearly filtered.
TexturePtr FullScreenPicture(SDL_Renderer* renderer, SDL_BlendMode blend) {
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, int(World::kCanvasWidth), int(World::kCanvasHeight), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + std::ptrdiff_t(x) * 4;
            p[0] = Uint8(x);
            p[1] = Uint8(y);
            p[2] = Uint8(x ^ y);
            p[3] = 255;
        }
    }
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), kDrawingFormat, 0));
    TexturePtr texture(converted ? SDL_CreateTextureFromSurface(renderer, converted.get()) : nullptr);
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), blend);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

void CopyFullScreen(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
}

// Seconds per full-screen copy, blended or opaque, averaged, for the drawing's budget ratio.
double SecondsPerCopy(SDL_Renderer* renderer, SDL_BlendMode blend) {
    const TexturePtr picture = FullScreenPicture(renderer, blend);
    if (!picture) {
        return 0.0;
    }
    CopyFullScreen(renderer, picture.get());
    constexpr int kCopies = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        CopyFullScreen(renderer, picture.get());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies;
}

// The frame against both copies: the opaque one is the copying limit the budget is set against, the blended
// one what a full-screen picture of the game costs.
void ReportCopies(benchmark::State& state, SDL_Renderer* renderer, double frame) {
    const double opaque = SecondsPerCopy(renderer, SDL_BLENDMODE_NONE);
    const double blended = SecondsPerCopy(renderer, SDL_BLENDMODE_BLEND);
    state.counters["opaque_us"] = opaque * 1e6;
    state.counters["blended_us"] = blended * 1e6;
    state.counters["x_opaque"] = opaque > 0.0 ? frame / opaque : 0.0;
    state.counters["x_blended"] = blended > 0.0 ? frame / blended : 0.0;
}

// Passes a frame on to the game's renderer and keeps count of what it asked for and how long each kind took,
// so the drawing's figure can be told apart: plain and rounded fills, pictures, turned quads, text lines.
class SurveyTarget final : public RenderTarget {
public:
    SurveyTarget(RenderTarget& inner, SDL_Renderer* renderer) : inner_(inner), renderer_(renderer) {}

    struct Kind {
        int calls = 0;
        double megapixels = 0.0;
        double seconds = 0.0;
    };
    Kind fills, pictures, turned, texts;

    void BeginFrame() override { inner_.BeginFrame(); }
    void EndFrame() override { inner_.EndFrame(); }
    void PushClip(const Rect& canvasRect) override { inner_.PushClip(canvasRect); }
    void PopClip() override { inner_.PopClip(); }
    void DrawImage(const ImageDraw& draw) override {
        Kind& kind = draw.quad.angle != 0.0f ? turned : (draw.picture.empty() ? fills : pictures);
        kind.megapixels += double(draw.quad.size.x) * double(draw.quad.size.y) * 1e-6;
        Time(kind, [&] { inner_.DrawImage(draw); });
    }
    void DrawTextLine(const TextDraw& draw) override {
        Time(texts, [&] { inner_.DrawTextLine(draw); });
    }

private:
    template <class F> void Time(Kind& kind, const F& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        SDL_RenderFlush(renderer_);
        kind.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++kind.calls;
    }

    RenderTarget& inner_;
    SDL_Renderer* renderer_;
};

void ReportSurvey(benchmark::State& state, const SurveyTarget& s) {
    const std::pair<const char*, const SurveyTarget::Kind*> kinds[] = {
        {"fill", &s.fills}, {"picture", &s.pictures}, {"turned", &s.turned}, {"text", &s.texts}};
    for (const auto& [name, kind] : kinds) {
        state.counters[std::string(name) + "_n"] = kind->calls;
        state.counters[std::string(name) + "_ms"] = kind->seconds * 1e3;
        if (kind != &s.texts) {
            state.counters[std::string(name) + "_Mpx"] = kind->megapixels;
        }
    }
}

// What the drawing benchmark draws: every frame afresh call by call, the same frame again (kept by the
// game's drawing), or a frame in which a card moved (as the game's drawing gets it).
enum class FrameMode { kAfresh = 0, kKept = 1, kMoved = 2 };

std::unique_ptr<OffscreenCanvas> OpenCanvas(benchmark::State& state, Log& log) {
    std::string error;
    auto canvas = OffscreenCanvas::Open(Settings::Defaults().font_path, log, error);
    if (!canvas) {
        state.SkipWithError(("no offscreen canvas: " + error).c_str());
    }
    return canvas;
}

// Budget: under 0.2 ms, a small part of a 60 Hz frame, on the busiest screen. Everything the game does in a
// frame but draw: starts, updates, timers, routines and animations, then a full layout pass (marked dirty
// first, as a card that moved would mark it), with the font's real text widths.
void BM_BattleFrameUpdate(benchmark::State& state) {
    Log canvasLog;
    const auto canvas = OpenCanvas(state, canvasLog);
    if (!canvas) {
        return;
    }
    HeadlessGame game(canvas.get());
    BattleManager& bm = OpenBusiestBattle(game.driver());
    World& world = game.world();
    for (auto _ : state) {
        world.MarkLayoutDirty();
        world.Tick(kFrameSeconds);
        world.EnsureLayout();
    }
    StillBusy(state, bm);
}
BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond);

// Budget: a frame that moved (argument 2) within 8x of one opaque full-screen picture copy (the `x_opaque`
// counter; `x_blended` is the same frame against a blended copy). The same screen drawn on SDL's
// software renderer into the 1080 x 1920 canvas as the game draws it, the frame's draw calls flushed; the
// layout is current, so this is drawing alone. With argument 1 the game's kept frame is reused while nothing
// changed (as in most frames of the screen); with 2 a card dragged over the screen moves every frame and the
// game's drawing keeps what lies under it; with 0 every frame is drawn afresh, call by call, the cost of a
// frame in which everything changed, and the counters tell what each kind of call costs.
void BM_BattleFrameDraw(benchmark::State& state) {
    Log canvasLog;
    const auto canvas = OpenCanvas(state, canvasLog);
    if (!canvas) {
        return;
    }
    const auto mode = FrameMode(state.range(0));
    HeadlessGame game(canvas.get());
    BattleManager& bm = OpenBusiestBattle(game.driver());
    World& world = game.world();
    GameObject* dragged = nullptr;
    if (mode == FrameMode::kMoved) {
        // Over everything, as a dragged card is lifted to the top of the canvas.
        dragged = &AddHandCard(bm, game.driver().Require("Canvas"), 0);
        game.driver().Frame();
    }
    canvas->Draw(world); // pictures decoded and text lines rendered once, as after the screen's first frame
    double seconds = 0.0;
    float step = 24.0f;
    for (auto _ : state) {
        if (dragged != nullptr) {
            step = -step; // back and forth over the screen, a new place every frame
            dragged->rect().anchoredPosition.x += step;
            world.EnsureLayout();
        }
        const auto start = std::chrono::steady_clock::now();
        if (mode == FrameMode::kAfresh) {
            canvas->DrawAfresh(world);
        } else {
            canvas->Draw(world);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frame = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (StillBusy(state, bm)) {
        if (mode == FrameMode::kAfresh) {
            SurveyTarget survey(canvas->immediate(), canvas->renderer());
            DrawWorld(world, survey);
            ReportSurvey(state, survey);
        }
        ReportCopies(state, canvas->renderer(), frame);
    }
    state.counters["frame_us"] = frame * 1e6;
    const char* const labels[] = {"drawn afresh", "kept frames", "a card moved"};
    state.SetLabel(labels[int(mode)]);
}
BENCHMARK(BM_BattleFrameDraw)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The busiest frame in a real window, drawn and presented as the window loop does (under `xvfb-run` on
// Mesa's OpenGL), beside an empty window of the same kind presenting one full-screen picture (`x_picture`).
// Vsync is off, so both go as fast as they can instead of at the display's rate.
void BM_WindowBattleFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("a window needs a display: run the benchmarks under xvfb-run");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    Log windowLog;
    std::string error;
    auto window = SdlGame::Create(WindowOptionsFrom(Settings::Defaults(), false), windowLog, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    auto game = std::make_unique<HeadlessGame>([&](World& w, Resources& r) { window->Attach(w, r); });
    BattleManager& bm = OpenBusiestBattle(game->driver());
    World& world = game->world();
    window->DrawAndPresent(world); // pictures and text lines made once, as after the screen's first frame
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window->DrawAndPresent(world);
    }
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (!StillBusy(state, bm)) {
        return;
    }
    game.reset();
    window.reset();
    const auto empty = EmptyWindow::Open(error);
    const TexturePtr picture =
        empty ? FullScreenPicture(empty->renderer(), SDL_BLENDMODE_BLEND) : TexturePtr();
    if (!picture) {
        state.SkipWithError(("no empty window: " + error).c_str());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(empty->renderer(), &info);
    constexpr int kFrames = 100;
    const auto present = [&] {
        SDL_RenderCopy(empty->renderer(), picture.get(), nullptr, nullptr);
        SDL_RenderPresent(empty->renderer());
    };
    present(); // the texture reaches the device with the first frame
    const auto pictureStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        present();
    }
    const double pictureFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pictureStart).count() / kFrames;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["picture_us"] = pictureFrame * 1e6;
    state.counters["x_picture"] = pictureFrame > 0.0 ? frame / pictureFrame : 0.0;
    state.SetLabel(std::string("renderer ") + (info.name != nullptr ? info.name : "?"));
}
BENCHMARK(BM_WindowBattleFrame)->Unit(benchmark::kMicrosecond);

// The reference for drawing: one 1080 x 1920 picture copied over the whole canvas, blended (as every picture
// of the game is) or opaque.
void BM_FullScreenCopy(benchmark::State& state) {
    Log canvasLog;
    const auto canvas = OpenCanvas(state, canvasLog);
    if (!canvas) {
        return;
    }
    const bool blended = state.range(0) != 0;
    const TexturePtr picture =
        FullScreenPicture(canvas->renderer(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!picture) {
        state.SkipWithError("cannot make the picture");
        return;
    }
    CopyFullScreen(canvas->renderer(), picture.get());
    for (auto _ : state) {
        CopyFullScreen(canvas->renderer(), picture.get());
    }
    state.SetLabel(blended ? "blended" : "opaque");
}
BENCHMARK(BM_FullScreenCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt::bench
