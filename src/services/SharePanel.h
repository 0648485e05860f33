#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace zt {

// The desktop share sheet's screen: copies the text to the clipboard, opens the folder holding the picture,
// closes (also on Escape).
class SharePanel : public Component {
public:
    std::string shareText;
    std::function<bool(const std::string& text)> copyText;
    std::function<bool()> openFolder;
    Ref<Text> statusText;

    void Awake() override;
    void CopyText();
    void OpenFolder();
    void Close();

private:
    void Status(const std::string& text);
};

} // namespace zt
