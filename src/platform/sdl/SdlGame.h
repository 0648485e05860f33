#pragma once

#include "platform/ScreenShape.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRetainedRenderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextures.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt {

// The game on SDL2: a window whose logical canvas takes the window's shape (1080 wide, 1920 high at 9:16, see
// ScreenShape), or (offscreen) a software renderer drawing into a picture with no display at all.
class SdlGame final : public SdlPlatform {
public:
    static std::unique_ptr<SdlGame> Create(const SdlOptions& options, Log& log, std::string& error);

    // What Create puts together; the order is the order of teardown, reversed.
    struct Parts {
        std::shared_ptr<SdlSession> session;
        SurfacePtr canvas; // offscreen only: the picture the software renderer draws into
        WindowPtr window;
        RendererPtr renderer;
        std::shared_ptr<SdlFonts> fonts;
        bool fullscreen = false;
        ScreenShape shape; // the canvas's shape; a window's follows its size
    };
    // Unchecked; Create is the way in.
    SdlGame(Parts parts, Log& log);
    ~SdlGame() override;
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;

    std::unique_ptr<AudioOutput> MakeAudio() override;
    void Attach(World& world, Resources& resources) override;
    int RunWindow(World& world) override;
    ScreenCapture& Capture() override;
    Clipboard& SystemClipboard() override;
    void SetFullscreen(bool on) override;
    // What covers the window's top and bottom edge (a notch, a home bar), in the window's units; the browser
    // passes its safe-area insets here. The shape is worked out again from the window.
    void SetSafeInsets(float top, float bottom);

    // Whether RunWindow or Step may be called: a window, and this world attached (logged when not).
    bool ReadyToRun(const World& world) const;
    // One frame in real time: events, update, drawing, presenting; false once the window was closed. For a
    // frame loop the platform drives instead of RunWindow (the browser's).
    bool Step(World& world);
    // Draws the world without showing it, for at most about `seconds`: the pictures and texts it shows are
    // made ready on the way. True once a pass drew everything in time, so the first frame shown makes none of
    // them.
    bool WarmUp(World& world, double seconds);
    // Asked before each frame is drawn: false keeps the frame undrawn (the screen shows the one before), for
    // a page whose storage must first hold what the frame would reveal.
    void SetPresentGate(std::function<bool()> gate) { presentGate_ = std::move(gate); }

    // Writes the canvas to `path` as a PNG three frames from now, once the screen shows what led to the
    // request.
    void RequestCapture(std::string path);
    // Draws the world as it stands into the window and presents it: one frame of the window loop after its
    // update (benchmarks time a cold start to it and frames of a real window).
    void DrawAndPresent(World& world);
    // Draws the world and writes the canvas to `path` as a PNG right away; false (logged) when it cannot.
    bool WriteCanvas(World& world, const std::string& path) override;

private:
    class CaptureService;
    class ClipboardService;
    struct PendingCapture {
        std::string path;
        int framesLeft = 0;
    };
    static constexpr int kCaptureDelayFrames = 3;
    // A stalled frame (window dragged, machine asleep) counts as this long, so the game never jumps ahead.
    static constexpr double kMaxFrameSeconds = 0.1;

    bool HandleEvents(World& world);
    // The canvas takes the window's shape, and the world lays itself out for it.
    void FollowWindowShape(World& world);
    void ToggleFullscreen();
    void ServeCaptures(World& world);
    void ThrottleWithoutVsync(Uint64 frameStart) const;
    // Frames kept and reused where that pays, drawn straight through otherwise.
    RenderTarget& Drawing() const;

    Log& log_;
    Parts parts_;
    std::shared_ptr<ResourceSlot> slot_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlTextures> textures_;
    std::unique_ptr<SdlRenderer> drawing_;
    std::unique_ptr<SdlRetainedRenderer> retained_;
    std::unique_ptr<SdlCapture> capture_;
    SdlInput input_;
    std::vector<PendingCapture> captures_;
    World* world_ = nullptr;
    bool vsync_ = false;
    float safeTop_ = 0.0f;
    float safeBottom_ = 0.0f;
    std::function<bool()> presentGate_;
    Uint64 lastFrame_ = 0; // the performance counter at the last Step, 0 before the first
    std::unique_ptr<CaptureService> captureService_;
    std::unique_ptr<ClipboardService> clipboardService_;
};

} // namespace zt
