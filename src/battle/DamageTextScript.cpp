#include "battle/DamageTextScript.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace zt {

void DamageTextScript::Awake() {
    rt = &gameObject().rect();
    start_ = rt->anchoredPosition;
}

void DamageTextScript::Update(float dt) {
    if (posY < rise) {
        posY = std::min(posY + dt * 1500.0f, rise); // whatever the frame rate, it stops where it should
        rt->anchoredPosition = {start_.x, start_.y + posY};
        gameObject().MarkLayoutDirty(); // written through the kept rectangle, so say it moved
    }
}

} // namespace zt
