#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"

namespace zt {

class GameData;
class HeaderManager;
class SoundManager;

// One row of the daily missions: open, completed (its collect button works) or collected (gray) until the
// next daily reset. Each kind of mission supplies its own condition.
class MissonObj : public Component {
public:
    Ref<GameData> gameData;
    Ref<SoundManager> soundManager;
    Ref<HeaderManager> headerManager;
    int missionID = 0;
    int rewardGold = 0;
    Ref<Button> receiveButton;
    Ref<Image> image;

    void Start() override;

    void CheckMission();
    // Makes the collect button work once the kind's condition holds; leaves it alone otherwise.
    virtual void CheckComplete() {}
    bool CheckReceive(int id) const;
    void ReceiveReward();

    // The mission whose reward is a copy of this card instead of gold.
    static constexpr int kCardRewardMission = 4;
    static constexpr int kRewardCardID = 52;

protected:
    void Complete(bool done);
};

} // namespace zt
