#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>

namespace zt {

class GameServicesClient;
class World;

// The leaderboard side of the game services: signs the player in once, reports the deepest ranking floor and
// opens the leaderboard screen. One controller for the whole process.
class GoogleServiceManager : public Component {
public:
    static inline Ref<GoogleServiceManager> instanceGSM;

    void Awake() override;
    void Start() override;
    void processAuthentication(bool success);

    // Class-level operations: they reach the live controller, and do nothing when there is none.
    // `journalJson` is the run that reached the floor, as the battle recorded it (JSON text; empty: none):
    // a service that replays runs checks the floor against it.
    static void AndroidUpdateLeaderboard(World& world, std::int64_t score,
                                         const std::string& journalJson = {});
    static void AppleUpdateLeaderboard(World& world, std::int64_t score, const std::string& journalJson = {});
    // The day's challenge's floor and run, for that day's board; the rank it gets reaches the battle's result
    // screen (BattleManager::DailyRank) when the battle is still there.
    static void ReportDailyResult(World& world, std::int64_t floor, const std::string& journalJson);
    static void AndroidShowLeaderboardUI(World& world);
    static void AppleShowLeaderBoard(World& world);

private:
    void Report(const std::string& leaderboardId, std::int64_t score, const std::string& journalJson);
    GameServicesClient* client_ = nullptr;
};

} // namespace zt
