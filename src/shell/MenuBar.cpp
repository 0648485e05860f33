/*
 * Lays out the menu bar from one table, whose rows give a button's object name, its label, the
 * scene it stands for and the MenuManager method it calls. BuildMenuBar puts the manager on the
 * bar itself, walks the table to make the buttons, and marks the one whose scene is active.
 */
#include "shell/MenuBar.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/MenuManager.h"
#include "shell/ShellWidgets.h"

#include <iterator>

namespace zt {

namespace {

struct MenuEntry {
    const char* name;
    const char* label;
    const char* scene;
    void (MenuManager::*go)();
};

const MenuEntry kEntries[] = {
    {"TopButton", "トップ", "Top", &MenuManager::TopScene},
    {"DeckButton", "デッキ", "Deck", &MenuManager::DeckScene},
    {"DungeonButton", "ダンジョン", "Dungeon", &MenuManager::DungeonScene},
    {"PackButton", "ショップ", "Pack", &MenuManager::PackScene},
    {"MissionButton", "ミッション", "Mission", &MenuManager::AchieveScene},
};

// Five thumb-sized targets with a thumb's gap between them across the 1080-wide bar.
constexpr float kButtonWidth = 196.0f;
constexpr float kButtonGap = 22.0f;
constexpr float kButtonHeight = 122.0f;

} // namespace

MenuManager& BuildMenuBar(GameObject& canvas) {
    GameObject& bar = canvas.CreateChild("MenuBar");
    bar.rect().anchorMin = {0, 0};
    bar.rect().anchorMax = {1, 0};
    bar.rect().pivot = {0.5f, 0};
    bar.rect().anchoredPosition = {0, kBannerHeight};
    // The anchors already span the parent's width, so 0 adds nothing to it; only the height is
    // set.
    bar.rect().sizeDelta = {0, kMenuBarHeight};
    bar.AddComponent<Image>().SetColor(palette::kPanelDeep);
    auto& menu = bar.AddComponent<MenuManager>();

    const std::string& open = canvas.world().activeSceneName();
    const std::size_t count = std::size(kEntries);
    // Centres the row whatever the count: with 5 entries the step is 218, the first centre is -436
    // and the last 436, so the outer edges, 534 from the middle, stay inside the half width of
    // 540.
    const float first = -(float(count) - 1.0f) * 0.5f * (kButtonWidth + kButtonGap);
    for (std::size_t i = 0; i < count; ++i) {
        const MenuEntry& e = kEntries[i];
        // The table's scene must match the active scene's name exactly, or the button stays unlit.
        const bool here = open == e.scene;
        Button& button = AddButton(bar, e.name, e.label, {first + float(i) * (kButtonWidth + kButtonGap), 0},
                                   {kButtonWidth, kButtonHeight}, here ? palette::kCrimson : palette::kButton,
                                   [&menu, go = e.go] { (menu.*go)(); });
        if (auto* text = button.gameObject().GetComponentInChildren<Text>()) {
            text->SetFontSize(36);
            text->SetColor(here ? palette::kGold : palette::kParchment);
        }
    }
    return menu;
}

} // namespace zt
