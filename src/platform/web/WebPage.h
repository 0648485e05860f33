#pragma once

#include "platform/PlatformServices.h"

#include <string>

namespace zt {

class Log;
class Resources;
class World;

// What the browser tab offers the game beyond SDL: hearing that the page is hidden (switched away from,
// closed, the phone locked), flushing the player's files to IndexedDB right then, telling whether IndexedDB
// took them, opening links in a new tab, the browser's back button, and the pictures and sounds that stream
// in after the first screen.
class WebPage final : public WebBrowser, public PersistentStorage {
public:
    explicit WebPage(Log& log);
    ~WebPage() override;
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // From now on a hidden page sends the world to the background.
    void Listen(World& world);
    // Only http and https; a new tab that cannot reach back into the game's page.
    bool Open(const std::string& url) override;
    // The page script's word on its last copy of the data folder to IndexedDB.
    bool CopyFailing() const override;
    // The page was hidden: the world hears it goes to the background, and what it wrote reaches IndexedDB.
    void Hidden();
    // The whole page, not only the canvas, so the layout that letterboxes the game stays. A browser grants it
    // only shortly after a tap, which is when the settings panel asks.
    void SetFullscreen(bool on);
    // The page's stream of files tells the resources what has come and hears what was asked for too early.
    void Stream(Resources& resources);
    // The browser's back button, pressed since the last frame, is the game's Escape: it closes the open panel
    // or goes back one screen. Only on the first screen with nothing open does it leave the page.
    void Back(World& world);
    // Each frame, after it is drawn: the files behind the first screen are asked for from here. A screen
    // waits for its files: the page shows a small mark of the download meanwhile and takes no taps.
    void Waiting(bool waiting);

private:
    Log& log_;
    World* world_ = nullptr;
    std::string firstScene_;
    bool waiting_ = false;
    bool streamStarted_ = false;
};

} // namespace zt
