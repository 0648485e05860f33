#pragma once

#include "platform/Geometry.h"

namespace zt {

class GameObject;
class Slider;
class Text;

// Copies a card at `level` needs for its next level: L² + 1 (2, 5, 10 ...); a level of 0 or less needs 1.
int NextLevelStack(int level);

// The gauge's fill while copies are still missing, and once there are enough.
inline constexpr Color kStackGaugeFilling{0.5f, 0.6f, 0.8f, 1.0f};
inline constexpr Color kStackGaugeFull{0.8f, 0.3f, 0.3f, 1.0f};

// Shows copies against need: the bar, "value/maxValue" in `text`, and the fill colour of the slider's child
// "Fill Area/Fill".
void SetStackGauge(Slider& slider, int value, int maxValue, Text& text);

// A gauge named "Slider" under `parent`, with the children "Fill Area/Fill" and "Fill Area/Text" that the
// deck editor and the shop address by path. Starts empty, with no text.
Slider& BuildStackGauge(GameObject& parent, Vec2 pos, Vec2 size, float fontSize);

} // namespace zt
