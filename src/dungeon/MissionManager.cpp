/*
 * Compares the clock's day of the month with the one stored in the profile and, when they differ,
 * stores the new day and runs the reset.
 */
#include "dungeon/MissionManager.h"

#include "data/GameData.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace zt {

void MissionManager::Awake() {
    gameData = GameData::instanceGD;
    DailyCheck();
}

void MissionManager::DailyCheck() {
    day = world().clock().Today().day;
    if (!gameData || gameData->day == day) {
        return;
    }
    gameData->day = day;
    world().log().Info("デイリーリセット");
    gameData->DailyReset();
}

} // namespace zt
