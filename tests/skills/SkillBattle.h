#pragma once

#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "skills/SkillRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace zt::test {

// A battle without any screen: the controller, an enemy with only its state label, and the player's values.
// Enemy: HP 1000 of 1000, guard 10, attack 20, heal 15, acts in 3 turns, water, no state.
// Player: HP 50 of 50, guard 0. No card played yet.
class SkillBattle {
public:
    SkillBattle()
        : bm(t.world().CreateObject("BattleManager").AddComponent<BattleManager>()),
          enemy(t.world().CreateObject("Enemy").AddComponent<BattleMonster>()),
          stateText(t.world().CreateObject("StateText").AddComponent<Text>()) {
        bm.battleMonster = enemy.RefAs<BattleMonster>();
        enemy.stateText = stateText.RefAs<Text>();
        enemy.maxHP = enemy.hp = 1000;
        enemy.guard = 10;
        enemy.attack = 20;
        enemy.heal = 15;
        enemy.actionTurn = 3;
        enemy.element = "水";
        enemy.state.reset();
        bm.playerHP = bm.playerMaxHP = 50;
        bm.playerGuard = 0;
        bm.useSkillID = 0;
        bm.beforeCritical = false;
    }

    struct Outcome {
        int result;
        bool critical;
    };

    // Plays a level-1 card of `code` as card `combo` of the turn, the way the battle does.
    Outcome Play(std::string_view code, int combo, int value = 10, int effectRatio = 0,
                 float criRatio = 100.0f) {
        auto skill = MakeSkill(code, value, "", effectRatio, 1);
        if (!skill) {
            ADD_FAILURE() << "no skill " << code;
            return {0, false};
        }
        bm.comboCount = combo;
        const int result = skill->SkillUse(bm, combo, criRatio);
        return {result, skill->criticalFlag};
    }

    TestWorld t;
    BattleManager& bm;
    BattleMonster& enemy;
    Text& stateText;
};

// The state as text for readable failures; "" for none.
inline std::string StateOf(const BattleMonster& enemy) {
    return enemy.state.value_or("");
}

} // namespace zt::test
