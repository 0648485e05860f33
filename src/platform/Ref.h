#pragma once

#include <memory>

namespace zt {

// Lives exactly as long as the object it belongs to; references watch it to learn of the object's end.
using LifeToken = std::shared_ptr<const bool>;

inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

// A reference to an engine object that reads as gone once the object is destroyed, never dangling.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object, const LifeToken& token) : object_(object), token_(token) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object_(other.object_), token_(other.token_) {}

    T* Get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const T* other) const { return Get() != nullptr && Get() == other; }

private:
    template <class U> friend class Ref;
    T* object_ = nullptr;
    std::weak_ptr<const bool> token_;
};

} // namespace zt
