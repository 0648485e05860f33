#pragma once

#include "platform/Geometry.h"
#include "platform/PointerEvents.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace zt {

class World;
class GameObject;

// One pointer (mouse or a finger) turned into the events of the object tree. Hits are tested front to back in
// drawing order; a drop reaches the zone under the pointer before the drag ends on the dragged object.
class EventSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    // Distance in canvas units the pointer must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 12.0f;

    void PointerDown(Vec2 canvasPosition);
    void PointerMove(Vec2 canvasPosition);
    void PointerUp(Vec2 canvasPosition);
    void Scroll(Vec2 canvasPosition, float steps);
    // Forgets a press in progress (the window lost focus, the scene changed).
    void Cancel();

    // The object that would receive a press at this point, or nullptr.
    GameObject* HitTest(Vec2 canvasPosition);
    bool pressed() const { return pressed_; }
    bool dragging() const { return data_.dragging; }

private:
    template <class Handler> static GameObject* HandlerFor(GameObject* object);
    void UpdateHover(GameObject* hit);

    World& world_;
    PointerEventData data_;
    bool pressed_ = false;
    Ref<GameObject> pressTarget_; // the object that got the press
    Ref<GameObject> clickTarget_; // the click handler that would get the click
    Ref<GameObject> dragTarget_;  // the object with the drag handler
    std::vector<Ref<GameObject>> hovered_;
    std::vector<Ref<GameObject>> spareHovered_, spareNow_; // buffers for the next change of hover
    // The last hit test's answer, good while the world's hit epoch stays the same.
    struct LastHit {
        std::uint64_t epoch = ~std::uint64_t{0};
        Vec2 point;
        Ref<GameObject> object;
        GameObject* raw = nullptr;
    };
    LastHit lastHit_;
};

} // namespace zt
