/*
 * Declares a drop target that takes a dragged card only in the player's action turn and only while
 * it holds no other.
 */
#pragma once

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace zt {

class BattleManager;
class SoundManager;

// The holder: keeps one card aside for a later turn.
class HolderZone : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IDropHandler {
public:
    Ref<BattleManager> battleManager;
    Ref<SoundManager> soundManager;
    Ref<Component> t;

    void Awake() override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData&) override {}
    void OnDrop(PointerEventData& e) override;
    // True when a live child carries a BattleCardObj; other children do not fill the holder.
    bool Holding() const;
};

} // namespace zt
