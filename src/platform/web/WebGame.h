#pragma once

#include "platform/sdl/SdlGame.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPage.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt {

// The game in a browser tab: SDL2 compiled to WebAssembly draws into the page's canvas, and the browser
// calls one frame at a time (a page may never block). The page adds what a tab has and a window has not:
// storage that must be flushed to IndexedDB, being hidden at any moment, links opened in a new tab.
class WebGame final : public SdlPlatform {
public:
    static std::unique_ptr<WebGame> Create(const SdlOptions& options, Log& log, std::string& error);

    WebGame(std::unique_ptr<SdlGame> game, Log& log);
    ~WebGame() override;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    std::unique_ptr<AudioOutput> MakeAudio() override;
    // The resources hear from the page which streamed files have come.
    void Attach(World& world, Resources& resources) override;
    // Hands the frame loop to the browser and never returns: what the caller holds stays alive as long as
    // the page.
    int RunWindow(World& world) override;
    bool WriteCanvas(World& world, const std::string& path) override {
        return game_->WriteCanvas(world, path);
    }
    ScreenCapture& Capture() override { return game_->Capture(); }
    Clipboard& SystemClipboard() override { return game_->SystemClipboard(); }
    WebBrowser* Browser() override { return &page_; }
    PersistentStorage* Storage() override { return &page_; }
    // The page has no threads, and its files live in memory, copied whole to IndexedDB after every change.
    FileWriting Writing() const override { return {.writerThread = false, .recycleSpares = false}; }
    void SetFullscreen(bool on) override { page_.SetFullscreen(on); }

    // Called at the start of every frame, before the game's own step: the browser test's hook (only the test
    // page has one).
    using FrameHook = std::function<void(World& world)>;
    void SetFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    // How long the last frames took in the game (events, update, drawing), in milliseconds.
    std::vector<double> FrameTimes() const { return {frameMs_.begin(), frameMs_.end()}; }

private:
    static constexpr std::size_t kFramesKept = 600;
    static void Frame(void* self);
    void FollowSafeArea();
    static constexpr int kSafeAreaEveryFrames = 30;
    // A slice of the first screen's making a task, and the slices it may take at most.
    static constexpr double kWarmUpSeconds = 0.005;
    static constexpr int kWarmUpFramesAtMost = 120;
    // What the page does around a frame: the back button, the mark of a screen waiting for its files.
    void AroundFrame();
    // A slice of the first screen's making, before it is first shown.
    void WarmUp();
    // The browser's audio, once the player has touched, clicked or pressed a key.
    void FollowGesture();

    Log& log_;
    std::unique_ptr<SdlGame> game_;
    WebPage page_;
    FrameHook frameHook_;
    WebAudio* audio_ = nullptr; // owned by the game host
    World* world_ = nullptr;
    std::deque<double> frameMs_; // the last frames' own time, for the test hook
    int framesToSafeArea_ = 0;
    bool warm_ = false;
    int warmUpFrames_ = 0;
};

} // namespace zt
