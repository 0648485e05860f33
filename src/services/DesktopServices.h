#pragma once

#include "platform/PlatformServices.h"
#include "services/DesktopLauncher.h"
#include "services/SimulatedNetwork.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zt {

class DesktopAdService;
class FileWriter;
class DesktopShareSheet;
class HeadlessClipboard;
class HeadlessScreenCapture;
class LocalGameServices;
class OnlineGameServices;
class OverlayLayer;
class World;

// What the desktop services are made with; the host fills it from the settings.
struct DesktopServiceSettings {
    ServiceAddresses addresses;
    bool networkReachable = true;
    float adFillRate = 0.9f;
    std::uint64_t adFillSeed = 0; // the fill draws' own source
    std::string playerName; // empty: the login name on the local board, "プレイヤー" on an online one
    // The leaderboard service's address (the setting leaderboard_url); empty: the local board of the data
    // folder, so the game plays fully without a server.
    std::string leaderboardUrl;
    std::string accountPath;      // where the service's account is kept
    std::string pendingPath;      // the reports it has not answered yet
    std::string issuedPath;       // the seeds it handed out for runs not begun yet
    std::string reportDir;        // not empty: a copy of every report sent (autoplay's --report-dir)
    FileWriter* writer = nullptr; // the host's thread for synced writes, when it has one
    Spawner spawner;              // empty: start xdg-open for real (tests record instead)
};

// The platform services of a desktop run, all our own: advertisements, game services, share sheet, launcher,
// and the headless capture and clipboard that a window backend may replace with real ones. Made after the
// world they draw in, and kept until after it is gone.
class DesktopServices {
public:
    DesktopServices(World& world, const DesktopServiceSettings& settings);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Points every service of `services` at ours and copies the addresses.
    void Fill(PlatformServices& services);

    SimulatedNetwork& network() { return network_; }
    OverlayLayer& overlays() { return *overlays_; }
    DesktopAdService& ads() { return *ads_; }
    LocalGameServices& gameServices() { return *gameServices_; }
    // The leaderboard service's client when an address is set, else null.
    OnlineGameServices* onlineServices() { return online_.get(); }
    DesktopShareSheet& shareSheet() { return *share_; }
    DesktopLauncher& launcher() { return *launcher_; }
    HeadlessScreenCapture& capture() { return *capture_; }
    HeadlessClipboard& clipboard() { return *clipboard_; }

private:
    ServiceAddresses addresses_;
    SimulatedNetwork network_;
    std::unique_ptr<OverlayLayer> overlays_;
    std::unique_ptr<DesktopLauncher> launcher_;
    std::unique_ptr<DesktopAdService> ads_;
    std::unique_ptr<LocalGameServices> gameServices_;
    std::unique_ptr<OnlineGameServices> online_;
    std::unique_ptr<DesktopShareSheet> share_;
    std::unique_ptr<HeadlessScreenCapture> capture_;
    std::unique_ptr<HeadlessClipboard> clipboard_;
};

} // namespace zt
