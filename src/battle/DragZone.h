#pragma once

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace zt {

class BattleManager;
class SoundManager;

// The field: a card dropped here in the play phase is played.
class DragZone : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IDropHandler {
public:
    Ref<BattleManager> battleManager;
    Ref<SoundManager> soundManager;
    Ref<Component> t;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData&) override {}
    void OnDrop(PointerEventData& e) override;
};

} // namespace zt
