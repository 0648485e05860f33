#include "platform/web/WebGame.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <filesystem>

namespace zt {

namespace {

// Where the page's loader puts the font it ships with the build.
const char* const kPageFont = "/game/fonts/ZartugaSans.otf";

// clang-format off
// What a notch and a home bar cover, in CSS pixels (0 where the browser knows of none): the page is laid out
// over the whole screen (viewport-fit=cover), so a probe padded by the safe-area insets reads them.
EM_JS(double, SafeAreaInset, (int bottom), {
    var probe = Module.zartugaSafeArea;
    if (!probe) {
        probe = document.createElement("div");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding-top:env(safe-area-inset-top,0px);padding-bottom:env(safe-area-inset-bottom,0px)";
        document.body.appendChild(probe);
        Module.zartugaSafeArea = probe;
    }
    var style = getComputedStyle(probe);
    return parseFloat(bottom ? style.paddingBottom : style.paddingTop) || 0;
});
// clang-format on
// Whether the player has touched, clicked or pressed a key on the page (the shell's listener): no browser
// plays a sound before that, and opening the audio earlier only costs the first frames their time.
EM_JS(int, PageHadGesture, (), { return Module.zartugaGesture ? 1 : 0; });
// Whether the player's latest choice has reached IndexedDB (storage.js): until it has, nothing it leads to
// is shown, so closing the tab can never take the choice back after its outcome was seen.
EM_JS(int, ChoiceStored, (),
      { return !Module.zartugaStorage || Module.zartugaStorage.commitSettled() ? 1 : 0; });

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::unique_ptr<WebGame> WebGame::Create(const SdlOptions& options, Log& log, std::string& error) {
    SdlOptions page = options;
    // A browser tab has no font folders to search; a path from the settings counts only if the page has it.
    if (!IsFile(page.fontPath)) {
        page.fontPath = kPageFont;
    }
    // A page may go fullscreen only when the player has just tapped; the settings panel is where they do.
    page.fullscreen = false;
    auto game = SdlGame::Create(page, log, error);
    if (!game) {
        return nullptr;
    }
    return std::make_unique<WebGame>(std::move(game), log);
}

WebGame::WebGame(std::unique_ptr<SdlGame> game, Log& log) : log_(log), game_(std::move(game)), page_(log) {}

WebGame::~WebGame() = default;

std::unique_ptr<AudioOutput> WebGame::MakeAudio() {
    auto audio = std::make_unique<WebAudio>([this] { return game_->MakeAudio(); });
    audio_ = audio.get();
    return audio;
}

void WebGame::Attach(World& world, Resources& resources) {
    game_->Attach(world, resources);
    page_.Stream(resources);
}

int WebGame::RunWindow(World& world) {
    if (!game_->ReadyToRun(world)) {
        return 1;
    }
    world_ = &world;
    page_.Listen(world);
    game_->SetPresentGate([] { return ChoiceStored() != 0; });
    log_.Info("frame loop: the browser's");
    // 0 frames a second: the browser's display rate. simulate_infinite_loop keeps the caller's stack (the
    // host and the world) alive after this call unwinds into the browser.
    emscripten_set_main_loop_arg(&WebGame::Frame, this, 0, 1);
    return 0; // never reached
}

void WebGame::Frame(void* self) {
    auto& web = *static_cast<WebGame*>(self);
    web.FollowSafeArea();
    if (!web.warm_) {
        web.WarmUp();
        return;
    }
    if (web.frameHook_) {
        web.frameHook_(*web.world_);
    }
    web.FollowGesture();
    if (!ChoiceStored()) {
        return; // the frame that took the choice is drawn once the choice is stored
    }
    const double start = emscripten_get_now();
    if (!web.game_->Step(*web.world_)) {
        emscripten_cancel_main_loop();
    }
    web.frameMs_.push_back(emscripten_get_now() - start);
    if (web.frameMs_.size() > kFramesKept) {
        web.frameMs_.pop_front();
    }
    web.AroundFrame();
}

void WebGame::WarmUp() {
    // The first screen's pictures and texts are made a slice a task before it is first shown (the page's own
    // title covers the canvas meanwhile): no single task holds a slow phone for the whole lot, and the slices
    // follow one another without waiting for the display.
    if (warmUpFrames_++ == 0) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    }
    warm_ = game_->WarmUp(*world_, kWarmUpSeconds) || warmUpFrames_ >= kWarmUpFramesAtMost;
    glFlush(); // the browser hands the slice's uploads to its graphics process at once
    if (warm_) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

void WebGame::AroundFrame() {
    World& world = *world_;
    page_.Back(world);
    page_.Waiting(!world.pendingSceneName().empty());
}

void WebGame::FollowGesture() {
    // Before the frame's step, so the sound of the very tap that opened the audio is heard.
    if (audio_ != nullptr && PageHadGesture() != 0) {
        audio_->Tick();
    }
}

void WebGame::FollowSafeArea() {
    // Insets change only when the phone turns or the browser's bars come and go: a look twice a second.
    if (framesToSafeArea_-- > 0) {
        return;
    }
    framesToSafeArea_ = kSafeAreaEveryFrames;
    game_->SetSafeInsets(float(SafeAreaInset(0)), float(SafeAreaInset(1)));
}

} // namespace zt
