#pragma once

#include "platform/Geometry.h"
#include "ui/Palette.h"

#include <functional>
#include <string>

namespace zt {

class Button;
class GameObject;
class Text;

// The game's palette (ui/Palette.h) under the shell's names, with the few colours of its own: the crimson of
// the main actions and the deeper shade of the platform overlays.
namespace palette {
inline constexpr Color kNight = ui::kBackground;
inline constexpr Color kPanel = ui::kPanel;
inline constexpr Color kPanelDeep = Color::Rgb(28, 25, 42);
inline constexpr Color kParchment = ui::kText;
inline constexpr Color kMuted = ui::kTextDim;
inline constexpr Color kGold = ui::kGold;
inline constexpr Color kCrimson = Color::Rgb(150, 38, 52);
inline constexpr Color kButton = ui::kPanelLight;
inline constexpr Color kShade = Color{0.0f, 0.0f, 0.0f, 0.82f};
} // namespace palette

// A label that lets clicks through to what lies under it.
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
               Vec2 box, Color color = palette::kParchment);
// A rounded, pictureless panel.
GameObject& AddPanel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                     float radius = 28.0f);
// A rounded button with a centred label in its child "Text".
Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size,
                  Color color, std::function<void()> onClick);

} // namespace zt
