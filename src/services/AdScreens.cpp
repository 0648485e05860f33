/*
 * Builds the widgets of the desktop advertisements and joins them to the code that drives them.
 * The banner is a plain strip whose texts can be replaced later, while the full-screen kind also
 * gets an AdPanel component. BuildAdPanel gives that component references to the countdown text,
 * bar and buttons it changes as time runs, and the buttons call back into it. Positions and sizes
 * are fixed numbers laid out for a 1080-wide screen.
 */
#include "services/AdScreens.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SafeAreaAnchor.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "services/AdCreatives.h"
#include "services/AdPanel.h"
#include "shell/MenuBar.h"
#include "shell/ShellWidgets.h"

namespace zt {

namespace {

Color Lighten(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

void AddAdTag(GameObject& parent, Vec2 pos) {
    GameObject& tag = AddPanel(parent, "AdTag", pos, {100, 48}, palette::kGold, 12);
    AddLabel(tag, "Text", "広告", 34, {0, 0}, {100, 48}, palette::kNight).SetBold(true);
}

void BuildCreative(GameObject& panel, const AdCreative& creative) {
    GameObject& card = AddPanel(panel, "Creative", {0, 160}, {920, 1120}, creative.color, 40);
    AddPanel(card, "Glow", {0, 300}, {760, 360}, Lighten(creative.color, 0.18f), 180);
    AddLabel(card, "Emblem", "◆", 200, {0, 300}, {400, 300}, palette::kGold);
    Text& title = AddLabel(card, "Title", creative.title, 84, {0, 40}, {860, 120});
    title.SetBold(true);
    title.SetOutline(3, palette::kNight);
    AddLabel(card, "Tagline", creative.tagline, 46, {0, -70}, {860, 80}, palette::kGold);
    Text& pitch = AddLabel(card, "Pitch", creative.pitch, 38, {0, -250}, {800, 240});
    pitch.SetLineSpacing(1.2f);
    AddLabel(card, "Store", "近日配信予定", 40, {0, -470}, {600, 70}, palette::kMuted);
}

} // namespace

GameObject& BuildBannerStrip(GameObject& parent, const AdCreative& creative) {
    GameObject& strip = parent.CreateChild("AdBanner");
    // The anchors span the parent's bottom edge, so a width delta of 0 means the full width and
    // only the height is set. The pivot at the bottom makes the strip grow upwards.
    strip.rect().anchorMin = {0, 0};
    strip.rect().anchorMax = {1, 0};
    strip.rect().pivot = {0.5f, 0};
    strip.rect().sizeDelta = {0, kBannerHeight};
    strip.AddComponent<Image>().SetColor(creative.color);
    strip.AddComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::Bottom, 0.0f); // above a phone's home bar
    GameObject& edge = strip.CreateChild("Edge");
    edge.rect().anchorMin = {0, 1};
    edge.rect().anchorMax = {1, 1};
    edge.rect().pivot = {0.5f, 1};
    edge.rect().sizeDelta = {0, 4};
    edge.AddComponent<Image>().SetColor(palette::kGold);
    AddAdTag(strip, {-470, 40});
    // ShowBannerCreative finds this label and the tagline by their names; renaming either here
    // alone would leave its old text standing after a refresh.
    Text& title = AddLabel(strip, "Title", creative.title, 48, {60, 26}, {860, 64});
    title.SetBold(true);
    title.SetAlignment(TextAnchor::MiddleLeft);
    Text& tagline = AddLabel(strip, "Tagline", creative.tagline, 34, {60, -34}, {860, 50}, palette::kGold);
    tagline.SetAlignment(TextAnchor::MiddleLeft);
    return strip;
}

// Changes colour and texts in place, so the strip keeps its position and its order among its
// siblings. A missing image or label is passed over, but a child found under either name must
// carry a Text.
void ShowBannerCreative(GameObject& strip, const AdCreative& creative) {
    if (auto* image = strip.GetComponent<Image>()) {
        image->SetColor(creative.color);
    }
    if (GameObject* title = strip.Find("Title")) {
        title->GetComponent<Text>()->SetText(creative.title);
    }
    if (GameObject* tagline = strip.Find("Tagline")) {
        tagline->GetComponent<Text>()->SetText(creative.tagline);
    }
}

AdPanel& BuildAdPanel(GameObject& panel, const AdCreative& creative, bool rewarded) {
    panel.AddComponent<Image>().SetColor(palette::kNight);
    auto& ad = panel.AddComponent<AdPanel>();
    ad.rewarded = rewarded;
    // Must be above zero and set before ShowRemaining below, which divides by it.
    ad.seconds = rewarded ? 5.0f : 3.0f;
    AddAdTag(panel, {-450, 880});
    if (rewarded) {
        AddLabel(panel, "Kind", "動画を最後まで見ると報酬がもらえます", 36, {60, 880}, {760, 60},
                 palette::kMuted);
    }
    BuildCreative(panel, creative);

    ad.countdownText = AddLabel(panel, "Countdown", "", 40, {0, -530}, {900, 70}).RefAs<Text>();
    // The track's width of 840 matches kProgressWidth in AdPanel.cpp, the fill's width at the end
    // of the countdown; change both together.
    GameObject& track = AddPanel(panel, "Progress", {0, -600}, {840, 18}, palette::kPanel, 9);
    GameObject& fill = AddPanel(track, "Fill", {0, 0}, {0, 18}, palette::kGold, 9);
    // Anchor and pivot sit at the middle of the track's left edge, so widening the fill extends it
    // to the right only.
    fill.rect().anchorMin = fill.rect().anchorMax = {0, 0.5f};
    fill.rect().pivot = {0, 0.5f};
    ad.progressFill = fill.ref();

    Button& close = AddButton(panel, "CloseButton", "閉じる", {0, -740}, {480, 130}, palette::kCrimson,
                              [&ad] { ad.Close(); });
    close.gameObject().SetActive(false); // until the countdown is over
    ad.closeButton = close.gameObject().ref();
    // Skip takes the same place as the close button. The two are never up together, because Finish
    // hides one as it shows the other.
    if (rewarded) {
        Button& skip = AddButton(panel, "SkipButton", "スキップ（報酬なし）", {0, -740}, {560, 130},
                                 palette::kButton, [&ad] { ad.Skip(); });
        ad.skipButton = skip.gameObject().ref();
    }
    // Puts the full time and an empty bar on the panel at once, without waiting for the
    // countdown's first step.
    ad.ShowRemaining(ad.seconds);
    return ad;
}

} // namespace zt
