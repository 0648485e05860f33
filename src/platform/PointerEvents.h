#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <type_traits>

namespace zt {

class GameObject;

struct PointerEventData {
    Vec2 position;                     // canvas units
    Vec2 delta;                        // since the last pointer move
    Vec2 pressPosition;                // where the pointer went down
    GameObject* pointerDrag = nullptr; // the object being dragged, during a drag
    bool dragging = false;
    float scrollDelta = 0.0f; // wheel steps, positive away from the user
};

// Components implement the handlers of the events they want.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// One bit per handler, recorded on a component and its object when it is attached: the event system then asks
// only the objects and components that listen, instead of casting every component under the pointer.
template <class Handler> inline constexpr std::uint32_t kHandlerBit = 0;
template <> inline constexpr std::uint32_t kHandlerBit<IPointerDownHandler> = 1u << 16;
template <> inline constexpr std::uint32_t kHandlerBit<IPointerUpHandler> = 1u << 17;
template <> inline constexpr std::uint32_t kHandlerBit<IPointerClickHandler> = 1u << 18;
template <> inline constexpr std::uint32_t kHandlerBit<IPointerEnterHandler> = 1u << 19;
template <> inline constexpr std::uint32_t kHandlerBit<IPointerExitHandler> = 1u << 20;
template <> inline constexpr std::uint32_t kHandlerBit<IBeginDragHandler> = 1u << 21;
template <> inline constexpr std::uint32_t kHandlerBit<IDragHandler> = 1u << 22;
template <> inline constexpr std::uint32_t kHandlerBit<IEndDragHandler> = 1u << 23;
template <> inline constexpr std::uint32_t kHandlerBit<IDropHandler> = 1u << 24;
template <> inline constexpr std::uint32_t kHandlerBit<IScrollHandler> = 1u << 25;

template <class T> constexpr std::uint32_t HandlerKinds() {
    return (std::is_base_of_v<IPointerDownHandler, T> ? kHandlerBit<IPointerDownHandler> : 0u) |
           (std::is_base_of_v<IPointerUpHandler, T> ? kHandlerBit<IPointerUpHandler> : 0u) |
           (std::is_base_of_v<IPointerClickHandler, T> ? kHandlerBit<IPointerClickHandler> : 0u) |
           (std::is_base_of_v<IPointerEnterHandler, T> ? kHandlerBit<IPointerEnterHandler> : 0u) |
           (std::is_base_of_v<IPointerExitHandler, T> ? kHandlerBit<IPointerExitHandler> : 0u) |
           (std::is_base_of_v<IBeginDragHandler, T> ? kHandlerBit<IBeginDragHandler> : 0u) |
           (std::is_base_of_v<IDragHandler, T> ? kHandlerBit<IDragHandler> : 0u) |
           (std::is_base_of_v<IEndDragHandler, T> ? kHandlerBit<IEndDragHandler> : 0u) |
           (std::is_base_of_v<IDropHandler, T> ? kHandlerBit<IDropHandler> : 0u) |
           (std::is_base_of_v<IScrollHandler, T> ? kHandlerBit<IScrollHandler> : 0u);
}

// The handler of `bit` inside a component of type T, by static casts: the event system asks for one on every
// event it delivers, and a cross-cast through RTTI walks the whole class tree each time. Type-erased so that
// a component keeps a pointer to this function for its own type; null when T does not handle `bit`.
template <class T, class Base> void* HandlerInside(Base& component, std::uint32_t bit) {
    T& t = static_cast<T&>(component);
    void* found = nullptr;
    auto check = [&]<class Handler>(Handler*) {
        if constexpr (std::is_base_of_v<Handler, T>) {
            if (bit == kHandlerBit<Handler>) {
                found = static_cast<Handler*>(&t);
            }
        }
    };
    check(static_cast<IPointerDownHandler*>(nullptr));
    check(static_cast<IPointerUpHandler*>(nullptr));
    check(static_cast<IPointerClickHandler*>(nullptr));
    check(static_cast<IPointerEnterHandler*>(nullptr));
    check(static_cast<IPointerExitHandler*>(nullptr));
    check(static_cast<IBeginDragHandler*>(nullptr));
    check(static_cast<IDragHandler*>(nullptr));
    check(static_cast<IEndDragHandler*>(nullptr));
    check(static_cast<IDropHandler*>(nullptr));
    check(static_cast<IScrollHandler*>(nullptr));
    return found;
}

} // namespace zt
