#pragma once

#include "platform/PlatformServices.h"

#include <string>
#include <string_view>

namespace zt {

class Log;
class OverlayLayer;
struct SimulatedNetwork;

// The game services on the desktop: the local player signs in by name, each leaderboard is a file of the data
// folder, and the leaderboard screen is drawn on the overlay layer. Sign-in and reports need the (simulated)
// network; every answer comes from the frame loop.
class LocalGameServices final : public GameServicesClient {
public:
    static constexpr float kAnswerSeconds = 0.5f;

    LocalGameServices(OverlayLayer& overlays, SimulatedNetwork& network, Log& log, std::string dataFolder,
                      std::string playerName);

    void Authenticate(std::function<void(bool success)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    // The local board knows players by name: later reports go under the new one.
    void SetPlayerName(const std::string& name, std::function<void(bool success)> done) override;
    std::string PlayerName() const override { return player_; }

    bool signedIn() const { return signedIn_; }
    const std::string& playerName() const { return player_; }

private:
    OverlayLayer& overlays_;
    SimulatedNetwork& network_;
    Log& log_;
    std::string folder_;
    std::string player_;
    bool signedIn_ = false;
};

// The name the local player goes by: the setting when given, else the login name; control characters and
// broken UTF-8 removed, blanks trimmed, at most 16 characters, never empty.
std::string LocalPlayerName(std::string_view configured);
std::string SanitizePlayerName(std::string_view name);

} // namespace zt
