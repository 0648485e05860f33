/*
 * Each mission kind compares one of the profile's daily counters and passes the result to
 * Complete; a missing profile counts as not done. Three kinds must exceed a threshold, the other
 * three need a count of one.
 */
#include "dungeon/Missions.h"

#include "data/GameData.h"

namespace zt {

void ChainMission::CheckComplete() {
    Complete(gameData && gameData->dailyMaxChain > conditionsNum);
}

void ComboMission::CheckComplete() {
    Complete(gameData && gameData->dailyMaxCombo > conditionsNum);
}

void FloorMission::CheckComplete() {
    Complete(gameData && gameData->dailyMaxFloor > conditionsNum);
}

void ClearMission::CheckComplete() {
    Complete(gameData && gameData->dailyClearCount >= 1);
}

void PlayMission::CheckComplete() {
    Complete(gameData && gameData->dailyPlayNum >= 1);
}

void UpdateMission::CheckComplete() {
    Complete(gameData && gameData->dailyUpdateCount >= 1);
}

void MissionProgress::Start() {
    // If any of these is missing, the text stays as built.
    if (text && describe && GameData::instanceGD) {
        text->SetText(describe(*GameData::instanceGD));
    }
}

} // namespace zt
