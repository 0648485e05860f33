/*
 * Builds the share sheet as a tree of objects under one panel. The SharePanel component is made
 * first and holds the text to share, so the preview label shows what the component holds, and the
 * three buttons only call back into it.
 */
#include "services/ShareScreen.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "services/SharePanel.h"
#include "shell/ShellWidgets.h"

namespace zt {

SharePanel& BuildShareScreen(GameObject& panel, const ShareView& view) {
    panel.AddComponent<Image>().SetColor(palette::kShade);
    auto& sheet = panel.AddComponent<SharePanel>();
    // The space is added only with a link: text "A" and link "B" give "A B", while an empty link
    // gives "A" with nothing trailing.
    sheet.shareText = view.link.empty() ? view.text : view.text + " " + view.link;

    GameObject& box = AddPanel(panel, "Box", {0, 60}, {960, 1600}, palette::kPanelDeep, 36);
    AddLabel(box, "Title", "シェア", 60, {0, 720}, {900, 90}, palette::kGold).SetBold(true);

    GameObject& frame = AddPanel(box, "Frame", {0, 220}, {446, 786}, palette::kGold, 12);
    GameObject& picture = frame.CreateChild("Picture");
    // Smaller than the frame by 14 and 18, which leaves 7 units of gold at the sides and 9 above
    // and below.
    picture.rect().sizeDelta = {432, 768};
    auto& image = picture.AddComponent<Image>(view.picture);
    image.SetFit(Image::Fit::PreserveAspect);
    image.SetRaycastTarget(false);

    GameObject& textBox = AddPanel(box, "TextBox", {0, -250}, {860, 100}, palette::kPanel, 20);
    AddLabel(textBox, "Text", sheet.shareText, 46, {0, 0}, {820, 90}).SetBold(true);
    Text& path = AddLabel(box, "Path", view.imagePath, 34, {0, -350}, {860, 90}, palette::kMuted);
    path.SetBestFit(ui::kMinTextSize);
    sheet.statusText = AddLabel(box, "Status", "", 36, {0, -430}, {860, 60}, palette::kGold).RefAs<Text>();

    AddButton(box, "CopyButton", "テキストをコピー", {-220, -540}, {400, 120}, palette::kButton,
              [&sheet] { sheet.CopyText(); });
    AddButton(box, "FolderButton", "保存先を開く", {220, -540}, {400, 120}, palette::kButton,
              [&sheet] { sheet.OpenFolder(); });
    AddButton(box, "CloseButton", "閉じる", {0, -690}, {420, 120}, palette::kCrimson,
              [&sheet] { sheet.Close(); });
    return sheet;
}

} // namespace zt
