#pragma once

#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace zt {

class GameObject;
class World;

// What a phone asks of a screen, in layout units of the 1080-wide layout (a 390 CSS px wide phone shows
// 2.77 of them to a CSS pixel): text an eye can read and targets a thumb can hit.
struct LayoutFloors {
    float text = 31.0f;      // 11 CSS px
    float bodyText = 39.0f;  // 14 CSS px, for running text (more than one line)
    float target = 122.0f;   // 44 x 44 CSS px
    float targetGap = 22.0f; // 8 CSS px between two targets' hit areas, unless both are 1.5 x the target
};

// One text or target under a floor: the object's path and what is wrong with it.
struct LayoutFinding {
    std::string path;
    std::string problem;
    friend bool operator==(const LayoutFinding&, const LayoutFinding&) = default;
};

// Every shown text and every target the pointer can reach on the screen as it stands, measured as drawn
// (after shrinking to fit, scaled with its parents).
std::vector<LayoutFinding> AuditLayout(World& world, const LayoutFloors& floors = {});

// The text's size as drawn: its font size after shrinking to fit, times its scale on the canvas.
float DrawnTextSize(const GameObject& object);
// Whether a press at the object's centre reaches it (not covered, not clipped away, on the screen).
bool ReachableTarget(World& world, const GameObject& object);
// How far apart two rectangles are: 0 when they touch or overlap.
float RectGap(const Rect& a, const Rect& b);

} // namespace zt
