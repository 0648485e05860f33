#pragma once

#include "platform/Component.h"

namespace zt {

// A guess mark: shows for about a second, then removes itself.
class ResultText : public Component {
public:
    ResultText() { WantFrames(); }
    float deleteTime = 0.0f;

    void Awake() override { deleteTime = 1.0f; }
    void Update(float dt) override;
};

} // namespace zt
