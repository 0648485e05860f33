#pragma once

#include "platform/sdl/SdlGame.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebTestHook.h"

#include <deque>
#include <memory>
#include <string>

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

private:
    static constexpr std::size_t kFramesKept = 600;
    static void Frame(void* self);
    void FollowSafeArea();
    static constexpr int kSafeAreaEveryFrames = 30;
    // What the page does around a frame: the back button, the mark of a screen waiting for its files.
    void AroundFrame();

    Log& log_;
    std::unique_ptr<SdlGame> game_;
    WebPage page_;
    WebTestHook testHook_;
    WebAudio* audio_ = nullptr; // owned by the game host
    World* world_ = nullptr;
    std::deque<double> frameMs_; // the last frames' own time, for the test hook
    int framesToSafeArea_ = 0;
};

} // namespace zt
