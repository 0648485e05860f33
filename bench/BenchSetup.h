#pragma once

#include "app/GameHost.h"
#include "app/WindowOptions.h"
#include "platform/headless/UiDriver.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRetainedRenderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextures.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

class BattleManager;
struct Settings;

namespace bench {

// A fresh folder under the system's temporary folder, removed with its content afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With a trailing "/".
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class OffscreenCanvas;

// The game on the simulated clock with a fixed date and seed, a throwaway profile, silent audio, and the
// first screen open. With a canvas, the world is attached to it before the first screen opens, as the window
// is in the game: real text widths, and the canvas can draw it.
class HeadlessGame {
public:
    // kAutoplay: as `zartuga autoplay` runs it (no cosmetic effects, saves on the writer thread); kInPlace:
    // every save written before DataSave returns, for timing the save itself.
    enum class Mode { kAutoplay, kInPlace };

    explicit HeadlessGame(OffscreenCanvas* canvas = nullptr, Mode mode = Mode::kInPlace);
    // Attached to a window instead: `attach` is the platform's Attach.
    explicit HeadlessGame(const std::function<void(World&, Resources&)>& attach, Mode mode = Mode::kInPlace);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    GameHost& host() { return *host_; }
    World& world() { return host_->world(); }
    UiDriver& driver() { return *driver_; }

private:
    ScratchFolder folder_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<UiDriver> driver_;
};

// The offscreen platform's drawing path: a 1080 x 1920 picture, SDL's software renderer, the Japanese font,
// the text cache and the picture cache, put together from the backend's parts as SdlGame does for `zartuga
// shots`. SdlPlatform only draws inside RunWindow or WriteCanvas (which also encodes a PNG), so the
// benchmarks build the same parts themselves to time one frame of drawing alone.
class OffscreenCanvas {
public:
    // nullptr with the reason when SDL or the font cannot be had.
    static std::unique_ptr<OffscreenCanvas> Open(const std::string& configuredFont, Log& log,
                                                 std::string& error);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // What SdlGame::Attach does: real text widths for layout, pictures read through SDL.
    void Attach(World& world, Resources& resources);
    // One frame of the object tree, rasterised: SDL queues draw calls, so the queue is flushed before
    // returning.
    void Draw(World& world);
    // The same frame drawn call by call even when it did not change: what a frame that moved costs.
    void DrawAfresh(World& world);

    SDL_Renderer* renderer() const { return renderer_.get(); }
    // The game's drawing on this canvas, frames kept and reused as in the game; valid once attached.
    RenderTarget& target() const { return *retained_; }
    // The same drawing with every frame drawn afresh, call by call.
    RenderTarget& immediate() const { return *drawing_; }
    const std::shared_ptr<SdlSession>& session() const { return session_; }

    struct Parts; // what Open puts together
    explicit OffscreenCanvas(Parts parts, Log& log);

private:
    Log& log_;
    std::shared_ptr<SdlSession> session_;
    SurfacePtr picture_;
    RendererPtr renderer_;
    std::shared_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlTextures> textures_;
    std::unique_ptr<SdlRenderer> drawing_;
    std::unique_ptr<SdlRetainedRenderer> retained_;
};

struct OffscreenCanvas::Parts {
    std::shared_ptr<SdlSession> session;
    SurfacePtr picture;
    RendererPtr renderer;
    std::shared_ptr<SdlFonts> fonts;
};

// Whether a window can be opened here (an X or Wayland display; `xvfb-run` gives one).
bool HasDisplay();

// The least a game on SDL does to show something: a window of the game's size and flags, its renderer (the
// accelerated one when there is one) with the canvas's logical size. The reference for the game's window.
class EmptyWindow {
public:
    // nullptr with the reason when no window can be had.
    static std::unique_ptr<EmptyWindow> Open(std::string& error);
    ~EmptyWindow();
    EmptyWindow(const EmptyWindow&) = delete;
    EmptyWindow& operator=(const EmptyWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }

    EmptyWindow(std::shared_ptr<SdlSession> session, WindowPtr window, RendererPtr renderer);

private:
    std::shared_ptr<SdlSession> session_;
    WindowPtr window_;
    RendererPtr renderer_;
};

// The busiest moment of the battle screen: the first player turn's draw phase with a row of 30 drawn cards
// and a hand of 20, built through the controller the way the draw chain and the collecting routine build
// them.
BattleManager& OpenBusiestBattle(UiDriver& driver);

// A card of the battle deck as the hand shows it, under `parent`.
GameObject& AddHandCard(BattleManager& bm, GameObject& parent, int index);

inline constexpr int kDrawRowCards = 30;
inline constexpr int kHandCards = 20;

// The child side of the start-up benchmark: "game" or "window", with a fresh data folder; the exit code.
int RunStartupProbe(std::string_view kind, const std::string& folder);
// The child side of the memory benchmark: plays `runs` whole normal runs; the exit code.
int RunAutoplayProbe(const std::string& runs);
// The child side of the run-log start benchmark: boots headless on `folder` and opens the first screen.
int RunStartProbe(const std::string& folder);

} // namespace bench
} // namespace zt
