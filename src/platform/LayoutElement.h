#pragma once

#include "platform/Component.h"

namespace zt {

// Overrides the size a layout group gives this object; negative means "not set". No flexible size.
// Every setter marks the object's layout stale (and the row around it), so the kept layout never misses one.
class LayoutElement : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kLayoutElement;
    using KindClass = LayoutElement;

    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float width) { SetLayoutInput(preferredWidth_, width); }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float height) { SetLayoutInput(preferredHeight_, height); }
    // Left where it is by the row it sits in.
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { SetLayoutInput(ignoreLayout_, ignore); }

private:
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    bool ignoreLayout_ = false;
};

// Resizes its object to the preferred size of its layout group (a scroll view's content), along the axes that
// are switched on; the setters mark the object's layout stale.
class ContentSizeFitter : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kFitter;
    using KindClass = ContentSizeFitter;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { SetLayoutInput(horizontal_, on); }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { SetLayoutInput(vertical_, on); }

private:
    bool horizontal_ = false;
    bool vertical_ = false;
};

} // namespace zt
