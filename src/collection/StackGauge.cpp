/*
 * Works out how many copies a level needs and draws copies against need as a bar. BuildStackGauge
 * creates the child path that SetStackGauge later looks up to colour the fill, so the names in
 * both must agree.
 */
#include "collection/StackGauge.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace zt {

// The square is taken in 64 bits and capped: level 46340 still gives 2147395601, level 46341 gives
// INT_MAX.
int NextLevelStack(int level) {
    if (level <= 0) {
        return 1;
    }
    // L² + 1 at once: a loop per level took seconds for a deck of high levels, and the square must not
    // overflow.
    return int(std::min<std::int64_t>(std::int64_t(level) * level + 1, INT_MAX));
}

void SetStackGauge(Slider& slider, int value, int maxValue, Text& text) {
    slider.SetMaxValue(float(maxValue));
    slider.SetValue(float(value));
    text.SetText(std::to_string(value) + "/" + std::to_string(maxValue));
    if (GameObject* fill = slider.gameObject().Find("Fill Area/Fill")) {
        if (auto* image = fill->GetComponent<Image>()) {
            // Reaching the need counts as full: 4/5 is still filling, 5/5 is full.
            image->SetColor(value < maxValue ? kStackGaugeFilling : kStackGaugeFull);
        }
    }
}

Slider& BuildStackGauge(GameObject& parent, Vec2 pos, Vec2 size, float fontSize) {
    GameObject& gauge = ui::Panel(parent, "Slider", pos, size, Color::Rgb(16, 14, 26, 230), size.y * 0.5f);
    gauge.GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& area = gauge.CreateChild("Fill Area");
    area.rect().StretchToParent();
    area.rect().sizeDelta = {-6, -6};
    // The radius shrinks by the same 3 as the inset on each side: a gauge 40 high has 20 outside
    // and 17 inside.
    GameObject& fill = ui::Panel(area, "Fill", {0, 0}, {0, 0}, kStackGaugeFilling, size.y * 0.5f - 3);
    fill.GetComponent<Image>()->SetRaycastTarget(false);
    Text& label = ui::Label(area, "Text", "", fontSize, {0, 0}, {0, 0}, ui::kText);
    label.gameObject().rect().StretchToParent();
    label.SetOutline(2, Color{0, 0, 0, 0.85f});
    label.SetWrap(false);
    auto& slider = gauge.AddComponent<Slider>();
    slider.SetFill(fill);
    return slider;
}

} // namespace zt
