#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <string>

namespace zt {

class Button;
class GameObject;
class Text;

// The shell's dark fantasy palette, shared by the title pages and the platform overlays.
namespace palette {
inline constexpr Color kNight = Color::Rgb(16, 12, 24);
inline constexpr Color kPanel = Color::Rgb(36, 28, 50);
inline constexpr Color kPanelDeep = Color::Rgb(26, 20, 38);
inline constexpr Color kParchment = Color::Rgb(244, 236, 218);
inline constexpr Color kMuted = Color::Rgb(178, 166, 196);
inline constexpr Color kGold = Color::Rgb(226, 184, 96);
inline constexpr Color kCrimson = Color::Rgb(150, 38, 52);
inline constexpr Color kButton = Color::Rgb(88, 62, 120);
inline constexpr Color kShade = Color{0.0f, 0.0f, 0.0f, 0.82f};
} // namespace palette

// A label that lets clicks through to what lies under it.
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
               Color color = palette::kParchment);
// A rounded, pictureless panel.
GameObject& AddPanel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                     float radius = 28.0f);
// A rounded button with a centred label in its child "Text".
Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size,
                  Color color, std::function<void()> onClick);
// A full-screen layer that swallows every press below it.
GameObject& AddShade(GameObject& parent, const std::string& name, Color color = palette::kShade);

} // namespace zt
