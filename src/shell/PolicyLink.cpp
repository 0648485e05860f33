/*
 * Opens the privacy policy's address through the platform's browser service; a platform without a
 * browser gets a log line instead.
 */
#include "shell/PolicyLink.h"

#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/World.h"

namespace zt {

void PolicyLink::PolicyPage() {
    const PlatformServices& platform = world().platform();
    if (platform.browser == nullptr) {
        world().log().Info("no browser to open the privacy policy in");
        return;
    }
    platform.browser->Open(platform.addresses.privacyPolicyUrl);
}

} // namespace zt
