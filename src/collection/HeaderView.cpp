/*
 * Builds the strip at the top of a menu screen and wires it to a HeaderManager sitting on the same
 * object. The gold and critical-ratio texts start with placeholders and are handed to the manager
 * as references. The credit button goes through HeaderManager::ShowCredit, while the settings
 * button activates its panel directly. Both panels hang on the canvas beside the strip, not inside
 * it.
 */
#include "collection/HeaderView.h"

#include "collection/CreditPanel.h"
#include "collection/HeaderManager.h"
#include "collection/SettingsPanel.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/Palette.h"

namespace zt {

namespace {

// The round buttons are drawn 100 across inside a thumb-sized target.
constexpr float kTarget = ui::kMinTarget;
// Half of what the target has beyond the 100-wide drawing, taken off at each side: a target of 120
// would give an inset of 10.
constexpr float kTargetInset = (kTarget - 100.0f) * 0.5f;

// Takes no presses itself, so a label laid over a button leaves the press to the button. The
// returned reference lets the caller override the default cream colour.
Text& Label(GameObject& parent, const char* name, const char* text, float size, Vec2 pos, Vec2 box,
            TextAnchor a) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = box;
    auto& t = o.AddComponent<Text>(text, size);
    t.SetAlignment(a);
    t.SetRaycastTarget(false);
    t.SetColor(Color::Rgb(250, 244, 228));
    return t;
}

} // namespace

HeaderManager& BuildHeader(GameObject& canvas) {
    GameObject& header = canvas.CreateChild("Header");
    header.SetTag("HeaderManager");
    // Anchored to both top corners with a width delta of 0, the strip is as wide as the canvas;
    // the pivot at the top makes its 150 of height hang downwards.
    header.rect().anchorMin = {0, 1};
    header.rect().anchorMax = {1, 1};
    header.rect().pivot = {0.5f, 1};
    header.rect().sizeDelta = {0, 150};
    header.AddComponent<Image>().SetColor(Color::Rgb(30, 26, 40, 235));
    auto& manager = header.AddComponent<HeaderManager>();

    GameObject& goldBox = header.CreateChild("GoldBox");
    goldBox.rect().anchoredPosition = {-290, 0};
    goldBox.rect().sizeDelta = {420, 96};
    auto& goldImage = goldBox.AddComponent<Image>();
    goldImage.SetColor(Color::Rgb(64, 52, 30));
    goldImage.SetCornerRadius(48);
    Label(goldBox, "Label", "G", 52, {-180, 0}, {80, 80}, TextAnchor::MiddleCenter)
        .SetColor(Color::Rgb(255, 206, 84));
    manager.goldText =
        Label(goldBox, "GoldText", "0", 52, {30, 0}, {320, 80}, TextAnchor::MiddleRight).RefAs<Text>();

    GameObject& criBox = header.CreateChild("CriBox");
    criBox.rect().anchoredPosition = {95, 0};
    criBox.rect().sizeDelta = {300, 96};
    auto& criImage = criBox.AddComponent<Image>();
    criImage.SetColor(Color::Rgb(70, 34, 42));
    criImage.SetCornerRadius(48);
    Label(criBox, "Label", "会心", 36, {-95, 0}, {100, 80}, TextAnchor::MiddleCenter)
        .SetColor(Color::Rgb(255, 150, 140));
    manager.criRatioText =
        Label(criBox, "CriRatioText", "+100%", 48, {45, 0}, {190, 80}, TextAnchor::MiddleRight).RefAs<Text>();

    GameObject& credit = header.CreateChild("CreditButton");
    credit.rect().anchoredPosition = {470, 0};
    credit.rect().sizeDelta = {kTarget, kTarget};
    auto& creditImage = credit.AddComponent<Image>();
    creditImage.SetInset({kTargetInset, kTargetInset});
    creditImage.SetColor(Color::Rgb(80, 72, 110));
    creditImage.SetCornerRadius(50);
    credit.AddComponent<Button>().AddListener([&manager] { manager.ShowCredit(); });
    Label(credit, "Text", "i", 56, {0, 0}, {100, 100}, TextAnchor::MiddleCenter);

    GameObject& settings = header.CreateChild("SettingsButton");
    // One whole target plus the gap left of the credit button's centre, so exactly kMinTargetGap
    // stays free between the two press areas.
    settings.rect().anchoredPosition = {470 - kTarget - ui::kMinTargetGap, 0};
    settings.rect().sizeDelta = {kTarget, kTarget};
    auto& settingsImage = settings.AddComponent<Image>();
    settingsImage.SetInset({kTargetInset, kTargetInset});
    settingsImage.SetColor(Color::Rgb(80, 72, 110));
    settingsImage.SetCornerRadius(50);
    Label(settings, "Text", "設定", 34, {0, 0}, {100, 100}, TextAnchor::MiddleCenter);

    manager.creditPanel = BuildCreditPanel(canvas).ref();
    GameObject& settingsPanel = BuildSettingsPanel(canvas);
    // Activating the panel runs its OnEnable, which reloads the values shown. The listener keeps a
    // plain reference, so the panel has to live as long as this button.
    settings.AddComponent<Button>().AddListener([&settingsPanel] { settingsPanel.SetActive(true); });
    return manager;
}

} // namespace zt
