#include "battle/DamageTextScript.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <utility>

namespace zt {

void DamageTextScript::Awake() {
    start_ = std::as_const(gameObject()).rect().anchoredPosition;
}

void DamageTextScript::Update(float dt) {
    if (posY < rise) {
        posY = std::min(posY + dt * 1500.0f, rise); // whatever the frame rate, it stops where it should
        gameObject().rect().anchoredPosition = {start_.x, start_.y + posY};
    }
}

} // namespace zt
