#pragma once

#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/Ref.h"

namespace zt {

class GameObject;

// A viewport onto a larger content child, moved by dragging or the wheel and kept within its bounds.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr std::uint32_t kKinds = kind::kScrollRect;
    using KindClass = ScrollRect;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 120.0f;

    void SetContent(GameObject& content);
    GameObject* content() const { return content_.Get(); }
    // Moves the content by `delta` canvas units and clamps it.
    void ScrollBy(Vec2 delta);
    // 0 at the start (top or left), 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);
    // Brings a child of the content into view.
    void ScrollIntoView(const GameObject& item);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    Vec2 Overflow() const;
    void Clamp();

    Ref<GameObject> content_;
};

} // namespace zt
