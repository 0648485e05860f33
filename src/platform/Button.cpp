/*
 * Gates clicks and direct Press calls alike on the button's state at that moment, and derives its
 * tint from the same check plus the pressed flag.
 */
#include "platform/Button.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"

namespace zt {

bool Button::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // Starts at the button's own object, so a group there counts too.
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (const auto* g = o->GetComponent<CanvasGroup>(); g != nullptr && !g->interactable) {
            return false;
        }
    }
    return true;
}

void Button::Press() {
    if (!IsInteractable() || !IsActiveAndEnabled()) {
        return;
    }
    // Copy: a listener may load a scene or replace the listeners.
    const auto listeners = listeners_;
    // A listener may destroy this button; the Ref then tests false and the remaining listeners are
    // skipped.
    const Ref<Component> self = ref();
    for (const auto& fn : listeners) {
        fn();
        if (!self) {
            return;
        }
    }
}

Color Button::StateTint() const {
    if (!IsInteractable()) {
        return disabledTint;
    }
    return pressed_ ? pressedTint : Color::White();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

} // namespace zt
