#pragma once

#include "platform/PointerEvents.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class GameObject;
class World;

// Kind bits of the engine's own components, which the object tree asks for most (layout, drawing, hits).
namespace kind {
inline constexpr std::uint32_t kGraphic = 1u << 0;
inline constexpr std::uint32_t kImage = 1u << 1;
inline constexpr std::uint32_t kText = 1u << 2;
inline constexpr std::uint32_t kLayoutGroup = 1u << 3;
inline constexpr std::uint32_t kLayoutElement = 1u << 4;
inline constexpr std::uint32_t kFitter = 1u << 5;
inline constexpr std::uint32_t kMask = 1u << 6;
inline constexpr std::uint32_t kCanvasGroup = 1u << 7;
inline constexpr std::uint32_t kButton = 1u << 8;
inline constexpr std::uint32_t kSlider = 1u << 9;
inline constexpr std::uint32_t kScrollRect = 1u << 10;
} // namespace kind

// One address per component type, which GetComponent compares instead of type_info: two different type_infos
// compare by their names, a strcmp on every component that is not the one asked for.
template <class T> inline constexpr char kComponentType = 0;

// A behaviour attached to a game object. The object owns it; everything else holds a Ref.
// Lifecycle: Awake once when the object first exists in an active tree, OnEnable / OnDisable as it is shown
// and hidden, Start once before its first frame (after every object built with it exists), Update every frame
// while active (only for components that asked for frames), OnDestroy when the object or the component is
// removed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    // The engine kind and event handler bits of this component's type.
    std::uint32_t kinds() const { return kinds_; }
    void SetEnabled(bool enabled);
    // Active in the tree and enabled.
    bool IsActiveAndEnabled() const;

    // Calls `fn` after `seconds` of the frame clock, unless this component is destroyed first.
    std::uint64_t Invoke(std::function<void()> fn, float seconds);
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

    // Named operations that animation events and messages call on this object.
    void Expose(std::string name, std::function<void()> operation);
    bool Receive(std::string_view operation);
    bool Exposes(std::string_view operation) const;

    // This component as the event handler `Handler`; null when it handles no such event.
    template <class Handler> Handler* AsHandler() {
        return handlerInside_ != nullptr ? static_cast<Handler*>(handlerInside_(*this, kHandlerBit<Handler>))
                                         : nullptr;
    }

    template <class T> Ref<T> RefAs() { return Ref<T>(static_cast<T*>(this), token_); }
    Ref<Component> ref() { return Ref<Component>(this, token_); }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application goes to the background or closes (World::ApplicationPause / ApplicationQuit).
    virtual void OnApplicationPause() {}
    virtual void OnApplicationQuit() {}

protected:
    // Components that need a call every frame say so once, in their constructor.
    void WantFrames() { wantsFrames_ = true; }
    // One that finds it has nothing to do on any frame from now on leaves the per-frame list for good.
    void StopFrames();
    // What a pointer would hit may have changed (see World::NoteHitChange).
    void NoteHitChange() const;
    // An input of the layout changed (a row's spacing, a preferred size): the object is laid out again, with
    // the rows and fitters around it (see GameObject::MarkLayoutDirty). Every setter of a layout input calls
    // it, so no caller has to.
    void MarkLayoutDirty() const;
    template <class T> void SetLayoutInput(T& field, const T& value) {
        field = value;
        MarkLayoutDirty();
    }

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler; // marks the components that ever owned a delayed call or a routine
    friend struct ComponentDeleter;

    // The steps of the lifecycle, taken here and nowhere else: the flags that say where a component stands in
    // its life change only in these, so each hook is called at most once in its turn (OnDisable only after an
    // OnEnable, OnDestroy only after an Awake) whichever way the world comes to it.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    // Gone for everything from now on (its Refs read null, it takes no hits); its hooks follow at the end of
    // the frame, in RunDestroy.
    void MarkDestroyed();
    void RunDestroy();

    static constexpr std::size_t kNoOperation = ~std::size_t{0};
    // Where the named operation stands among this component's operations (kNoOperation: none); it keeps the
    // place for the component's life.
    std::size_t OperationIndex(std::string_view operation) const;
    void CallOperation(std::size_t index);

    GameObject* owner_ = nullptr;
    ObjectLife token_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool wantsFrames_ = false;
    bool queuedAwake_ = false; // may be in the world's queue for Awake
    bool queuedStart_ = false; // may be in the world's queue for Start
    // Ever given a delayed call or a routine: only these have anything to cancel when they are hidden or
    // removed, which happens to every component of every effect and card.
    bool scheduled_ = false;
    std::uint32_t kinds_ = 0; // the engine kinds this component is (see GameObject::GetComponent)
    void* (*handlerInside_)(Component&, std::uint32_t) = nullptr; // HandlerInside of the component's type
    const char* type_ = nullptr;                                  // kComponentType of its own type
    std::size_t storeBytes_ = 0; // the size of its own type, which its block in the object store has
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

} // namespace zt
