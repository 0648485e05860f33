#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace zt {

// Lives exactly as long as the object it belongs to; watchers outside the object tree (the desktop ad
// services' replies) hold it weakly to learn of the object's end.
using LifeToken = std::shared_ptr<const bool>;

inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

// Whether an engine object still lives, shared by the object and every reference to it. The object tree is
// used from the main thread only, and references to its objects are copied on every frame (queues, event
// targets, delayed calls), so the counts are plain integers rather than a shared pointer's atomic ones. The
// shared part is made with the first reference: most objects of a built template are never referred to.
class ObjectLife {
public:
    ObjectLife() = default;
    ~ObjectLife() { End(); }
    ObjectLife(const ObjectLife&) = delete;
    ObjectLife& operator=(const ObjectLife&) = delete;

    // From now on every reference reads as gone, and new ones are born gone.
    void End() {
        ended_ = true;
        if (mark_ != nullptr) {
            mark_->alive = false;
            Release(mark_);
            mark_ = nullptr;
        }
    }

private:
    template <class T> friend class Ref;

    struct Mark {
        std::uint32_t holders = 1; // the owner's ObjectLife and every Ref
        bool alive = true;
    };

    // The mark for one more reference; null once the object has ended.
    Mark* Share() {
        if (ended_) {
            return nullptr;
        }
        if (mark_ == nullptr) {
            mark_ = std::make_unique<Mark>().release();
        }
        ++mark_->holders;
        return mark_;
    }
    static Mark* Hold(Mark* mark) {
        if (mark != nullptr) {
            ++mark->holders;
        }
        return mark;
    }
    static void Release(Mark* mark) {
        if (mark != nullptr && --mark->holders == 0) {
            Free(mark);
        }
    }
    // Out of line: inlined, the compiler cannot follow the counts and takes every later use of a shared mark
    // for a use after free.
    static void Free(Mark* mark);

    Mark* mark_ = nullptr;
    bool ended_ = false;
};

// A reference to an engine object that reads as gone once the object is destroyed, never dangling.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object, ObjectLife& life) : object_(object), mark_(life.Share()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object_(other.object_), mark_(ObjectLife::Hold(other.mark_)) {}
    Ref(const Ref& other) : object_(other.object_), mark_(ObjectLife::Hold(other.mark_)) {}
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), mark_(std::exchange(other.mark_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            ObjectLife::Mark* held = ObjectLife::Hold(other.mark_);
            ObjectLife::Release(mark_);
            object_ = other.object_;
            mark_ = held;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            ObjectLife::Release(mark_);
            object_ = std::exchange(other.object_, nullptr);
            mark_ = std::exchange(other.mark_, nullptr);
        }
        return *this;
    }
    ~Ref() { ObjectLife::Release(mark_); }

    T* Get() const { return mark_ != nullptr && mark_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const T* other) const { return Get() != nullptr && Get() == other; }

private:
    template <class U> friend class Ref;
    T* object_ = nullptr;
    ObjectLife::Mark* mark_ = nullptr;
};

} // namespace zt
