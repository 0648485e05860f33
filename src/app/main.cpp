#include "app/Autoplay.h"
#include "app/CheckContent.h"
#include "app/CheckLayout.h"
#include "app/CommandLine.h"
#include "app/GameFiles.h"
#include "app/GameHost.h"
#include "app/PlayWindow.h"
#include "app/RefusedTables.h"
#include "app/Replay.h"
#include "app/ScriptRunner.h"
#include "app/Shots.h"
#include "app/WindowOptions.h"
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
    // Copy: a folder the caller named is copied into the scratch one, which the command then runs on.
    enum class Named { Use, Copy };

    explicit ScratchDataFolder(HostOptions& options, Named named = Named::Use) {
        if (!options.dataDir.empty() && named == Named::Use) {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            if (!options.dataDir.empty()) {
                error_ = "no folder for the copy in " + std::filesystem::temp_directory_path().string();
            }
            return;
        }
        path_ = pattern;
        if (!options.dataDir.empty()) {
            error_ = CopyPlayersFiles(options, path_);
        }
        options.dataDir = path_;
    }
    ~ScratchDataFolder() {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    // Why the named folder could not be copied, or empty.
    const std::string& error() const { return error_; }

private:
    // The files the game reads (the save, the run log, the suspended run, their generations, the settings);
    // not the lock, which is the other process's, nor the log, which the copy does not need. A settings file
    // named apart is copied too, so nothing the command does reaches any file of the player's.
    static std::string CopyPlayersFiles(HostOptions& options, const std::string& to) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path from(options.dataDir);
        if (fs::exists(from, ec) || ec) {
            for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (name == kLockFileName || name == kLogFileName || !it->is_regular_file(ec)) {
                    continue;
                }
                fs::copy_file(it->path(), fs::path(to) / name, ec);
                if (ec) {
                    return it->path().string() + ": " + ec.message();
                }
            }
            if (ec) {
                return options.dataDir + ": " + ec.message();
            }
        }
        if (!options.settingsFile.empty()) {
            const fs::path copy = fs::path(to) / "settings-named.json";
            if (fs::is_regular_file(options.settingsFile, ec)) {
                fs::copy_file(options.settingsFile, copy, ec);
                if (ec) {
                    return options.settingsFile + ": " + ec.message();
                }
            }
            options.settingsFile = copy.string();
        }
        return {};
    }

    std::string path_;
    std::string error_;
};

// Offscreen, on the screen the command line names (9:16 unless --size says otherwise).
SdlOptions OffscreenOptions(const GameHost& host, const CommandLine& cl) {
    SdlOptions o = WindowOptionsFrom(host.settings(), true);
    o.screenWidth = cl.screenWidth;
    o.screenHeight = cl.screenHeight;
    return o;
}

// The game booted on an offscreen window, for the commands that draw its screens without showing them: the
// exit code of `use`, or 1 when the data folder is taken or the window cannot open.
template <typename Use>
int OnOffscreenWindow(const HostOptions& options, const CommandLine& cl, const Use& use) {
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    std::string error;
    auto platform = SdlPlatform::Open(OffscreenOptions(host, cl), host.log(), error);
    if (!platform) {
        std::cerr << "zartuga: " << error << "\n";
        return 1;
    }
    World& world = host.Boot();
    platform->Attach(world, host.resources());
    return use(host, *platform);
}

int Shots(const CommandLine& cl) {
    HostOptions options = cl.host;
    // The pictures play the game (purchases, clears, runs logged): a player's folder is pictured from a copy.
    const ScratchDataFolder scratch(options, ScratchDataFolder::Named::Copy);
    if (!scratch.error().empty()) {
        std::cerr << "zartuga: cannot copy the data folder to picture it: " << scratch.error() << "\n";
        return 1;
    }
    if (!options.seed) {
        options.seed = 1; // the same pictures every time
    }
    if (!options.date) {
        options.date = LocalDate{2026, 12, 22};
    }
    options.suspendRuns = true; // the top screen's offer of a suspended run is pictured too
    return OnOffscreenWindow(options, cl, [&cl](GameHost& host, SdlPlatform& platform) {
        return TakeShots(host, platform, cl.arguments[0], cl.scenes);
    });
}

int LayoutCheck(const CommandLine& cl) {
    HostOptions options = cl.host;
    const ScratchDataFolder scratch(options);
    options.seed = options.seed.value_or(1);
    options.date = options.date.value_or(LocalDate{2026, 12, 22});
    options.suspendRuns = true; // the top screen's offer of a suspended run is checked too
    // Offscreen, for the font the screens are measured with.
    return OnOffscreenWindow(
        options, cl, [](GameHost& host, SdlPlatform&) { return CheckLayout(host, std::cout, std::cerr); });
}

int Script(const CommandLine& cl) {
    HostOptions options = cl.host;
    // A player's folder keeps a battle the script leaves open, as closing the window does; a throwaway one
    // is gone with the script anyway.
    options.suspendRuns = !options.dataDir.empty();
    const ScratchDataFolder scratch(options); // a script's own `data-dir` still wins
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    if (!options.date) {
        host.UseFakeClock(SystemClock().Today()); // a script may move the date later
    }
    ScriptRunner runner(host, std::cout, std::cerr);
    if (cl.screenWidth > 0) {
        runner.SetScreen(ShapeForWindow(float(cl.screenWidth), float(cl.screenHeight)));
    }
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
    AutoplayOptions autoplay;
    autoplay.runs = cl.runs;
    autoplay.dungeon = cl.dungeon == "ranking" ? 1 : 0;
    autoplay.json = cl.json;
    autoplay.careerDays = cl.careerDays;
    autoplay.killTurn = cl.killTurn;
    autoplay.killSteps = cl.killSteps;
    autoplay.resume = cl.resume;
    autoplay.daily = cl.daily;
    autoplay.journalDir = cl.journalDir;
    return RunAutoplay(host, autoplay, std::cout, std::cerr);
}

int Check(const CommandLine& cl) {
    HostOptions options = cl.host;
    const ScratchDataFolder scratch(options);
    options.date = options.date.value_or(LocalDate{2026, 1, 1});
    GameHost host(options);
    if (RefusedAsSecondCopy(host)) {
        return 1;
    }
    const int problems = CheckContent(host, std::cout);
    if (ReportRefusedTables(std::cerr)) {
        return kTablesRefused; // the game itself would not start on these tables
    }
    return problems == 0 ? 0 : 1;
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
    if (cl->command == "check-layout") {
        return LayoutCheck(*cl);
    }
    if (cl->command == "replay") {
        return zt::ReplayJournals(cl->arguments.front(), cl->host.resourcesDir, std::cout);
    }
    if (cl->command == "script") {
        return Script(*cl);
    }
    if (cl->command == "shots") {
        return Shots(*cl);
    }
    return PlayWindow(*cl);
}
