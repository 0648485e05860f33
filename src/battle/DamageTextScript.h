#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace zt {

// A number that rises a little from where it appears, then stays.
class DamageTextScript : public Component {
public:
    DamageTextScript() { WantFrames(); }
    explicit DamageTextScript(float rise) : DamageTextScript() { this->rise = rise; }
    float posY = 0.0f;
    float rise = 80.0f;

    void Awake() override;
    void Update(float dt) override;

private:
    Vec2 start_; // where it was laid out to appear
};

} // namespace zt
