/*
 * Builds the desktop services and hands out pointers to them. The constructor makes the overlay
 * layer and passes it, the simulated network and the launcher on to the services that need them.
 * Fill then writes raw pointers into the caller's PlatformServices; ownership stays here, so this
 * object has to outlive their use.
 */
#include "services/DesktopServices.h"

#include "platform/World.h"
#include "services/DesktopAdService.h"
#include "services/DesktopLauncher.h"
#include "services/DesktopShareSheet.h"
#include "services/HeadlessClipboard.h"
#include "services/HeadlessScreenCapture.h"
#include "services/LocalGameServices.h"
#include "services/OnlineGameServices.h"
#include "shell/OverlayLayer.h"

namespace zt {

// Members are initialised in the order the header declares them, whatever the order here.
// overlays_ and launcher_ have to stay declared before the services that are given references to
// them; destruction runs in reverse, so those services go first.
DesktopServices::DesktopServices(World& world, const DesktopServiceSettings& settings)
    : addresses_(settings.addresses), network_{settings.networkReachable},
      overlays_(std::make_unique<OverlayLayer>(world)),
      launcher_(std::make_unique<DesktopLauncher>(world.log(), settings.spawner)),
      ads_(
          std::make_unique<DesktopAdService>(*overlays_, network_, settings.adFillRate, settings.adFillSeed)),
      gameServices_(std::make_unique<LocalGameServices>(*overlays_, network_, world.log(), world.dataFolder(),
                                                        LocalPlayerName(settings.playerName))),
      share_(
          std::make_unique<DesktopShareSheet>(*overlays_, world.resources(), *launcher_, world.dataFolder())),
      capture_(std::make_unique<HeadlessScreenCapture>(*overlays_, world.log())),
      clipboard_(std::make_unique<HeadlessClipboard>()) {
    if (!settings.leaderboardUrl.empty()) {
        // A public board shows only a name the player chose, never the computer's login name.
        online_ = std::make_unique<OnlineGameServices>(
            *overlays_, world.log(), MakeHttpTransport(),
            OnlineServiceSettings{settings.leaderboardUrl, settings.accountPath, settings.pendingPath,
                                  settings.issuedPath, SanitizePlayerName(settings.playerName),
                                  settings.reportDir, settings.writer});
    }
}

DesktopServices::~DesktopServices() = default;

void DesktopServices::Fill(PlatformServices& services) {
    services.ads = ads_.get();
    // The online client wins whenever a leaderboard address was set; the local one is built all
    // the same and stays reachable through gameServices(). The cast gives both branches of the
    // conditional one common type.
    services.gameServices = online_ ? static_cast<GameServicesClient*>(online_.get()) : gameServices_.get();
    services.share = share_.get();
    services.capture = capture_.get();
    services.browser = launcher_.get();
    services.clipboard = clipboard_.get();
    services.addresses = addresses_;
}

} // namespace zt
