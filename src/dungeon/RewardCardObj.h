#pragma once

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace zt {

class TmpRewardPanel;
struct MonsterCard;

// A candidate entry: a tap opens its details.
class RewardCardObj final : public Component, public IPointerClickHandler {
public:
    MonsterCard* monster = nullptr;
    Ref<TmpRewardPanel> tmpRewardPanel;

    void Awake() override;
    void DetailOn();
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace zt
