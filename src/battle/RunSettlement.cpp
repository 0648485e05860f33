/*
 * Pays a finished run into the profile: the floor record for dungeon 1 only, then the gold. Each
 * call to SettleRun adds the gold again, so a run must be settled once.
 */
#include "battle/RunSettlement.h"

#include "data/GameData.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "shell/GoogleServiceManager.h"

namespace zt {

bool RaiseRankingFloor(World& world, GameData& profile, int floor) {
    // Equalling the record is not a new one: nothing is saved or reported.
    if (floor <= profile.rankingFloor) {
        return false;
    }
    profile.rankingFloor = floor;
    SaveStore& store = world.saveStore();
    store.SetInt("rankingFloor", floor);
    store.Save();
    GoogleServiceManager::AndroidUpdateLeaderboard(world, floor);
    return true;
}

Settlement SettleRun(World& world, GameData& profile, const RunEnd& end) {
    Settlement paid;
    if (end.dungeonID == 1) {
        paid.newRecord = RaiseRankingFloor(world, profile, end.waveCount);
    }
    for (std::size_t k = 0; k < end.rewardCardID.size(); ++k) {
        // Three cards pay 0 + 50 + 100 = 150.
        paid.rewardGold += 50 * int(k);
    }
    profile.gold += paid.rewardGold;
    return paid;
}

} // namespace zt
