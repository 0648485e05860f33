#pragma once

#include <string>

namespace zt {

class GameObject;
class SharePanel;

struct ShareView {
    std::string text;
    std::string link;
    std::string picture;   // resource path of the shared picture
    std::string imagePath; // where the picture lies on disk
};

// Fills `panel` with the share sheet: the picture, the text, the picture's path, and the buttons
// "CopyButton", "FolderButton" and "CloseButton".
SharePanel& BuildShareScreen(GameObject& panel, const ShareView& view);

} // namespace zt
