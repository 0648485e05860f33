#pragma once

#include "platform/Graphic.h"

#include <vector>

namespace zt {

// Strokes through points inside its object's rectangle, in its colour: the lines of charts and diagrams.
// Points are fractions of the rectangle (0, 0 its lower left, 1, 1 its upper right), so the drawing follows
// the rectangle when a layout resizes it. Each point can carry a round dot, which also rounds the joins.
class Polyline : public Graphic {
public:
    Polyline() { SetRaycastTarget(false); }

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    // Canvas units, before the object's scale.
    float thickness() const { return thickness_; }
    void SetThickness(float t) { thickness_ = t; }
    // The diameter of the dot on every point; 0 draws none.
    float dotSize() const { return dotSize_; }
    void SetDotSize(float size) { dotSize_ = size; }

private:
    std::vector<Vec2> points_;
    float thickness_ = 4.0f;
    float dotSize_ = 0.0f;
};

} // namespace zt
