/*
 * Builds the credits window and closes it again. BuildCreditPanel lays out a dimmed backdrop, a
 * box, one text row per entry of kCredits and a close button, then returns the panel switched off,
 * so the caller decides when to show it. The button and the exposed "Back" call both end in Close.
 */
#include "collection/CreditPanel.h"

#include "collection/SoundManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace zt {

namespace {

// `heading` picks the colour and the row height; `size` is the font size that the height is worked
// out from.
struct CreditLine {
    const char* text;
    float size;
    bool heading;
};

// Rows are created in this order, so another font or library needs only a line here.
const CreditLine kCredits[] = {
    {"ザルトゥーガ", 64, true},
    {"制作", 40, true},
    {"ザルトゥーガ制作チーム（企画・プログラム・絵・音）", 34, false},
    {"フォント", 40, true},
    {"IPAexゴシック — IPAフォントライセンスv1.0", 34, false},
    {"Noto Sans CJK JP（ブラウザ版）— SIL OFL 1.1", 34, false}, // a subset, under its own name
    {"ライブラリ", 40, true},
    {"SDL2 / SDL2_image / SDL2_ttf / SDL2_mixer — zlibライセンス", 34, false},
    {"FreeType — FreeTypeライセンス（FTL）", 34, false},
    {"HarfBuzz — MITライセンス", 34, false},
    {"libpng — PNG Reference Library ライセンス", 34, false},
    {"zlib — zlibライセンス", 34, false},
    {"libogg / libvorbis — BSDライセンス", 34, false},
    {"nlohmann/json — MITライセンス", 34, false},
    {"GoogleTest / Google Benchmark（開発用）— BSD-3 / Apache-2.0", 34, false},
};

} // namespace

void CreditPanel::Awake() {
    Expose("Back", [this] { Close(); });
}

void CreditPanel::Close() {
    // Without a SoundManager the panel still closes, just silently.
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

    GameObject& list = box.CreateChild("Lines");
    list.rect().StretchToParent();
    // On a stretched rect sizeDelta is relative to the parent: 960 - 80 = 880 wide, matching the
    // rows, and 1300 - 260 = 1040 high.
    list.rect().sizeDelta = {-80, -260};
    list.rect().anchoredPosition = {0, 60};
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.spacing = 12;
    column.childAlignment = TextAnchor::UpperCenter;
    column.expandCrossAxis = true;
    for (const CreditLine& line : kCredits) {
        GameObject& row = list.CreateChild("Line");
        // A heading of size 40 gets a height of 72, a plain line of size 34 gets 51. With the
        // spacing of 12, one more plain line takes 63 of the list's height.
        row.rect().sizeDelta = {880, line.heading ? line.size * 1.8f : line.size * 1.5f};
        auto& t = row.AddComponent<Text>(line.text, line.size);
        t.SetColor(line.heading ? Color::Rgb(255, 214, 120) : Color::Rgb(235, 232, 244));
        t.SetRaycastTarget(false);
    }

    GameObject& close = box.CreateChild("CloseButton");
    close.rect().anchorMin = close.rect().anchorMax = {0.5f, 0};
    close.rect().anchoredPosition = {0, 110};
    close.rect().sizeDelta = {420, 130};
    auto& closeImage = close.AddComponent<Image>();
    closeImage.SetColor(Color::Rgb(90, 84, 120));
    closeImage.SetCornerRadius(28);
    // The captured reference holds because the component sits on the panel that the button belongs
    // to.
    close.AddComponent<Button>().AddListener([&credit] { credit.Close(); });
    GameObject& label = close.CreateChild("Text");
    label.rect().StretchToParent();
    // The label covers the whole button and must leave the taps to it.
    label.AddComponent<Text>("閉じる", 48).SetRaycastTarget(false);

    panel.SetActive(false);
    return panel;
}

} // namespace zt
