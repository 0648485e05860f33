/*
 * Runs a World in an SDL window, or draws it into a surface in memory when offscreen. Create
 * brings up the session, the font and then the window or canvas, and gives nullptr with a reason
 * when one of them fails. Attach has to come next: it connects the world and its resources to the
 * sound slot, the text measure and the renderers. RunWindow then repeats Step, which takes input,
 * ticks the world, draws and serves due captures, until a quit request. FollowWindowShape keeps
 * the renderer's logical size and the world's screen in step with the window.
 */
#include "platform/sdl/SdlGame.h"

#include "platform/DeadlineTarget.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Resources.h"
#include "platform/TextLayout.h"
#include "platform/TreeRenderer.h"
#include "platform/World.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/SdlFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace zt {

namespace {

const char* const kNoDisplay = "no display available: try `zartuga autoplay` or `zartuga shots DIR`";
const char* const kNoFont =
    "no Japanese font found: install fonts-ipaexfont-gothic (or set font_path in settings.json)";

// SDL picks these when there is no screen; a window there would be invisible.
bool IsHeadlessVideoDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// A Linux desktop without X11 or Wayland has nothing to open a window on; probing SDL's drivers there would
// only have the Wayland client library complain on stderr before our own message.
#if defined(__linux__) && !defined(__ANDROID__)
bool Unset(const char* variable) {
    // A variable that is set but empty counts as unset.
    const char* value = std::getenv(variable);
    return value == nullptr || *value == '\0';
}

// One of the three is enough to let SDL try: SDL_VIDEODRIVER may name a driver that needs neither
// X11 nor Wayland.
bool NoDisplayInEnvironment() {
    return Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && Unset("SDL_VIDEODRIVER");
}
#else
bool NoDisplayInEnvironment() {
    return false;
}
#endif

std::shared_ptr<SdlFonts> LoadJapaneseFont(const std::string& configuredPath, Log& log) {
    std::shared_ptr<SdlFonts> fonts;
    // The callback both tests and keeps: `fonts` holds the candidate just accepted, and a refused
    // one leaves it empty, so it ends up empty when none is taken.
    const std::string path = FirstJapaneseFont(configuredPath, [&](const std::string& candidate) {
        std::string why;
        fonts = SdlFonts::Load(candidate, why);
        if (!fonts) {
            log.Warning(why);
        }
        return fonts != nullptr;
    });
    if (fonts) {
        log.Info("font: " + path);
    }
    return fonts;
}

bool OpenWindow(const SdlOptions& options, SdlGame::Parts& parts, std::string& error) {
    // SDL reads this hint as each texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // With this, Android's back button arrives as a key event instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    parts.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags));
    if (!parts.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    parts.renderer.reset(
        SDL_CreateRenderer(parts.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!parts.renderer) {
        // The fallback does not ask for vsync; the constructor reads what the renderer really has,
        // and ThrottleWithoutVsync paces the loop if there is none.
        parts.renderer.reset(SDL_CreateRenderer(parts.window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!parts.renderer) {
        error = std::string("cannot draw in a window: ") + SDL_GetError();
        return false;
    }
    // The canvas takes the window's shape (set again as the window changes); input events arrive in these
    // logical pixels too.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(parts.window.get(), &width, &height);
    parts.shape = ShapeForWindow(float(width), float(height));
    SDL_RenderSetLogicalSize(parts.renderer.get(), int(parts.shape.size.x), int(parts.shape.size.y));
    parts.fullscreen = options.fullscreen;
    return true;
}

bool OpenCanvas(const SdlOptions& options, SdlGame::Parts& parts, std::string& error) {
    // Both sizes must be positive to count; otherwise the shape that Parts starts with stays.
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        parts.shape = ShapeForWindow(float(options.screenWidth), float(options.screenHeight));
    }
    parts.canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, int(parts.shape.size.x), int(parts.shape.size.y), 32,
                                                      kDrawingFormat));
    // The renderer draws straight into the surface's pixels, so the surface must outlive it. If
    // the surface fails, the renderer stays empty and the check below reports both cases.
    if (parts.canvas) {
        parts.renderer.reset(SDL_CreateSoftwareRenderer(parts.canvas.get()));
    }
    if (!parts.renderer) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return false;
    }
    return true;
}

// The scenes to picture: the ones asked for, or every scene with the first screen first.
} // namespace

std::unique_ptr<SdlGame> SdlGame::Create(const SdlOptions& options, Log& log, std::string& error) {
    Parts parts;
    if (options.offscreen) {
        // Pictures that come out the same on every machine: software drawing, no video driver involved.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // No subsystem is asked for. A failure leaves its reason in `error` and is caught by the
        // session check further down.
        parts.session = SdlSession::Start(0, error);
    } else {
        if (NoDisplayInEnvironment()) {
            error = kNoDisplay;
            return nullptr;
        }
        std::string why;
        parts.session = SdlSession::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS, why);
        // SDL can start without trouble on a driver that shows nothing, so success alone is not
        // enough. SDL's own reason goes to the log, while the caller gets the advice on what to
        // run instead.
        if (!parts.session || IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver())) {
            if (!why.empty()) {
                log.Info("video: " + why);
            }
            error = kNoDisplay;
            return nullptr;
        }
    }
    if (!parts.session) {
        return nullptr;
    }
    // The font comes before the window, so a missing font ends the start without a window flashing
    // up.
    parts.fonts = LoadJapaneseFont(options.fontPath, log);
    if (!parts.fonts) {
        error = kNoFont;
        return nullptr;
    }
    if (!(options.offscreen ? OpenCanvas(options, parts, error) : OpenWindow(options, parts, error))) {
        return nullptr;
    }
    return std::make_unique<SdlGame>(std::move(parts), log);
}

// The window's screenshots, for the share routine: written a few frames after the request.
class SdlGame::CaptureService final : public ScreenCapture {
public:
    // Only passes requests on; the game owns this service, so the reference stays good for as long
    // as the service lives.
    explicit CaptureService(SdlGame& game) : game_(game) {}
    void CaptureScreenshot(const std::string& path) override { game_.RequestCapture(path); }

private:
    SdlGame& game_;
};

class SdlGame::ClipboardService final : public Clipboard {
public:
    void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

// The text cache and capture are built from parts_, since the parameter has been moved from by
// then. parts_ must therefore stay declared ahead of them in the class.
SdlGame::SdlGame(Parts parts, Log& log)
    : log_(log), parts_(std::move(parts)), slot_(std::make_shared<ResourceSlot>()),
      text_(std::make_unique<SdlTextCache>(parts_.renderer.get(), *parts_.fonts)),
      capture_(std::make_unique<SdlCapture>(parts_.renderer.get())),
      captureService_(std::make_unique<CaptureService>(*this)),
      clipboardService_(std::make_unique<ClipboardService>()) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(parts_.renderer.get(), &info) == 0) {
        // Taken from the renderer as created, not from the flags asked for. If the query fails,
        // vsync_ keeps its initial value.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log_.Info(std::string("renderer: ") + info.name);
    }
}

// Defined here because the two service classes are complete only in this file, and deleting them
// through unique_ptr needs that.
SdlGame::~SdlGame() = default;

ScreenCapture& SdlGame::Capture() {
    return *captureService_;
}

Clipboard& SdlGame::SystemClipboard() {
    return *clipboardService_;
}

std::unique_ptr<AudioOutput> SdlGame::MakeAudio() {
    // The audio shares the slot, so it can be made before Attach, which fills in the resources
    // later.
    if (auto audio = SdlAudio::Open(parts_.session, slot_, log_)) {
        return audio;
    }
    return std::make_unique<NullAudio>(NullAudio::History::kForget); // the game carries on in silence
}

void SdlGame::Attach(World& world, Resources& resources) {
    world_ = &world;
    slot_->resources = &resources;
    resources.SetFileReader(ReadFileWithSdl);
    // The world may outlive the platform; then it falls back to the estimate instead of a dead font.
    world.SetTextMeasure([fonts = std::weak_ptr<SdlFonts>(parts_.fonts)](std::string_view text, float size) {
        const auto alive = fonts.lock();
        return alive ? alive->Measure(text, size) : ApproximateTextWidth(text, size);
    });
    // Anything laid out so far used another text measure and has to be placed again.
    world.MarkLayoutDirty();
    if (parts_.window) {
        FollowWindowShape(world);
    } else {
        world.SetScreen(parts_.shape);
    }
    // Taken down from the outside in: the retained renderer refers to drawing_, and drawing_ to
    // the textures replaced below. This matters when Attach is called a second time.
    retained_.reset();
    drawing_.reset();
    textures_ = std::make_unique<SdlTextures>(parts_.renderer.get(), resources, log_);
    drawing_ = std::make_unique<SdlRenderer>(parts_.renderer.get(), *textures_, *text_);
    // Only software drawing gets the retained renderer; otherwise Drawing hands out drawing_
    // itself.
    if (IsSoftwareDrawing(parts_.renderer.get())) {
        retained_ = std::make_unique<SdlRetainedRenderer>(parts_.renderer.get(), *drawing_);
    }
}

// Dereferences drawing_ when there is no retained renderer, so it may be called only after Attach.
RenderTarget& SdlGame::Drawing() const {
    return retained_ ? static_cast<RenderTarget&>(*retained_) : *drawing_;
}

bool SdlGame::HandleEvents(World& world) {
    SDL_Event event;
    // Empties the whole queue before the tick. A quit request returns at once and leaves the
    // remaining events unread.
    while (SDL_PollEvent(&event) != 0) {
        switch (input_.Handle(event, world)) {
        case WindowRequest::Quit:
            return false;
        case WindowRequest::ToggleFullscreen:
            ToggleFullscreen();
            break;
        case WindowRequest::Resized:
            FollowWindowShape(world);
            break;
        case WindowRequest::None:
            break;
        }
    }
    return true;
}

void SdlGame::FollowWindowShape(World& world) {
    if (!parts_.window) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(parts_.window.get(), &width, &height);
    const ScreenShape shape = ShapeForWindow(float(width), float(height), safeTop_, safeBottom_);
    // The insets can change while the size stays the same, so the renderer is touched only for a
    // new size, but the world gets the shape each time.
    if (shape.size != parts_.shape.size) {
        SDL_RenderSetLogicalSize(parts_.renderer.get(), int(shape.size.x), int(shape.size.y));
    }
    parts_.shape = shape;
    world.SetScreen(shape);
}

void SdlGame::SetSafeInsets(float top, float bottom) {
    // Unchanged insets cost nothing, so a caller may repeat them freely.
    if (top == safeTop_ && bottom == safeBottom_) {
        return;
    }
    safeTop_ = top;
    safeBottom_ = bottom;
    // Before Attach the insets are just stored; Attach applies them through FollowWindowShape.
    if (world_ != nullptr) {
        FollowWindowShape(*world_);
    }
}

void SdlGame::ToggleFullscreen() {
    SetFullscreen(!parts_.fullscreen);
}

void SdlGame::SetFullscreen(bool on) {
    // The wish is recorded even without a window. The new shape is not taken up here but in
    // HandleEvents, on a Resized request.
    parts_.fullscreen = on;
    if (parts_.window) {
        SDL_SetWindowFullscreen(parts_.window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

// The result serves as an exit code: 1 when the loop could not start, 0 after the window closed.
int SdlGame::RunWindow(World& world) {
    if (!ReadyToRun(world)) {
        return 1;
    }
    Uint64 frameStart = SDL_GetPerformanceCounter();
    while (Step(world)) {
        ThrottleWithoutVsync(frameStart);
        // Read again after the delay, so time slept is not counted as work of the next frame.
        frameStart = SDL_GetPerformanceCounter();
    }
    world.ApplicationQuit(); // the window closed: the game keeps what it must before it is torn down
    return 0;
}

bool SdlGame::ReadyToRun(const World& world) const {
    if (!parts_.window) {
        log_.Error("no window to run in (the platform was opened offscreen)");
        return false;
    }
    // Compares identity: the textures and the text measure were set up for the attached world, and
    // another one is refused.
    if (world_ != &world) {
        log_.Error("the world was not attached to the platform");
        return false;
    }
    return true;
}

bool SdlGame::Step(World& world) {
    if (!HandleEvents(world)) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // Zero means no frame has run yet; the first one then gets an elapsed time of 0 instead of
    // everything since the counter began.
    if (lastFrame_ == 0) {
        lastFrame_ = now;
    }
    const double elapsed = double(now - lastFrame_) / double(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    // After a long stall the world moves on by at most kMaxFrameSeconds instead of jumping by the
    // whole gap.
    world.Tick(float(std::min(elapsed, kMaxFrameSeconds)));
    // An empty gate means draw each time. A gate that says no skips only the drawing; the world
    // has ticked and captures are still served.
    if (!presentGate_ || presentGate_()) {
        DrawAndPresent(world);
    }
    ServeCaptures(world);
    return true;
}

// Draws without presenting, so that pictures and texts are made ahead of the first shown frame.
// True means the whole world was drawn within `seconds`, false that the deadline cut it short.
// With a counter of 1,000,000,000 ticks a second, 0.005 seconds puts the deadline 5,000,000 ticks
// ahead. Needs Attach first, as drawing_ is dereferenced.
bool SdlGame::WarmUp(World& world, double seconds) {
    const Uint64 deadline =
        SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    // The immediate renderer: the kept frames of the retained one are left to the frames shown.
    DeadlineTarget target(*drawing_, [deadline] { return SDL_GetPerformanceCounter() > deadline; });
    DrawWorld(world, target);
    // What was made goes to the graphics now, a slice at a time, not all at once with the first frame shown.
    SDL_RenderFlush(parts_.renderer.get());
    return !target.cut();
}

void SdlGame::DrawAndPresent(World& world) {
    DrawWorld(world, Drawing());
    SDL_RenderPresent(parts_.renderer.get());
}

void SdlGame::ThrottleWithoutVsync(Uint64 frameStart) const {
    if (vsync_) {
        return;
    }
    // Without vsync a software window would spin a core; about 60 frames a second is plenty.
    const double spent =
        double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / 60.0;
    if (spent < budget) {
        // The cast drops the fraction: after 4 ms of work, 12.67 ms are left and the delay is 12.
        SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
}

void SdlGame::RequestCapture(std::string path) {
    captures_.push_back({std::move(path), kCaptureDelayFrames});
}

void SdlGame::ServeCaptures(World& world) {
    for (PendingCapture& c : captures_) {
        // Counts calls, one per Step: a count of 3 would be written on the third. A request made
        // during the tick is already counted down at the end of that same frame.
        if (--c.framesLeft == 0) {
            WriteCanvas(world, c.path);
        }
    }
    // Removed after the loop, since erasing inside it would upset the iteration. A capture whose
    // writing failed goes too; WriteCanvas has logged it and there is no second try.
    std::erase_if(captures_, [](const PendingCapture& c) { return c.framesLeft <= 0; });
}

bool SdlGame::WriteCanvas(World& world, const std::string& path) {
    if (!drawing_) {
        log_.Error("cannot capture " + path + ": the world was not attached");
        return false;
    }
    std::string error;
    // The picture has the size of the world's screen in layout units, not the window's pixels, and
    // the world is drawn anew for it. No window is needed, so this works offscreen as well.
    const Vec2 size = world.screen().size;
    if (!capture_->WritePng([&] { DrawWorld(world, Drawing()); }, int(size.x), int(size.y), path, error)) {
        log_.Error(error);
        return false;
    }
    log_.Info("captured " + path);
    return true;
}

} // namespace zt
