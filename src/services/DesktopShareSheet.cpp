/*
 * Shows a share screen for a picture, a text and a link. Share retires a sheet that is still open,
 * has CopyForDisplay put the picture into the resource folder registered by the constructor, and
 * builds the panel from the returned name. It then wires the panel's two callbacks to the platform
 * clipboard and the launcher.
 */
#include "services/DesktopShareSheet.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "services/DesktopLauncher.h"
#include "services/SharePanel.h"
#include "services/ShareScreen.h"
#include "shell/OverlayLayer.h"

#include <filesystem>

namespace zt {

// dataFolder has to end with a separator, because "share/" is appended directly: "data/" gives
// "data/share/".
DesktopShareSheet::DesktopShareSheet(OverlayLayer& overlays, Resources& resources, DesktopLauncher& launcher,
                                     std::string dataFolder)
    : overlays_(overlays), launcher_(launcher), folder_(std::move(dataFolder) + "share/") {
    resources.AddFolder(folder_);
}

std::string DesktopShareSheet::CopyForDisplay(const std::string& imagePath) {
    if (!lastCopy_.empty()) {
        RemoveFile(lastCopy_);
    }
    const std::string stem = "SharedShot-" + std::to_string(++shares_);
    const std::string copy = folder_ + stem + ".png";
    std::error_code ec;
    MakeFolders(folder_);
    // Numbering restarts at 1 with each new object, so a file of the same name may be left from an
    // earlier run; hence the overwrite.
    std::filesystem::copy_file(imagePath, copy, std::filesystem::copy_options::overwrite_existing, ec);
    // A failed copy is only logged: the name is returned all the same and the sheet still opens
    // with its text.
    if (ec) {
        overlays_.world().log().Warning("cannot show the shared picture: " + ec.message());
    }
    lastCopy_ = copy;
    return stem;
}

void DesktopShareSheet::Share(const std::string& text, const std::string& link,
                              const std::string& imagePath) {
    GameObject& root = overlays_.Root();
    if (GameObject* open = root.Find(kPanelName)) {
        open->world().Destroy(*open);
        // The new name keeps a later Find for kPanelName from matching the sheet that is going
        // away.
        open->SetName("SharePanelClosing");
    }
    lastPicture_ = CopyForDisplay(imagePath);
    SharePanel& sheet =
        BuildShareScreen(overlays_.OpenPanel(kPanelName), ShareView{text, link, lastPicture_, imagePath});
    World& world = overlays_.world();
    sheet.copyText = [&world](const std::string& shared) {
        // Looked up at each press, so a clipboard put in place after the sheet opened is the one
        // used.
        Clipboard* clipboard = world.platform().clipboard;
        if (clipboard == nullptr) {
            return false;
        }
        clipboard->SetText(shared);
        return true;
    };
    // The folder of the original picture, not of the copy made for display.
    const std::string folder = std::filesystem::path(imagePath).parent_path().string();
    DesktopLauncher& launcher = launcher_;
    sheet.openFolder = [&launcher, folder] { return launcher.OpenFolder(folder); };
}

} // namespace zt
