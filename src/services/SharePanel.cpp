/*
 * Runs the share screen's actions through callbacks set from outside and shows the outcome of
 * copying or opening in the status text.
 */
#include "services/SharePanel.h"

#include "platform/World.h"

namespace zt {

void SharePanel::Awake() {
    Expose("Back", [this] { Close(); });
}

void SharePanel::CopyText() {
    // An unset callback counts as a failure.
    const bool copied = copyText && copyText(shareText);
    Status(copied ? "テキストをコピーしました" : "クリップボードが使えません");
}

void SharePanel::OpenFolder() {
    const bool opened = openFolder && openFolder();
    Status(opened ? "保存先のフォルダを開きました" : "フォルダを開けませんでした");
}

void SharePanel::Close() {
    world().Destroy(gameObject());
}

void SharePanel::Status(const std::string& text) {
    if (statusText) {
        statusText->SetText(text);
    }
}

} // namespace zt
