/*
 * Gives the menu tests a running game: it registers the shipped assets and the menu and battle
 * scenes, then opens a first screen so that the profile and tables exist. A test then edits
 * `profile()`, calls `Open`, and works the screen by object paths through the driver. `Saved`
 * reads the file on disk rather than the profile, so it tells whether a change was really stored.
 */
#pragma once

#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "collection/DeckScreen.h"
#include "collection/ShopScreen.h"
#include "dungeon/DungeonScreen.h"
#include "dungeon/MissionScreen.h"
#include "support/ServicesFixture.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zt::test {

// The menu screens over the shipped tables, on the simulated clock, after a first screen with the process
// services.
class MenuFixture {
public:
    // Folder, templates and scenes are registered before `f.Open()`, because opening the first
    // screen loads the tables. The fixed date keeps day changes under the test's control.
    explicit MenuFixture(LocalDate date = {2026, 12, 22}) : f(date) {
        f.t.resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
        RegisterBattleTemplates(f.t.resources);
        f.t.scenes.Register("Deck", BuildDeckScene);
        f.t.scenes.Register("Pack", BuildShopScene);
        f.t.scenes.Register("Dungeon", BuildDungeonScene);
        f.t.scenes.Register("Mission", BuildMissionScene);
        f.t.scenes.Register("Battle", BuildBattleScene);
        f.t.scenes.Register("TutorialBattle", BuildTutorialBattleScene);
        f.Open();
    }

    void Open(const std::string& scene) { driver().LoadScene(scene); }

    // What Escape does: the frontmost shown object that answers "Back" gets it.
    bool PressBack() {
        // Each match found later in the walk replaces the one before, so what remains is the last
        // in tree order. Without any match the result is false and no message is sent.
        GameObject* frontmost = nullptr;
        for (GameObject* root : world().Roots()) {
            FindFrontmost(*root, frontmost);
        }
        const bool handled = frontmost != nullptr && frontmost->SendMessage("Back");
        // One frame passes so that the effects of the message can be checked right away.
        driver().Frame();
        return handled;
    }

    // The value stored under `key` in the save file, as written ("" when absent).
    std::string Saved(const std::string& key) const {
        std::string bytes = f.ReadSave();
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
            bytes.erase(0, 3);
        }
        // With exceptions turned off, malformed text gives a value that is not an object, so a
        // broken file ends in "" like an absent key.
        const nlohmann::json file = nlohmann::json::parse(bytes, nullptr, false);
        if (!file.is_object() || !file.contains("keys") || !file.contains("values")) {
            return "";
        }
        const auto& keys = file["keys"];
        // The two arrays are parallel; the loop stops at the shorter one. Values are expected to
        // be strings, numbers included.
        for (std::size_t i = 0; i < keys.size() && i < file["values"].size(); ++i) {
            if (keys[i] == key) {
                return file["values"][i].get<std::string>();
            }
        }
        return "";
    }
    // Lists are saved as an object around the array: {0, 1} becomes {"target":[0,1]}, ready to
    // compare with `Saved`.
    static std::string ListText(const std::vector<int>& list) {
        return nlohmann::json{{"target", list}}.dump();
    }

    std::string Text(std::string_view path) { return driver().TextOf(path); }
    bool Visible(std::string_view path) { return driver().IsVisible(path); }

    UiDriver& driver() { return f.t.driver(); }
    World& world() { return f.t.world(); }
    GameData& profile() { return f.profile(); }

    ServicesFixture f;

private:
    static void FindFrontmost(GameObject& o, GameObject*& frontmost) {
        // A hidden object ends the walk here, so nothing beneath it can receive Back, even if it
        // is active itself.
        if (!o.activeSelf() || o.destroyed()) {
            return;
        }
        for (const auto& c : o.components()) {
            if (c->enabled() && c->Exposes("Back")) {
                frontmost = &o;
            }
        }
        for (const auto& child : o.children()) {
            FindFrontmost(*child, frontmost);
        }
    }
};

} // namespace zt::test
