/*
 * Runs the real battle scene on top of the process services, using the shipped assets and
 * simulated time. The constructor registers everything the scene needs and opens the start scene;
 * Open then loads a battle and waits for the draw phase. The other helpers read or click through
 * bm, so Open must come first.
 */
#pragma once

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "support/ServicesFixture.h"

namespace zt::test {

// The real battle screen over the shipped tables, on the simulated clock.
class BattleFixture {
public:
    explicit BattleFixture(int dungeonID = 0) {
        f.t.resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
        RegisterBattleTemplates(f.t.resources);
        f.t.scenes.Register("Battle", BuildBattleScene);
        f.t.scenes.Register("TutorialBattle", BuildTutorialBattleScene);
        f.Open();
        // The profile object exists once f.Open() has run the start scene, so the dungeon is
        // chosen after it and before a battle loads.
        f.profile().dungeonID = dungeonID;
    }

    // Opens the battle and waits until the first player turn's draw phase.
    BattleManager& Open(const std::string& scene = "Battle") {
        driver().LoadScene(scene);
        bm = driver().Find("Canvas/BattleManager")->GetComponent<BattleManager>();
        driver().WaitUntil([this] { return DrawReady(); }, 10);
        return *bm;
    }

    bool DrawReady() const {
        // The button pointer is tested before use, because this is polled while the screen may
        // still be building.
        return bm->drawPanel->activeInHierarchy() && bm->buttons[0] && bm->buttons[0]->interactable();
    }
    bool PlayReady() const { return bm->playerActionTurn; }

    // Guesses wrong at once: the chain ends with two cards.
    void MissGuess() {
        const bool higherIsWrong = bm->beforeNumber == 14;
        driver().Click(higherIsWrong || bm->beforeNumber > 8 ? "Canvas/DrawPanel/HighButton"
                                                             : "Canvas/DrawPanel/LowButton");
    }
    void WaitPlay() {
        driver().WaitUntil([this] { return PlayReady(); }, 10);
    }

    std::vector<GameObject*> Hand() const {
        std::vector<GameObject*> cards;
        for (const auto& c : bm->handArea->children()) {
            // Destroyed cards can still be listed among the children, so they are filtered out
            // along with the placeholder.
            if (!c->destroyed() && c->name() != "Placeholder") {
                cards.push_back(c.get());
            }
        }
        return cards;
    }

    UiDriver& driver() { return f.t.driver(); }
    World& world() { return f.t.world(); }
    BattleMonster& enemy() { return *bm->battleMonster; }

    ServicesFixture f;
    BattleManager* bm = nullptr;
};

} // namespace zt::test
