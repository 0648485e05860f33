#pragma once

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace zt {

class BattleManager;
struct MonsterCard;

// A drawn card: knows its record and opens the card detail popup when tapped.
class BattleCardObj final : public Component, public IPointerClickHandler {
public:
    Ref<BattleManager> battleManager;
    int cardID = 0;
    MonsterCard* monster = nullptr;

    void Awake() override;
    void DetailOn();
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace zt
