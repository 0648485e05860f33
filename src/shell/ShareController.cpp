#include "shell/ShareController.h"

#include "platform/DataFolder.h"
#include "platform/PlatformServices.h"
#include "platform/World.h"

namespace zt {

void ShareController::Share() {
    StartRoutine(_Share());
}

// The picture is written some frames after the request; the routine waits for it without a time limit.
Routine ShareController::_Share() {
    const std::string path = world().dataFolder() + "image.png";
    RemoveFile(path); // an earlier share's picture must not be taken for this one
    if (ScreenCapture* capture = world().platform().capture) {
        capture->CaptureScreenshot(path);
    }
    while (!FileExists(path)) {
        co_await NextFrame();
    }
    if (ShareSheet* share = world().platform().share) {
        share->Share(shareText, "", path);
    }
}

} // namespace zt
