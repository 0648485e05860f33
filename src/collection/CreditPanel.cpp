/*
 * Builds the credits popup and closes it again. BuildCreditPanel stretches a shade over the
 * parent, puts a box in it, turns the rows of a constant table into a scrolling column of text,
 * and returns the object hidden, so a caller shows it with SetActive(true). Both ways out, the
 * exposed "Back" action and the button, run Close(), which hides the panel without destroying it,
 * so the rows are built once and reused.
 */
#include "collection/CreditPanel.h"

#include "collection/SoundManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace zt {

namespace {

constexpr float kLineWidth = 880.0f;
constexpr float kViewTop = 50.0f;     // from the box's top edge
constexpr float kViewBottom = 200.0f; // from its bottom edge, above the close button

struct CreditLine {
    const char* text;
    float size;
    bool heading;
};

// The rows appear in table order. The heading flag picks the colour and the gap, while the text
// size is set row by row.
const CreditLine kCredits[] = {
    {"ザルトゥーガ", 64, true},
    {"制作", 46, true},
    {"ザルトゥーガ制作チーム（企画・プログラム・絵・音）", 40, false},
    {"フォント", 46, true},
    {"IPAexゴシック — IPAフォントライセンスv1.0", 40, false},
    {"Noto Sans CJK JP（ブラウザ版）— SIL OFL 1.1", 40, false}, // a subset, under its own name
    {"ライブラリ", 46, true},
    {"SDL2 / SDL2_image / SDL2_ttf / SDL2_mixer — zlibライセンス", 40, false},
    {"FreeType — FreeTypeライセンス（FTL）", 40, false},
    {"HarfBuzz — MITライセンス", 40, false},
    {"libpng — PNG Reference Library ライセンス", 40, false},
    {"zlib — zlibライセンス", 40, false},
    {"libogg / libvorbis — BSDライセンス", 40, false},
    {"nlohmann/json — MITライセンス", 40, false},
    {"GoogleTest / Google Benchmark（開発用）— BSD-3 / Apache-2.0", 40, false},
};

} // namespace

void CreditPanel::Awake() {
    Expose("Back", [this] { Close(); });
}

void CreditPanel::Close() {
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Cancel();
    }
    gameObject().SetActive(false);
}

GameObject& BuildCreditPanel(GameObject& parent) {
    GameObject& panel = parent.CreateChild("CreditPanel");
    panel.rect().StretchToParent();
    panel.AddComponent<Image>().SetColor(Color{0, 0, 0, 0.7f});
    auto& credit = panel.AddComponent<CreditPanel>();

    GameObject& box = panel.CreateChild("Box");
    box.rect().sizeDelta = {960, 1300};
    auto& boxImage = box.AddComponent<Image>();
    boxImage.SetColor(Color::Rgb(38, 34, 52));
    boxImage.SetCornerRadius(32);

    // The lines scroll under a finger (or the wheel) inside a window that ends above the close button, so
    // the last one can always be brought into view.
    GameObject& view = box.CreateChild("View");
    view.rect().StretchToParent();
    view.rect().sizeDelta = {-80, -(kViewTop + kViewBottom)};
    // The view is 250 shorter than the box, so it is shifted up by (200 - 50) / 2 = 75. In the
    // 1300 high box it runs from 600 down to -450 about the centre, which leaves 50 above and 200
    // below.
    view.rect().anchoredPosition = {0, (kViewBottom - kViewTop) * 0.5f};
    view.AddComponent<Image>().SetColor(Color::Clear()); // takes the drags between the lines
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& list = view.CreateChild("Lines");
    scroll.SetContent(list);
    // The height starts at 0 because the fitter below sets it from the rows.
    list.rect().sizeDelta = {kLineWidth, 0};
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(12);
    column.SetChildAlignment(TextAnchor::UpperCenter);
    column.SetExpandCrossAxis(true);
    list.AddComponent<ContentSizeFitter>().SetVertical(true);
    for (const CreditLine& line : kCredits) {
        GameObject& row = list.CreateChild("Line");
        auto& t = row.AddComponent<Text>(line.text, line.size);
        t.SetColor(line.heading ? Color::Rgb(255, 214, 120) : Color::Rgb(235, 232, 244));
        t.SetRaycastTarget(false);
        // A long line wraps instead of shrinking; its row is as tall as its lines.
        const float extra = line.heading ? line.size * 0.8f : line.size * 0.5f;
        // A one-line entry of size 40 gets 20 of extra height and a heading of 46 gets 36.8, on
        // top of the column's spacing of 12.
        row.rect().sizeDelta = {kLineWidth, t.PreferredHeight(kLineWidth) + extra};
    }

    GameObject& close = box.CreateChild("CloseButton");
    close.rect().anchorMin = close.rect().anchorMax = {0.5f, 0};
    // Measured from the box's bottom edge: 130 high around 100, the button spans 35 to 165 and
    // stays under the view, which ends at 200.
    close.rect().anchoredPosition = {0, 100};
    close.rect().sizeDelta = {420, 130};
    auto& closeImage = close.AddComponent<Image>();
    closeImage.SetColor(Color::Rgb(90, 84, 120));
    closeImage.SetCornerRadius(28);
    close.AddComponent<Button>().AddListener([&credit] { credit.Close(); });
    GameObject& label = close.CreateChild("Text");
    label.rect().StretchToParent();
    label.AddComponent<Text>("閉じる", 48).SetRaycastTarget(false);

    panel.SetActive(false);
    return panel;
}

} // namespace zt
