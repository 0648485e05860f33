#pragma once

#include "platform/Component.h"

namespace zt {

// Overrides the size a layout group gives this object; negative means "not set". No flexible size.
class LayoutElement : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kLayoutElement;
    using KindClass = LayoutElement;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;
};

// Resizes its object to the preferred size of its layout group (a scroll view's content).
class ContentSizeFitter : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kFitter;
    using KindClass = ContentSizeFitter;
    bool horizontal = false;
    bool vertical = false;
};

} // namespace zt
