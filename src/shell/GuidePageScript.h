#pragma once

#include "platform/Component.h"

#include <functional>

namespace zt {

// A how-to-play page that lays itself out the first time it is shown: wrapping its text with the font's real
// widths is the costliest part of opening the top screen, and the player sees the title page first.
class GuidePageScript : public Component {
public:
    explicit GuidePageScript(std::function<void(GameObject&)> fill) : fill_(std::move(fill)) {}

    void OnEnable() override;
    bool filled() const { return !fill_; }

private:
    std::function<void(GameObject&)> fill_;
};

} // namespace zt
