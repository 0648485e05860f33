/*
 * Shows the player's preferences and changes them at a press. Each change follows the same path:
 * write to Preferences, then Refresh, which reads everything back, so the widgets hold no state of
 * their own. The name is the exception: it comes from the game services and is edited in a
 * NamePanel nested under this one, which sends "Refresh" up when an answer arrives.
 * BuildSettingsPanel creates the widgets, fills in the component's references and leaves the panel
 * hidden.
 */
#include "collection/SettingsPanel.h"

#include "collection/NamePanel.h"
#include "collection/SoundManager.h"
#include "platform/PlatformServices.h"
#include "platform/World.h"
#include "ui/Widgets.h"

#include <cmath>

namespace zt {

namespace {

using namespace ui;

// Parallel to speedButtons: button i stands for kSpeeds[i], in building as in highlighting. A
// further speed needs a larger array there and a higher loop limit in BuildSettingsPanel.
constexpr int kSpeeds[] = {1, 2, 4};

std::string Percent(float v) {
    return std::to_string(int(std::lround(v * 100.0f))) + "%";
}

} // namespace

void SettingsPanel::Awake() {
    Expose("Back", [this] { Close(); });
    Expose("Refresh", [this] { Refresh(); }); // the name panel above it changed the name
}

void SettingsPanel::OnEnable() {
    Refresh();
}

// Without preferences it leaves the whole panel as it is, the name included. Each widget is tested
// on its own, so a partly filled panel still updates.
void SettingsPanel::Refresh() {
    Preferences* prefs = world().platform().preferences;
    if (prefs == nullptr) {
        return;
    }
    if (musicSlider) {
        musicSlider->SetValue(prefs->MusicVolume());
    }
    if (musicText) {
        musicText->SetText(Percent(prefs->MusicVolume()));
    }
    if (effectsSlider) {
        effectsSlider->SetValue(prefs->EffectsVolume());
    }
    if (effectsText) {
        effectsText->SetText(Percent(prefs->EffectsVolume()));
    }
    // Lights the button of the stored speed and dims the others: at speed 2 the second turns
    // kAccent. A stored speed outside the table lights none.
    for (std::size_t i = 0; i < speedButtons.size(); ++i) {
        if (auto* image = speedButtons[i] ? speedButtons[i]->gameObject().GetComponent<Image>() : nullptr) {
            image->SetColor(prefs->BattleSpeed() == kSpeeds[i] ? kAccent : kPanelLight);
        }
    }
    if (fullscreenText) {
        fullscreenText->SetText(prefs->Fullscreen() ? "オン" : "オフ");
    }
    if (const GameServicesClient* services = world().platform().gameServices; services && nameText) {
        nameText->SetText(services->PlayerName());
    }
}

void SettingsPanel::OpenNamePanel() {
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Select();
    }
    // Activating runs NamePanel::OnEnable, which loads the current name; moving it to the end of
    // its siblings puts it in front of this panel's box.
    if (GameObject* names = namePanel.Get()) {
        names->SetActive(true);
        names->SetAsLastSibling();
    }
}

// The row then shows what Preferences returns after the write, not the sum worked out here.
void SettingsPanel::ChangeMusic(float delta) {
    if (Preferences* prefs = world().platform().preferences) {
        prefs->SetMusicVolume(prefs->MusicVolume() + delta);
    }
    Refresh();
}

void SettingsPanel::ChangeEffects(float delta) {
    if (Preferences* prefs = world().platform().preferences) {
        prefs->SetEffectsVolume(prefs->EffectsVolume() + delta);
    }
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Select(); // so the player hears the new level
    }
    Refresh();
}

void SettingsPanel::SetSpeed(int speed) {
    if (Preferences* prefs = world().platform().preferences) {
        prefs->SetBattleSpeed(speed);
    }
    Refresh();
}

void SettingsPanel::ToggleFullscreen() {
    if (Preferences* prefs = world().platform().preferences) {
        prefs->SetFullscreen(!prefs->Fullscreen());
    }
    Refresh();
}

void SettingsPanel::Close() {
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Cancel();
    }
    // The name panel is a child with an active flag of its own; left on, it would reappear the
    // next time the settings open. Switching it off directly, not through NamePanel::Close, keeps
    // it to one cancel sound.
    if (GameObject* names = namePanel.Get()) {
        names->SetActive(false);
    }
    gameObject().SetActive(false);
}

namespace {

// Builds the row for either volume; `music` picks both the method the buttons call and the pair of
// references that Refresh writes to.
void VolumeRow(GameObject& box, SettingsPanel& panel, const char* name, const char* caption, float y,
               bool music) {
    GameObject& row = Node(box, name, {0, y}, {880, 120});
    Label(row, "Caption", caption, 40, {-250, 0}, {360, 80}, kText, TextAnchor::MiddleLeft);
    SettingsPanel* p = &panel;
    // Captures by value, since the buttons call it after this function has ended.
    const auto change = [p, music](float d) { music ? p->ChangeMusic(d) : p->ChangeEffects(d); };
    TextButton(row, "Down", "−", {20, 0}, {100, 100}, kPanelLight,
               [change] { change(-SettingsPanel::kVolumeStep); });
    Slider& bar = Bar(row, "Bar", {190, 0}, {200, 48}, kGold, Color::Rgb(50, 44, 70));
    bar.SetMaxValue(1.0f);
    TextButton(row, "Up", "＋", {360, 0}, {100, 100}, kPanelLight,
               [change] { change(SettingsPanel::kVolumeStep); });
    // The percentage goes into the bar's own "Text" child. The lookup is unchecked, so Bar has to
    // create a child of that name with a Text on it.
    Text& value = *bar.gameObject().Find("Text")->GetComponent<Text>();
    value.SetFontSize(kMinTextSize + 3);
    (music ? panel.musicSlider : panel.effectsSlider) = bar.RefAs<Slider>();
    (music ? panel.musicText : panel.effectsText) = value.RefAs<Text>();
}

} // namespace

GameObject& BuildSettingsPanel(GameObject& parent) {
    GameObject& shade = Popup(parent, "SettingsPanel", {960, 1200});
    auto& panel = shade.AddComponent<SettingsPanel>();
    GameObject& box = *shade.Find("Box");
    Label(box, "Title", "設定", 64, {0, 440}, {800, 100}, kGold);
    VolumeRow(box, panel, "Music", "音楽の音量", 280, true);
    VolumeRow(box, panel, "Effects", "効果音の音量", 130, false);

    Label(box, "SpeedCaption", "バトルの速さ", 40, {-250, -20}, {360, 80}, kText, TextAnchor::MiddleLeft);
    SettingsPanel* p = &panel;
    // The centres lie at x = 20, 195 and 370; with buttons 150 wide, 25 stays free between
    // neighbours. `speed` is copied into each listener, so each button keeps its own value.
    for (std::size_t i = 0; i < 3; ++i) {
        const int speed = kSpeeds[i];
        panel.speedButtons[i] = TextButton(box, "Speed" + std::to_string(speed), std::to_string(speed) + "x",
                                           {20 + 175 * float(i), -20}, {150, 100}, kPanelLight,
                                           [p, speed] { p->SetSpeed(speed); })
                                    .RefAs<Button>();
    }

    Label(box, "FullscreenCaption", "フルスクリーン", 40, {-250, -170}, {360, 80}, kText,
          TextAnchor::MiddleLeft);
    Button& full = TextButton(box, "FullscreenButton", "オフ", {190, -170}, {300, 100}, kPanelLight,
                              [p] { p->ToggleFullscreen(); });
    // Keeps the button's caption, which Refresh switches between オン and オフ; the オフ given above is
    // a placeholder.
    panel.fullscreenText = full.gameObject().Find("Text")->GetComponent<Text>()->RefAs<Text>();

    Label(box, "NameCaption", "名前", 40, {-250, -320}, {360, 80}, kText, TextAnchor::MiddleLeft);
    Text& name = Label(box, "NameText", "", 36, {20, -320}, {300, 80}, kGold, TextAnchor::MiddleLeft);
    name.SetBestFit(31);
    panel.nameText = name.RefAs<Text>();
    TextButton(box, "NameButton", "変更", {300, -320}, {200, 120}, kPanelLight, [p] { p->OpenNamePanel(); });

    Label(box, "Note", "バトルを途中でやめるときは「リタイア」で確認が出ます", 32, {0, -420}, {900, 60},
          kTextDim);
    TextButton(box, "CloseButton", "閉じる", {0, -520}, {420, 120}, kPanelLight, [p] { p->Close(); });
    // Built under the shade, so it disappears along with the settings, and its message to its
    // parent reaches the "Refresh" exposed in Awake.
    panel.namePanel = BuildNamePanel(shade).ref();
    shade.SetActive(false);
    return shade;
}

} // namespace zt
