#pragma once

#include "platform/Component.h"

namespace zt {

class GameData;

// The daily missions screen ("Mission"). Opening it runs the daily check before any row checks itself: a new
// day of the month empties the day's counters and the collected missions.
class MissionManager : public Component {
public:
    Ref<GameData> gameData;
    int day = 0;

    // On Awake, so the check has run before any row starts.
    void Awake() override;
    void DailyCheck();
};

} // namespace zt
