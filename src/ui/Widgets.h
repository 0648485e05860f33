#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/Palette.h"

#include <functional>
#include <string>

namespace zt {
class World;
}

namespace zt::ui {

// Small builders shared by every screen, so the look stays one.
GameObject& Node(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size);
GameObject& Panel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                  float radius = 28);
Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
            Vec2 box, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
// A square picture that takes no hits (a rating's mark, a score's band).
Image& Mark(GameObject& parent, const std::string& name, Vec2 pos, float size, const std::string& picture);
// A rounded button with a label child "Text"; `onClick` runs on a click while interactable.
Button& TextButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                   Color color, std::function<void()> onClick, Color textColor = Color::Rgb(250, 244, 230));
// A bar with a fill child "Fill" and a label child "Text".
Slider& Bar(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, Color back);
// A full-screen dimmer that swallows presses, with a centred box child "Box".
GameObject& Popup(GameObject& parent, const std::string& name, Vec2 boxSize, Color boxColor = kPanel);
void Anchor(GameObject& o, Vec2 anchor); // anchors and pivot at the same point
// A screen's root "Canvas" over the whole window with the background colour, and a full-size layer under it.
// A grid of cards that scrolls down inside `view` (which gets the scrolling) and grows with its cards; the
// grid is returned for its alignment.
GridLayoutGroup& ScrollingGrid(GameObject& view, const std::string& name, Vec2 cellSize, Vec2 spacing,
                               int columns, Padding padding);
GameObject& ScreenCanvas(World& world);
// Fits a built screen to any portrait shape: what was laid out on the 9:16 canvas about its centre is pinned
// to the nearer edge (wholly above the middle to the top, wholly below to the bottom), what spans the middle
// and much of the height (a list, a page, a backdrop) stretches with it: the middle grows. On a 9:16 screen
// every object stays exactly where it was. What is pinned to an edge keeps clear of the notch and the home
// bar. Objects that animate are left centred, as their clips place them about the centre; layers over the
// whole screen are gone through too.
void FitToScreen(GameObject& canvas);
GameObject& ScreenLayer(GameObject& canvas, const std::string& name);

} // namespace zt::ui
