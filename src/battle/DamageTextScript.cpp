#include "battle/DamageTextScript.h"

#include "platform/GameObject.h"

namespace zt {

void DamageTextScript::Awake() {
    rt = &gameObject().rect();
}

void DamageTextScript::Update(float dt) {
    if (posY < 80.0f) {
        posY += dt * 1500.0f;
        rt->anchoredPosition = {0.0f, posY};
        gameObject().MarkLayoutDirty(); // written through the kept rectangle, so say it moved
    }
}

} // namespace zt
