#pragma once

#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace zt {

// A number that rises a little from where it appears, then stays.
class DamageTextScript : public Component {
public:
    DamageTextScript() { WantFrames(); }
    RectTransform* rt = nullptr;
    float posY = 0.0f;

    void Awake() override;
    void Update(float dt) override;
};

} // namespace zt
