#pragma once

#include "platform/Component.h"

namespace zt {

// Switches pointer hits and interaction off for a whole subtree (a dragged card lets the zone under it get
// the drop).
class CanvasGroup : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kCanvasGroup;
    using KindClass = CanvasGroup;
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) {
        blocksRaycasts_ = on;
        NoteHitChange();
    }
    bool interactable = true;

private:
    bool blocksRaycasts_ = true;
};

} // namespace zt
