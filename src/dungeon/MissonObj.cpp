/*
 * Takes one mission row from open to collected. Start looks up the profile, sound and header, then
 * CheckMission either grays a row whose ID is in the day's received list or lets the kind test its
 * condition. ReceiveReward adds the ID, pays, saves and calls CheckMission again, which now takes
 * the collected branch.
 */
#include "dungeon/MissonObj.h"

#include "collection/HeaderManager.h"
#include "collection/SoundManager.h"
#include "data/GameData.h"
#include "platform/Text.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

void MissonObj::Start() {
    if (auto* own = gameObject().GetComponent<Image>()) {
        image = own->RefAs<Image>();
    }
    gameData = GameData::instanceGD;
    soundManager = SoundManager::instanceSM;
    if (GameObject* header = world().FindWithTag("HeaderManager")) {
        if (auto* manager = header->GetComponent<HeaderManager>()) {
            headerManager = manager->RefAs<HeaderManager>();
        }
    }
    // Comes last because the received list and the conditions are read through gameData.
    CheckMission();
}

void MissonObj::CheckMission() {
    if (!CheckReceive(missionID)) {
        CheckComplete();
        return;
    }
    if (image) {
        image->SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
    if (receiveButton) {
        receiveButton->SetInteractable(false);
        if (GameObject* label = receiveButton->gameObject().Find("Text")) {
            label->GetComponent<Text>()->SetText("受取済み");
        }
    }
}

bool MissonObj::CheckReceive(int id) const {
    if (!gameData) {
        return false;
    }
    const std::vector<int>& received = gameData->dailyMissionReceiveID;
    return std::find(received.begin(), received.end(), id) != received.end();
}

void MissonObj::ReceiveReward() {
    if (!gameData) {
        return;
    }
    if (soundManager) {
        soundManager->Cash();
    }
    GameData& p = *gameData;
    // Recorded before the save, so the mark is stored with the reward, and before CheckMission,
    // which then disables the button against a second payout.
    p.dailyMissionReceiveID.push_back(missionID);
    if (missionID == kCardRewardMission) {
        p.cardStack[kRewardCardID] += 1;
    } else {
        p.AddGold(rewardGold);
        if (headerManager) {
            headerManager->Gold(p.gold);
        }
    }
    // A card reward goes through no header, so nothing else would save it: closing the game now must keep
    // the reward and the collected mark of every mission.
    p.DataSave();
    CheckMission();
}

void MissonObj::Complete(bool done) {
    // Never disables; that is left to CheckMission and the row's builder.
    if (done && receiveButton) {
        receiveButton->SetInteractable(true);
    }
}

} // namespace zt
