/*
 * Starts the windowed game in steps that the caller drives: host, window, boot, first scene, then
 * the frame loop. Next runs one step and returns true while another should follow; false means the
 * game has ended or a step has failed, and code() tells which. The desktop loops over the steps in
 * PlayWindow, while a browser page can return to its event loop between them.
 */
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

PlayStart::PlayStart(const CommandLine& cl) : cl_(cl) {}

PlayStart::~PlayStart() = default;

bool PlayStart::Next() {
    // The counter moves on before the step runs, even if that step fails. A caller has to stop at
    // the first false: after a failed Open, another call would go on to Boot with no window.
    switch (step_++) {
    case 0: {
        HostOptions options = cl_.host;
        options.suspendRuns = true; // closing the window keeps the run in progress
        options.backgroundSaves = true;
        // On the heap: in a browser the frame loop goes on after the start's own stack has been given back.
        host_ = std::make_unique<GameHost>(options);
        if (RefusedAsSecondCopy(*host_)) {
            code_ = 1;
            return false;
        }
        return true;
    }
    case 1:
        return Open();
    case 2:
        return Boot();
    case 3:
        return FirstScene();
    case 4:
        return Run();
    default:
        return false;
    }
}

bool PlayStart::Open() {
    std::string error;
    platform_ = SdlPlatform::Open(WindowOptionsFrom(host_->settings(), false), host_->log(), error);
    if (!platform_) {
        std::cerr << "zartuga: " << error << "\n";
        code_ = 1;
        return false;
    }
    return true;
}

bool PlayStart::Boot() {
    GameHost& host = *host_;
    host.SetAudio(platform_->MakeAudio());
    // Set before Boot, which reads from it whether a writer thread may be used and whether spare
    // files are recycled.
    host.platform().files = platform_->Writing();
    World& world = host.Boot();
    world_ = &world;
    platform_->Attach(world, host.resources());
    // The window's own screenshots and clipboard, for as long as the window lives.
    PlatformServices& services = host.platform();
    // The services from Boot are kept so that Run can put them back once the window's loop ends.
    headlessCapture_ = services.capture;
    headlessClipboard_ = services.clipboard;
    desktopBrowser_ = services.browser;
    services.capture = &platform_->Capture();
    services.clipboard = &platform_->SystemClipboard();
    // The desktop browser service stays unless the platform brings its own.
    if (WebBrowser* const own = platform_->Browser()) {
        services.browser = own;
    }
    services.storage = platform_->Storage();
    SdlPlatform* const window = platform_.get();
    host.preferences()->SetFullscreenSwitch([window](bool on) { window->SetFullscreen(on); });
    return true;
}

bool PlayStart::FirstScene() {
    world_->LoadSceneNow(host_->FirstScene());
    return true;
}

bool PlayStart::Run() {
    GameHost& host = *host_;
    code_ = platform_->RunWindow(*world_);
    // The switch and the window's services point into platform_, so they are taken out of the host
    // as soon as the loop ends; nothing can then reach a closed window through them.
    host.preferences()->SetFullscreenSwitch(nullptr);
    PlatformServices& services = host.platform();
    services.capture = headlessCapture_;
    services.clipboard = headlessClipboard_;
    services.browser = desktopBrowser_;
    services.storage = nullptr;
    return false;
}

int PlayWindow(const CommandLine& cl) {
    PlayStart start(cl);
    while (start.Next()) {
    }
    return start.code();
}

} // namespace zt
