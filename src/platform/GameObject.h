#pragma once

#include "platform/Component.h"
#include "platform/ObjectStore.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zt {

class GameObject;
class World;

// Objects and components live in their world's ObjectStore; these give the memory back to it.
struct ObjectDeleter {
    void operator()(GameObject* object) const noexcept;
};
struct ComponentDeleter {
    void operator()(Component* component) const noexcept;
};
using OwnedObject = std::unique_ptr<GameObject, ObjectDeleter>;
using OwnedComponent = std::unique_ptr<Component, ComponentDeleter>;
using ChildList = std::vector<OwnedObject, StoreAllocator<OwnedObject>>;
using ComponentList = std::vector<OwnedComponent, StoreAllocator<OwnedComponent>>;

// A node of the object tree: name, tag, active flag, ordered children and components, and a rectangle.
// A parent owns its children; the world owns the roots. Removal is deferred to the end of the frame.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    // Kept as a flag along with every change of an active flag or a parent: layout, drawing, hit tests and
    // the frame loop ask it of every object, many times a frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Opacity multiplied into everything drawn by this object and its children (animations fade through it).
    float opacity() const { return opacity_; }
    void SetOpacity(float opacity);

    // The layout's inputs. Writing through rect() marks this object's layout stale, so the next hit test or
    // drawing lays it out again (with the parents that arrange or fit around it); the non-const rect() is for
    // writing, and a read goes through the const one (std::as_const) or layout(), which mark nothing.
    RectTransform& rect() {
        MarkLayoutDirty();
        return rect_;
    }
    const RectTransform& rect() const { return rect_; }
    // What the last layout pass worked out: size, transforms, bounds. A read, never a mark.
    const LayoutResult& layout() const { return layout_; }
    // The rectangle in local units, relative to the pivot.
    Rect LocalRect() const {
        return {-rect_.pivot.x * layout_.size.x, -rect_.pivot.y * layout_.size.y, layout_.size.x,
                layout_.size.y};
    }
    // Marks this object's layout stale; the engine calls it on every change that moves or resizes something
    // (the setters of the layout's inputs included), so game code never needs to.
    void MarkLayoutDirty() const;
    // Local (pivot-relative, y up) to canvas coordinates as of the last layout pass; worked out on the first
    // read after a pass from the parent's, so a pass costs nothing for what nobody looks at. An object that
    // is hidden or moved to another parent keeps the one it had until it is laid out again.
    const Affine& toCanvas() const;
    // Axis-aligned bounds on the canvas.
    Rect CanvasBounds() const { return CornerBounds(toCanvas(), LocalRect()); }
    bool ContainsCanvasPoint(Vec2 p) const { return ContainsPointUnder(toCanvas(), LocalRect(), p); }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    const ChildList& children() const { return children_; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(int(1u << 30)); }
    // Moves this object under `parent` (nullptr: to the scene's roots) at `index` (-1: last), keeping its
    // rect.
    void SetParent(GameObject* parent, int index = -1);
    bool IsChildOf(const GameObject* ancestor) const;

    // A descendant by path of child names ("Mask/Image"); nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;
    GameObject& CreateChild(std::string name);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the object store aligns for any scalar only");
        void* block = store_->Allocate(sizeof(T));
        T* made = nullptr;
        try {
            made = std::construct_at(static_cast<T*>(block), std::forward<Args>(args)...);
        } catch (...) {
            store_->Free(block, sizeof(T));
            throw;
        }
        OwnedComponent owned(made);
        T& component = *made;
        owned->storeBytes_ = sizeof(T);
        std::uint32_t kinds = HandlerKinds<T>();
        if constexpr (requires { T::kKinds; }) {
            kinds |= T::kKinds;
        }
        kinds_ |= kinds;
        owned->kinds_ = kinds;
        owned->type_ = &kComponentType<T>;
        if constexpr (HandlerKinds<T>() != 0) {
            owned->handlerInside_ = &HandlerInside<T, Component>;
        }
        Attach(std::move(owned));
        return component;
    }
    template <class T> T* GetComponent() const {
        // Engine components carry kind bits, and every component with a kind's bits derives from the class
        // that owns them: layout and hit tests ask for these on every object, and RTTI casts (which compare
        // type names) would cost more than the layout itself.
        if constexpr (requires { T::kKinds; }) {
            if ((kinds_ & T::kKinds) != T::kKinds) {
                return nullptr;
            }
        }
        // A subclass inherits its kind's bits without being every component that has them, so only the kind's
        // own class takes the cast-free path.
        if constexpr (requires { typename T::KindClass; }) {
            if constexpr (std::is_same_v<typename T::KindClass, T>) {
                for (const auto& c : components_) {
                    if ((c->kinds_ & T::kKinds) == T::kKinds && !c->destroyed_) {
                        return static_cast<T*>(c.get());
                    }
                }
                return nullptr;
            }
        }
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // A final class is known by its exact type, which is cheaper than walking the class tree.
                if (!c->destroyed_ && c->type_ == &kComponentType<T>) {
                    return static_cast<T*>(c.get());
                }
            } else if (c->type_ == &kComponentType<T>) {
                if (!c->destroyed_) {
                    return static_cast<T*>(c.get());
                }
            } else if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& ch : children_) {
            if (auto* t = ch->GetComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    // The kind and handler bits of every component ever attached (a component removed leaves its bits).
    std::uint32_t kinds() const { return kinds_; }
    // Removes one component at the end of the frame (it stops at once).
    void RemoveComponent(Component& component);

    // Calls the named operation on every component of this object that exposes it; false when none does.
    bool SendMessage(std::string_view operation);

    Ref<GameObject> ref() { return Ref<GameObject>(this, token_); }
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }

    // Layout bookkeeping, for the layout pass only: this object's own rectangle is stale / something below it
    // is (a child changed, came or went).
    bool layoutStale() const { return layoutStale_; }
    bool layoutStaleBelow() const { return layoutStaleBelow_; }
    void ClearLayoutStale() const { layoutStale_ = layoutStaleBelow_ = false; }
    // A layout group moved or resized this object in the pass, which lays it out right after.
    void MarkMovedByLayoutGroup() const { layoutStale_ = true; }
    RectTransform& rectForLayout() { return rect_; } // the pass's own writes mark nothing
    LayoutResult& layoutForPass() { return layout_; }

private:
    friend class World;
    friend struct ObjectDeleter;
    friend struct ComponentDeleter;

    void Attach(OwnedComponent component);
    // A child came, went, moved or changed: a row arranges its children again and a fitter fits around them,
    // while any other object keeps its rectangle and only joins its children's bounds again.
    void MarkChildChanged() const;
    // The marks from this object up, for a change below it.
    void MarkPathFrom() const;
    // Keeps the canvas transform of this object as it is now, for the time it is not laid out.
    void KeepCanvasTransform() const;
    // Sets the flag of this subtree from the active flags and the parent.
    void UpdateActiveInHierarchy();
    OwnedObject DetachChild(GameObject* child);
    void InsertChild(OwnedObject child, int index);

    World* world_;
    ObjectStore* store_; // the world's
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool activeInHierarchy_ = true; // active_ here and on every ancestor
    bool destroyed_ = false;
    bool persistent_ = false;
    bool queuedRemoval_ = false; // may be in the world's removal queues
    float opacity_ = 1.0f;
    std::uint32_t kinds_ = 0; // kind bits of every engine component ever attached
    // Marks left in a hidden subtree are harmless: showing it marks it again, and the pass goes down to them.
    mutable bool layoutStale_ = true;
    mutable bool layoutStaleBelow_ = false;
    RectTransform rect_;
    LayoutResult layout_; // written by the layout pass alone
    GameObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
    ObjectLife token_;
};

} // namespace zt
