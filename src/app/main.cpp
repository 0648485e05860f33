#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptRunner.h"
#include "platform/sdl/SdlPlatform.h"

#include <fstream>
#include <iostream>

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
    world.LoadSceneNow(host.FirstScene());
    return platform->RunWindow(world);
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
    return platform->RunShots(host, cl.arguments[0], cl.scenes);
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
    if (cl->command == "script") {
        return Script(*cl);
    }
    if (cl->command == "shots") {
        return Shots(*cl);
    }
    return Play(*cl);
}
