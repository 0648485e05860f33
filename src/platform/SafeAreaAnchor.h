#pragma once

#include "platform/Component.h"

namespace zt {

// Keeps an object anchored to the screen's top or bottom edge clear of what covers that edge (a notch, a
// home bar): its offset from the edge is the one it was built with plus the screen's inset there. The world
// moves it again whenever the screen changes shape.
class SafeAreaAnchor final : public Component {
public:
    enum class Edge { Top, Bottom };
    SafeAreaAnchor(Edge edge, float offset) : edge_(edge), offset_(offset) {}
    void Awake() override { Apply(); }
    void Apply();

private:
    Edge edge_;
    float offset_; // the anchored position's y with no inset
};

} // namespace zt
