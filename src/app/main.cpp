#include "app/Autoplay.h"
#include "app/CheckContent.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptRunner.h"
#include "app/Shots.h"
#include "platform/PlatformServices.h"
#include "platform/sdl/SdlPlatform.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdlib.h>

namespace {

using namespace zt;

SdlOptions WindowOptionsFrom(const Settings& s, bool offscreen) {
    SdlOptions o;
    o.title = "ザルトゥーガ";
    o.width = s.window_width;
    o.height = s.window_height;
    o.fullscreen = s.fullscreen;
    o.fontPath = s.font_path;
    o.offscreen = offscreen;
    return o;
}

int Play(const CommandLine& cl) {
    GameHost host(cl.host);
    std::string error;
    auto platform = SdlPlatform::Open(WindowOptionsFrom(host.settings(), false), host.log(), error);
    if (!platform) {
        std::cerr << "zartuga: " << error << "\n";
        return 1;
    }
    host.SetAudio(platform->MakeAudio());
    World& world = host.Boot();
    platform->Attach(world, host.resources());
    // The window's own screenshots and clipboard, for as long as the window lives.
    PlatformServices& services = host.platform();
    ScreenCapture* const headlessCapture = services.capture;
    Clipboard* const headlessClipboard = services.clipboard;
    services.capture = &platform->Capture();
    services.clipboard = &platform->SystemClipboard();
    world.LoadSceneNow(host.FirstScene());
    const int code = platform->RunWindow(world);
    services.capture = headlessCapture;
    services.clipboard = headlessClipboard;
    return code;
}

int Shots(const CommandLine& cl) {
    HostOptions options = cl.host;
    if (!options.seed) {
        options.seed = 1; // the same pictures every time
    }
    if (!options.date) {
        options.date = LocalDate{2026, 12, 22};
    }
    GameHost host(options);
    std::string error;
    auto platform = SdlPlatform::Open(WindowOptionsFrom(host.settings(), true), host.log(), error);
    if (!platform) {
        std::cerr << "zartuga: " << error << "\n";
        return 1;
    }
    World& world = host.Boot();
    platform->Attach(world, host.resources());
    return TakeShots(host, *platform, cl.arguments[0], cl.scenes);
}

int Script(const CommandLine& cl) {
    std::ifstream in(cl.arguments[0]);
    if (!in) {
        std::cerr << "zartuga: cannot read " << cl.arguments[0] << "\n";
        return 2;
    }
    HostOptions options = cl.host;
    GameHost host(options);
    if (!options.date) {
        host.UseFakeClock(SystemClock().Today()); // a script may move the date later
    }
    ScriptRunner runner(host, std::cout, std::cerr);
    return runner.Run(in, cl.arguments[0]);
}

int Autoplay(const CommandLine& cl) {
    HostOptions options = cl.host;
    // A throwaway profile unless the caller names one, so a test run never touches the player's save.
    std::string scratch;
    if (options.dataDir.empty()) {
        char pattern[] = "/tmp/zartuga-autoplay-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            scratch = pattern;
            options.dataDir = scratch;
        }
    }
    if (!options.date) {
        options.date = SystemClock().Today();
    }
    if (!options.seed) {
        options.seed = 1;
    }
    int code = 0;
    {
        GameHost host(options);
        code =
            RunAutoplay(host, {cl.runs, cl.dungeon == "ranking" ? 1 : 0, cl.json, cl.careerDays}, std::cout);
    }
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = zt::ParseCommandLine(args, error);
    if (!cl) {
        std::cerr << "zartuga: " << error << " (see zartuga --help)\n";
        return 2;
    }
    if (cl->help) {
        std::cout << zt::UsageText();
        return 0;
    }
    if (cl->command == "check-content") {
        zt::HostOptions options = cl->host;
        options.date = options.date.value_or(zt::LocalDate{2026, 1, 1});
        char pattern[] = "/tmp/zartuga-check-XXXXXX";
        const bool scratch = options.dataDir.empty() && ::mkdtemp(pattern) != nullptr;
        if (scratch) {
            options.dataDir = pattern;
        }
        int problems = 0;
        {
            zt::GameHost host(options);
            problems = zt::CheckContent(host, std::cout);
        }
        if (scratch) {
            std::error_code ec;
            std::filesystem::remove_all(pattern, ec);
        }
        return problems == 0 ? 0 : 1;
    }
    if (cl->command == "autoplay") {
        return Autoplay(*cl);
    }
    if (cl->command == "script") {
        return Script(*cl);
    }
    if (cl->command == "shots") {
        return Shots(*cl);
    }
    return Play(*cl);
}
