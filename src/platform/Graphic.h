#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace zt {

// Something drawn in its object's rectangle. By default it catches pointer hits.
class Graphic : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kGraphic;
    using KindClass = Graphic;
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) {
        raycastTarget_ = on;
        NoteHitChange();
    }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace zt
