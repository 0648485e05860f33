#pragma once

#include "app/CommandLine.h"
#include "platform/sdl/SdlPlatform.h"

#include <memory>

namespace zt {

class GameHost;
class World;
struct PlatformServices;
class WebBrowser;
class ScreenCapture;
class Clipboard;

// A second copy of the game on one data folder would write over the first one's saves: says so on stderr.
bool RefusedAsSecondCopy(const GameHost& host);
// The game in its window (or the browser's page) until it is closed; the exit code.
int PlayWindow(const CommandLine& cl);

// The window's start in its steps (the host, the window, the world, the first screen, the frame loop), one
// at a time: a browser page gives the browser a turn between them, so no step holds the page for long.
// PlayWindow takes them all at once.
class PlayStart {
public:
    explicit PlayStart(const CommandLine& cl);
    ~PlayStart();
    PlayStart(const PlayStart&) = delete;
    PlayStart& operator=(const PlayStart&) = delete;

    // Takes the next step; false once there is none left: the window has run (or could not start), and
    // code() is the exit code. In a browser the last step hands the frame loop to the page and never returns.
    bool Next();
    int code() const { return code_; }

private:
    bool Open();
    bool Boot();
    bool FirstScene();
    bool Run();

    CommandLine cl_;
    int step_ = 0;
    int code_ = 0;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<SdlPlatform> platform_;
    World* world_ = nullptr;
    // The game's headless services, given back when the window closes.
    ScreenCapture* headlessCapture_ = nullptr;
    Clipboard* headlessClipboard_ = nullptr;
    WebBrowser* desktopBrowser_ = nullptr;
};

} // namespace zt
