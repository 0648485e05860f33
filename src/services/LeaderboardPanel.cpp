/*
 * Takes the leaderboard screen down: Close, also exposed as "Back", calls the sound manager's
 * Cancel if one exists, then destroys the panel's object.
 */
#include "services/LeaderboardPanel.h"

#include "collection/SoundManager.h"
#include "platform/World.h"

namespace zt {

void LeaderboardPanel::Awake() {
    Expose("Back", [this] { Close(); });
}

void LeaderboardPanel::Close() {
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Cancel();
    }
    world().Destroy(gameObject());
}

} // namespace zt
