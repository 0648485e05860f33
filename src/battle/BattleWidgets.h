#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Slider.h"
#include "platform/Text.h"

#include <array>

namespace zt {

class BattleMonster;
class CardAreaSpaceAdjustment;
class WaveText;

// Shows or hides a part of the screen; a screen built without it (a test's, a replay's) has nothing to show.
inline void SetShown(const Ref<GameObject>& o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

// The battle screen's parts the controller shows, fills and moves: wired once by the screen's builder, never
// part of the run itself (a resumed run rebuilds what they show from its state).
struct BattleWidgets {
    // The enemy.
    Ref<GameObject> enemyView;
    Ref<GameObject> monsterImage;
    Ref<BattleMonster> battleMonster;
    Prefab enemyAttackObj;
    Ref<GameObject> enemyTurnText;
    // The field, the hand and the holder ("Holder", where a card is put aside).
    Ref<GameObject> cardArea;
    Ref<CardAreaSpaceAdjustment> cardAreaAdjuster;
    Prefab cardObj;
    Ref<GameObject> drawPanel;
    Ref<GameObject> handArea;
    Ref<CardAreaSpaceAdjustment> handAreaAdjuster;
    Ref<GameObject> fieldArea;
    Ref<GameObject> holderArea;
    Ref<Button> decisionButton;
    // The draw's guess buttons and marks, and the turn.
    Ref<GameObject> panel;
    std::array<Prefab, 3> resultText;
    std::array<Ref<Button>, 3> buttons;
    Ref<Button> turnEndButton;
    Ref<GameObject> playerTrunText;
    // The counters.
    Ref<GameObject> comboArea;
    Ref<Text> comboText;
    Ref<GameObject> chainArea;
    Ref<Text> chainText;
    Ref<GameObject> apArea;
    Ref<Text> apText;
    // The player.
    Ref<GameObject> HPView;
    Ref<Slider> playerHpSlider;
    Ref<Text> playerHpText;
    Ref<Text> playerGuardText;
    Prefab healObj;
    Ref<GameObject> healText;
    // Waves and maps.
    Ref<GameObject> perfectPanel;
    Ref<GameObject> wavePanel;
    Ref<WaveText> waveTextScript;
    Ref<Text> waveText;
    Ref<Image> stageImage;
    Ref<GameObject> timeText;
    // The result, the reward panel, retiring and the score.
    Ref<GameObject> resultPanel;
    Ref<Text> battleResultText;
    Ref<Text> rewardGoldText;
    Prefab getCardObj;
    Ref<GameObject> getCardsArea;
    Ref<GameObject> tmpRewardPanel;
    Ref<GameObject> retirePanel;
    Ref<GameObject> scorePanel;
    Ref<Button> rewardButton;
    Ref<GameObject> videoNotice; // under the reward button, when its video is not ready
    Ref<GameObject> newRecordObj;
    // The detail popups.
    Ref<GameObject> skillDetailPanel;
    Ref<Text> skillName;
    Ref<Text> skillDetail;
    Ref<GameObject> cardDetailPanel;
    Ref<Text> cardName;
    Ref<Text> cardSkillName;
    Ref<Text> cardSkillDetail;
};

} // namespace zt
