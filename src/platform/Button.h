#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/PointerEvents.h"

#include <functional>
#include <vector>

namespace zt {

class Graphic;

// Calls its listeners on a click while interactable. Its graphic is tinted to show pressed and disabled
// states.
class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
public:
    static constexpr std::uint32_t kKinds = kind::kButton;
    using KindClass = Button;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable and not switched off by a canvas group above it.
    bool IsInteractable() const;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void ClearListeners() { listeners_.clear(); }
    // What a click does, callable without a pointer (keyboard shortcuts).
    void Press();

    // The tint the drawing applies to the button's own graphic.
    Color StateTint() const;
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.75f};
    Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<std::function<void()>> listeners_;
};

} // namespace zt
