#pragma once

#include "platform/Component.h"

namespace zt {

struct MonsterCard;

// What a player turn counts and holds while it lasts: each turn starts them again, so the suspended run,
// taken at a turn's start, keeps none of them.
struct TurnCounters {
    int comboCount = 0;
    int chainCount = 0;
    // The number shown before the latest draw, and the one drawn.
    int beforeNumber = 0;
    int nowNumber = 0;
    // The draw is over and the hand can be played.
    bool playerActionTurn = false;
    // The hand card the player picked up or tapped, and its object.
    MonsterCard* selectedCard = nullptr;
    Ref<GameObject> selectedCardObj;
};

} // namespace zt
