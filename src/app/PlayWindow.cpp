#include "app/PlayWindow.h"

#include "app/GameHost.h"
#include "app/WindowOptions.h"
#include "platform/PlatformServices.h"
#include "platform/sdl/SdlPlatform.h"

#include <iostream>
#include <memory>

namespace zt {

bool RefusedAsSecondCopy(const GameHost& host) {
    if (host.lockError().empty()) {
        return false;
    }
    std::cerr << "zartuga: another copy of the game is using the data folder " << host.dataFolder()
              << "; close it first\n";
    return true;
}

int PlayWindow(const CommandLine& cl) {
    HostOptions options = cl.host;
    options.suspendRuns = true; // closing the window keeps the run in progress
    options.backgroundSaves = true;
    // On the heap: in a browser the frame loop goes on after this call's stack has been given back.
    const auto hostOwner = std::make_unique<GameHost>(options);
    GameHost& host = *hostOwner;
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    std::string error;
    auto platform = SdlPlatform::Open(WindowOptionsFrom(host.settings(), false), host.log(), error);
    if (!platform) {
        std::cerr << "zartuga: " << error << "\n";
        return 1;
    }
    host.SetAudio(platform->MakeAudio());
    host.platform().files = platform->Writing();
    World& world = host.Boot();
    platform->Attach(world, host.resources());
    // The window's own screenshots and clipboard, for as long as the window lives.
    PlatformServices& services = host.platform();
    ScreenCapture* const headlessCapture = services.capture;
    Clipboard* const headlessClipboard = services.clipboard;
    WebBrowser* const desktopBrowser = services.browser;
    services.capture = &platform->Capture();
    services.clipboard = &platform->SystemClipboard();
    if (WebBrowser* const own = platform->Browser()) {
        services.browser = own;
    }
    services.storage = platform->Storage();
    SdlPlatform* const window = platform.get();
    host.preferences()->SetFullscreenSwitch([window](bool on) { window->SetFullscreen(on); });
    world.LoadSceneNow(host.FirstScene());
    const int code = platform->RunWindow(world);
    host.preferences()->SetFullscreenSwitch(nullptr);
    services.capture = headlessCapture;
    services.clipboard = headlessClipboard;
    services.browser = desktopBrowser;
    services.storage = nullptr;
    return code;
}

} // namespace zt
