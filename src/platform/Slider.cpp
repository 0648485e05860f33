/*
 * Keeps a value within two bounds and shows it by stretching the fill child through its anchors.
 * Changes of value, bounds or fill all end in Refresh.
 */
#include "platform/Slider.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace zt {

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

// Like a toolkit slider, the stored value stays within min..max.
void Slider::SetValue(float v) {
    // The bounds are sorted because std::clamp needs them in order, and setting one before the
    // other may cross them for a while.
    value_ = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    Refresh();
}

float Slider::NormalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span == 0.0f ? 0.0f : std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::SetFill(GameObject& fill) {
    fill_ = fill.ref();
    Refresh();
}

void Slider::Refresh() {
    if (GameObject* f = fill_.Get()) {
        RectTransform& r = f->rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {NormalizedValue(), 1};
        r.sizeDelta = {0, 0};
        r.anchoredPosition = {0, 0};
        r.pivot = {0, 0.5f};
    }
}

} // namespace zt
