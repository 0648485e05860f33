#include "app/Shots.h"

#include "app/GameHost.h"
#include "app/RefusedTables.h"
#include "app/ShotPlans.h"
#include "battle/SuspendedRun.h"
#include "platform/headless/UiDriver.h"
#include "platform/sdl/SdlPlatform.h"

#include <filesystem>
#include <iostream>

namespace zt {

namespace {

std::vector<std::string> SceneOrder(GameHost& host) {
    const std::string first = host.FirstScene();
    std::vector<std::string> names{first};
    for (const std::string& name : host.scenes().Names()) {
        if (name != first) {
            names.push_back(name);
        }
    }
    return names;
}

// Opens the plan's screen and brings it into the state pictured; false (told on stderr) when that fails.
bool PrepareShot(World& world, UiDriver& driver, const ShotPlan& plan) {
    const std::string scene = plan.name.substr(0, plan.name.find('-'));
    if (!world.HasScene(scene)) {
        std::cerr << "zartuga: no scene named " << scene << "\n";
        return false;
    }
    try {
        SuspendedRun::Discard(world); // every picture starts from no run in progress, whatever came before
        // The platform's screens live above every scene: one that the picture before opened is closed.
        if (GameObject* board = driver.Find("PlatformOverlay/Leaderboard")) {
            board->SendMessage("Back");
        }
        driver.LoadScene(scene);
        plan.prepare(driver);
    } catch (const DriverError& e) {
        std::cerr << "zartuga: " << plan.name << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

} // namespace

int TakeShots(GameHost& host, SdlPlatform& platform, const std::string& folder,
              const std::vector<std::string>& names) {
    World& world = host.Boot();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "zartuga: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    std::vector<ShotPlan> plans;
    if (names.empty()) {
        plans = DefaultShotPlans(SceneOrder(host));
    } else {
        for (const std::string& name : names) {
            plans.push_back(ShotPlanFor(name));
        }
    }
    UiDriver driver(world);
    // The first screen sets up what every other screen takes for granted (process-wide services).
    driver.LoadScene(host.FirstScene());
    int status = 0;
    // A game whose tables did not load shows nothing but its error screen, so that is every picture.
    const bool broken = ReportRefusedTables(std::cerr);
    if (broken) {
        std::cerr << "zartuga: every shot shows the error screen\n";
        status = kTablesRefused;
    }
    for (const ShotPlan& plan : plans) {
        if (broken) {
            driver.Wait(0.1);
        } else if (!PrepareShot(world, driver, plan)) {
            status = 1;
            continue;
        }
        const std::string path = (std::filesystem::path(folder) / (plan.name + ".png")).string();
        if (!platform.WriteCanvas(world, path)) {
            std::cerr << "zartuga: cannot write " << path << " (see the log)\n";
            status = 1;
            continue;
        }
        std::cout << "wrote " << path << "\n";
    }
    return status;
}

} // namespace zt
