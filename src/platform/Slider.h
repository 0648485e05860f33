#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zt {

class GameObject;

// A bar showing value against maximum: the fill child's right edge sits at the value's fraction.
class Slider : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kSlider;
    using KindClass = Slider;
    float maxValue() const { return maxValue_; }
    float minValue() const { return minValue_; }
    float value() const { return value_; }
    void SetMaxValue(float v);
    void SetMinValue(float v);
    void SetValue(float v);
    float NormalizedValue() const;
    void SetFill(GameObject& fill);
    GameObject* fill() const { return fill_.Get(); }

private:
    void Refresh();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    Ref<GameObject> fill_;
};

} // namespace zt
