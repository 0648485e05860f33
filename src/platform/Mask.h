#pragma once

#include "platform/Component.h"

namespace zt {

// Clips the drawing and the pointer hits of the children to this object's rectangle.
class Mask : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kMask;
    using KindClass = Mask;
};

} // namespace zt
