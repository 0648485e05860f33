/*
 * Lets the player pick a leaderboard name by stepping through two fixed lists, whose current
 * entries joined together are the name. The arrow buttons move an index and Refresh rewrites the
 * texts from both indexes. Nothing is stored until Decide, which writes the preferences first and
 * then sends the name to the game services, whose answer arrives in a callback. BuildNamePanel
 * creates the widgets, hands them to the component and leaves the panel hidden; each activation
 * runs OnEnable, which looks up the name in use.
 */
#include "collection/NamePanel.h"

#include "collection/SoundManager.h"
#include "platform/PlatformServices.h"
#include "platform/World.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

constexpr Vec2 kArrow = {130, 130};
constexpr Vec2 kWide = {380, 130};

// Moves an index round a list in either direction. The sum is signed because a step back from 0
// would wrap in std::size_t: with 10 entries, 0 - 1 gives -1, the remainder stays -1, adding 10
// makes 9. Going forward from 9 gives 10 and so 0. The count must not be 0.
std::size_t Step(std::size_t at, int step, std::size_t count) {
    const auto n = static_cast<long long>(count);
    return static_cast<std::size_t>(((static_cast<long long>(at) + step) % n + n) % n);
}

// One row of arrow, text, arrow; `title` decides which index the arrows move and which of the
// panel's references receives the text. The listeners copy the pointer and the flag, as they run
// long after this function has returned.
void Chooser(GameObject& box, NamePanel& panel, const char* name, float y, bool title) {
    GameObject& row = Node(box, name, {0, y}, {880, 140});
    NamePanel* p = &panel;
    TextButton(row, "Prev", "◀", {-330, 0}, kArrow, kPanelLight,
               [p, title] { title ? p->StepTitle(-1) : p->StepName(-1); });
    Text& label = Label(row, "Text", "", 48, {0, 0}, {460, 120}, kText);
    label.SetBestFit(32);
    TextButton(row, "Next", "▶", {330, 0}, kArrow, kPanelLight,
               [p, title] { title ? p->StepTitle(1) : p->StepName(1); });
    (title ? panel.titleText : panel.nameText) = label.RefAs<Text>();
}

} // namespace

// Each title ends in の, so simply appending a name reads as one phrase: "旅の" and "リク" make "旅のリク".
// Neither list may become empty, since the indexes start at 0 and are used unchecked.
const std::vector<std::string>& NamePanel::Titles() {
    static const std::vector<std::string> titles = {"旅の",   "疾風の", "紅蓮の",   "銀月の", "星読みの",
                                                    "蒼天の", "鋼の",   "夜明けの", "森の",   "さすらいの"};
    return titles;
}

const std::vector<std::string>& NamePanel::Names() {
    static const std::vector<std::string> names = {"リク", "ユイ", "カイ", "レン",   "アオ",
                                                   "ハル", "ソラ", "ナギ", "コハク", "ヒナタ"};
    return names;
}

void NamePanel::Awake() {
    Expose("Back", [this] { Close(); });
}

// Opens on the name in use when it is one of ours, else on the first choice.
void NamePanel::OnEnable() {
    const GameServicesClient* services = world().platform().gameServices;
    const std::string current = services != nullptr ? services->PlayerName() : std::string();
    // Tries each pairing, because the stored name is one string with no mark where the title ends.
    // Without a match both indexes keep their values: 0 at first, later wherever the player last
    // left them.
    for (std::size_t t = 0; t < Titles().size(); ++t) {
        for (std::size_t n = 0; n < Names().size(); ++n) {
            if (Titles()[t] + Names()[n] == current) {
                title_ = t;
                name_ = n;
            }
        }
    }
    // Also replaces the result line left over from an earlier Decide.
    if (Text* status = statusText.Get()) {
        status->SetText(current.empty() ? "" : "いまの名前: " + current);
    }
    Refresh();
}

void NamePanel::Refresh() {
    if (Text* t = titleText.Get()) {
        t->SetText(Titles()[title_]);
    }
    if (Text* n = nameText.Get()) {
        n->SetText(Names()[name_]);
    }
    if (Text* preview = previewText.Get()) {
        preview->SetText(Chosen());
    }
}

void NamePanel::StepTitle(int step) {
    title_ = Step(title_, step, Titles().size());
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Select();
    }
    Refresh();
}

void NamePanel::StepName(int step) {
    name_ = Step(name_, step, Names().size());
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Select();
    }
    Refresh();
}

std::string NamePanel::Chosen() const {
    return Titles()[title_] + Names()[name_];
}

// The preferences come first, so the choice is kept there even with no game services or when
// sending fails.
void NamePanel::Decide() {
    const std::string name = Chosen();
    if (Preferences* prefs = world().platform().preferences) {
        prefs->SetPlayerName(name);
    }
    GameServicesClient* services = world().platform().gameServices;
    if (services == nullptr) {
        return;
    }
    if (Text* status = statusText.Get()) {
        status->SetText("名前を送っています…");
    }
    // The answer may come after the screen is gone, so the callback holds references it can test
    // instead of `this`.
    const Ref<Text> status = statusText;
    const Ref<GameObject> self = gameObject().ref();
    services->SetPlayerName(name, [status, self](bool ok) {
        if (Text* s = status.Get()) {
            s->SetText(ok ? "名前を変更しました"
                          : "サーバーに届きませんでした。\nあとでもう一度お試しください");
        }
        // The parent is the settings panel, which exposes "Refresh" and rereads its name line.
        // This happens after a failure as well.
        if (GameObject* panel = self.Get(); panel != nullptr && panel->parent() != nullptr) {
            panel->parent()->SendMessage("Refresh");
        }
    });
}

void NamePanel::Close() {
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Cancel();
    }
    gameObject().SetActive(false);
}

GameObject& BuildNamePanel(GameObject& parent) {
    GameObject& shade = Popup(parent, "NamePanel", {960, 1000});
    auto& panel = shade.AddComponent<NamePanel>();
    GameObject& box = *shade.Find("Box");
    Label(box, "Title", "名前の変更", 64, {0, 400}, {800, 100}, kGold);
    Label(box, "Caption", "ランキングに表示される名前", 34, {0, 320}, {880, 50}, kTextDim);
    Text& preview = Label(box, "Preview", "", 60, {0, 210}, {880, 110}, kGold);
    preview.SetBestFit(36);
    panel.previewText = preview.RefAs<Text>();
    Chooser(box, panel, "TitleChoice", 80, true);
    Chooser(box, panel, "NameChoice", -100, false); // 180 apart: no thumb presses both
    Text& status = Label(box, "Status", "", 34, {0, -230}, {880, 100}, kTextDim);
    status.SetWrap(true);
    panel.statusText = status.RefAs<Text>();
    NamePanel* p = &panel;
    TextButton(box, "DecideButton", "決定", {-210, -390}, kWide, kAccent, [p] { p->Decide(); });
    TextButton(box, "CloseButton", "閉じる", {210, -390}, kWide, kPanelLight, [p] { p->Close(); });
    // Hidden last, once the references are set; showing it again is what triggers OnEnable.
    shade.SetActive(false);
    return shade;
}

} // namespace zt
