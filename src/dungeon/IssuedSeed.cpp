#include "dungeon/IssuedSeed.h"

#include "data/GameData.h"
#include "data/RunSetup.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/World.h"

namespace zt {

bool TakeIssuedSeed(World& world, GameData& profile, RunSetup& setup) {
    GameServicesClient* services = world.platform().gameServices;
    if (services == nullptr || (setup.Daily() && !setup.seed)) {
        return false;
    }
    const std::optional<IssuedRun> issued = services->TakeIssuedRun(setup.dailyDate);
    if (!issued) {
        return false;
    }
    if (setup.Daily()) {
        // Every player's day has the same seed: a service on other rules hands out another, and that run
        // could never be the day's challenge.
        if (issued->seed != *setup.seed) {
            world.log().Warning("サーバーの今日の挑戦のシードが違うのでオフラインで始める");
            return false;
        }
        setup.issuedRun = issued->run;
        return true;
    }
    profile.dungeonID = 1;
    profile.nextRun.reset();
    setup = profile.TakeRunSetup();
    setup.seed = issued->seed;
    setup.issuedRun = issued->run;
    return true;
}

} // namespace zt
