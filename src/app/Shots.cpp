#include "app/Shots.h"

#include "app/GameHost.h"
#include "app/RefusedTables.h"
#include "app/ShotPlans.h"
#include "platform/headless/UiDriver.h"
#include "platform/sdl/SdlPlatform.h"

#include <filesystem>
#include <iostream>

namespace zt {

int TakeShots(GameHost& host, SdlPlatform& platform, const std::string& folder,
              const std::vector<std::string>& names) {
    World& world = host.Boot();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "zartuga: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    const std::vector<ShotPlan> plans = ShotPlansNamed(host, names);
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
