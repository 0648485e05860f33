#include "app/Autoplay.h"
#include "app/CheckContent.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/PlayWindow.h"
#include "app/ScriptRunner.h"
#include "app/Shots.h"
#include "platform/PlatformServices.h"
#include "platform/sdl/SdlPlatform.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdlib.h>

namespace {

using namespace zt;

// A data folder of its own for a headless command, removed afterwards, unless the caller named one: runs made
// for tests and pictures never touch the player's save.
class ScratchDataFolder {
public:
    explicit ScratchDataFolder(HostOptions& options) {
        if (!options.dataDir.empty()) {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            options.dataDir = path_;
        }
    }
    ~ScratchDataFolder() {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

private:
    std::string path_;
};

int Shots(const CommandLine& cl) {
    HostOptions options = cl.host;
    const ScratchDataFolder scratch(options);
    if (!options.seed) {
        options.seed = 1; // the same pictures every time
    }
    if (!options.date) {
        options.date = LocalDate{2026, 12, 22};
    }
    options.suspendRuns = true; // the top screen's offer of a suspended run is pictured too
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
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
    HostOptions options = cl.host;
    const ScratchDataFolder scratch(options); // a script's own `data-dir` still wins
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    if (!options.date) {
        host.UseFakeClock(SystemClock().Today()); // a script may move the date later
    }
    ScriptRunner runner(host, std::cout, std::cerr);
    return runner.RunFile(cl.arguments[0]);
}

int Autoplay(const CommandLine& cl) {
    HostOptions options = cl.host;
    const ScratchDataFolder scratch(options);
    if (!options.date) {
        options.date = SystemClock().Today();
    }
    if (!options.seed) {
        options.seed = 1;
    }
    // Whole runs at full speed write no suspended run, unless the run is to be killed or continued.
    options.suspendRuns = cl.killTurn > 0 || cl.resume;
    // No one sees these runs: the effects keep their clips and calls but build nothing that only shows.
    options.cosmeticEffects = false;
    options.backgroundSaves = true;
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    AutoplayOptions autoplay{cl.runs, cl.dungeon == "ranking" ? 1 : 0, cl.json, cl.careerDays};
    autoplay.killTurn = cl.killTurn;
    autoplay.killSteps = cl.killSteps;
    autoplay.resume = cl.resume;
    return RunAutoplay(host, autoplay, std::cout);
}

int Check(const CommandLine& cl) {
    HostOptions options = cl.host;
    const ScratchDataFolder scratch(options);
    options.date = options.date.value_or(LocalDate{2026, 1, 1});
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    return CheckContent(host, std::cout) == 0 ? 0 : 1;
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
        return Check(*cl);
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
    return PlayWindow(*cl);
}
