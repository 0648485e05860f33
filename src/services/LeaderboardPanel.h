#pragma once

#include "platform/Component.h"

namespace zt {

// The leaderboard screen over the game: closed by its button or by Escape (the phone's back button).
class LeaderboardPanel : public Component {
public:
    void Awake() override;
    void Close();
};

} // namespace zt
