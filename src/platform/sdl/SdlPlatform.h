#pragma once

#include "platform/PlatformServices.h"

#include <memory>
#include <string>

namespace zt {

class AudioOutput;
class Log;
class Resources;
class World;

struct SdlOptions {
    std::string title;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string fontPath;
    bool offscreen = false; // software rendering into a picture, no window and no display needed
    // Offscreen: the screen pictured, as a window of this size would show it (e.g. 390 x 844 for a phone);
    // 0 for the 9:16 default.
    int screenWidth = 0;
    int screenHeight = 0;
};

// The game on SDL2: window, renderer, fonts, pointer and keyboard, sound. The rest of the game never sees
// SDL.
class SdlPlatform {
public:
    // Starts SDL; nullptr with a one-line reason when no display or no font can be had.
    static std::unique_ptr<SdlPlatform> Open(const SdlOptions& options, Log& log, std::string& error);
    virtual ~SdlPlatform() = default;

    // The sound device, or a silent one when the machine has none.
    virtual std::unique_ptr<AudioOutput> MakeAudio() = 0;
    // Gives the world real text measurement and the backend the resources to draw from.
    virtual void Attach(World& world, Resources& resources) = 0;
    // The frame loop in real time, until the window closes; returns the exit code.
    virtual int RunWindow(World& world) = 0;
    // Draws the world as it stands and writes the canvas to `path` as a PNG; false (logged) when it cannot.
    virtual bool WriteCanvas(World& world, const std::string& path) = 0;
    // Screenshots of the window (written a few frames after the request) and the system clipboard, for the
    // game's platform services; they live as long as this platform.
    virtual ScreenCapture& Capture() = 0;
    virtual Clipboard& SystemClipboard() = 0;
    virtual void SetFullscreen(bool on) = 0;
    // Where this platform opens web links itself (a browser page does); nullptr leaves it to the game's own
    // services.
    virtual WebBrowser* Browser() { return nullptr; }
    // Where the saves are kept for good when the data folder is not (the browser's IndexedDB); else null.
    virtual PersistentStorage* Storage() { return nullptr; }
    // How this platform's data folder is best written; a desktop's disk takes the defaults.
    virtual FileWriting Writing() const { return {}; }
};

} // namespace zt
