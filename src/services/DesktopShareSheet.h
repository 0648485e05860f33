#pragma once

#include "platform/PlatformServices.h"

#include <string>

namespace zt {

class DesktopLauncher;
class OverlayLayer;
class Resources;

// The share sheet on the desktop: a screen over the game with the picture and the text, a button that copies
// the text to the clipboard and one that opens the folder holding the picture. The picture is copied under a
// new name for each share, so the screen never shows an earlier share's cached picture.
class DesktopShareSheet final : public ShareSheet {
public:
    static constexpr const char* kPanelName = "SharePanel";

    DesktopShareSheet(OverlayLayer& overlays, Resources& resources, DesktopLauncher& launcher,
                      std::string dataFolder);

    void Share(const std::string& text, const std::string& link, const std::string& imagePath) override;
    // The picture the last share showed (resource path), for tests.
    const std::string& lastPicture() const { return lastPicture_; }

private:
    std::string CopyForDisplay(const std::string& imagePath);

    OverlayLayer& overlays_;
    DesktopLauncher& launcher_;
    std::string folder_; // the shown copies, a resource folder of their own
    std::string lastCopy_;
    std::string lastPicture_;
    int shares_ = 0;
};

} // namespace zt
