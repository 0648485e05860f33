#include "platform/GameObject.h"

#include "platform/World.h"

#include <algorithm>

namespace zt {

namespace {

// Most objects of the game's templates have up to four components and up to four children.
constexpr std::size_t kFirstCapacity = 4;

} // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(&world), store_(&world.objectStore()), name_(std::move(name)),
      children_(StoreAllocator<OwnedObject>(*store_)), components_(StoreAllocator<OwnedComponent>(*store_)) {}

void ObjectDeleter::operator()(GameObject* object) const noexcept {
    ObjectStore& store = *object->store_;
    if (object->queuedRemoval_) {
        object->world_->ForgetQueued(*object);
    }
    std::destroy_at(object);
    store.Free(object, sizeof(GameObject));
}

void ComponentDeleter::operator()(Component* component) const noexcept {
    // The block starts where the whole component does, which for a component that lists other bases first
    // is not where its Component part is.
    void* block = dynamic_cast<void*>(component);
    const std::size_t bytes = component->storeBytes_;
    ObjectStore& store = *component->owner_->store_;
    component->owner_->world_->Forget(*component);
    std::destroy_at(component);
    store.Free(block, bytes);
}

GameObject::~GameObject() {
    // Children go first so that nothing below outlives what it hangs from.
    children_.clear();
    components_.clear();
}

void GameObject::UpdateActiveInHierarchy() {
    const bool now = active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return; // and so is every descendant's
    }
    activeInHierarchy_ = now;
    for (const auto& c : children_) {
        c->UpdateActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    if (!active) {
        KeepCanvasTransform(); // hidden objects are not laid out
    }
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    active_ = active;
    UpdateActiveInHierarchy();
    MarkLayoutDirty();
    if (!parentActive || destroyed_) {
        return;
    }
    if (active) {
        world_->OnActivated(*this);
    } else {
        world_->OnDeactivated(*this);
    }
}

void GameObject::SetOpacity(float opacity) {
    opacity_ = opacity;
}

const Affine& GameObject::toCanvas() const {
    static constexpr Affine kCanvas{}; // a root's parent, and where an object is before its first layout
    const LayoutResult& r = layout_;
    const std::uint64_t generation = world_->layoutGeneration();
    if (r.canvasStamp == generation || r.canvasStamp == LayoutResult::kCanvasKept) {
        return r.canvasCache;
    }
    if (!r.laidOut) {
        return kCanvas;
    }
    const Affine& parent = parent_ != nullptr ? parent_->toCanvas() : kCanvas;
    r.canvasCache = parent * r.toParent;
    r.canvasStamp = generation;
    return r.canvasCache;
}

void GameObject::KeepCanvasTransform() const {
    if (!layout_.laidOut) {
        return; // where it is before its first layout, under any parent
    }
    layout_.canvasCache = toCanvas();
    layout_.canvasStamp = LayoutResult::kCanvasKept;
}

void GameObject::MarkLayoutDirty() const {
    world_->NoteLayoutChange();
    layoutStale_ = true;
    if (parent_ != nullptr) {
        parent_->MarkPathFrom();
    }
}

void GameObject::MarkChildChanged() const {
    world_->NoteLayoutChange();
    MarkPathFrom();
}

void GameObject::MarkPathFrom() const {
    // This object and every ancestor learn that something below them changed, so the pass goes down to it
    // and joins their bounds again. The ones up to the first that neither arranges its children nor fits
    // itself around them are laid out again too.
    bool arranged = true;
    for (const GameObject* p = this; p != nullptr; p = p->parent_) {
        if (arranged && (p->kinds_ & (kind::kLayoutGroup | kind::kFitter)) != 0) {
            if (p->layoutStale_ && p->layoutStaleBelow_) {
                return; // marked whole already, and the way up with it
            }
            p->layoutStale_ = p->layoutStaleBelow_ = true;
            continue;
        }
        arranged = false;
        if (p->layoutStaleBelow_) {
            return; // the rest of the way up is marked already
        }
        p->layoutStaleBelow_ = true;
        if (p->layoutStale_) {
            return; // its own mark went up from here
        }
    }
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
    if (parent_ == nullptr) {
        const auto roots = world_->Roots();
        const auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    const auto& list = parent_->children_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return int(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    GameObject* parent = parent_;
    auto owned = parent->DetachChild(this);
    parent->InsertChild(std::move(owned), index);
    MarkLayoutDirty();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, int index) {
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(this))) {
        return; // a loop in the tree would lose both objects
    }
    const bool wasActive = activeInHierarchy();
    // Keep the canvas position: re-express the pivot's canvas point in the new parent's frame. Until the
    // next layout the object stays where the last one put it, whatever the new parent's place.
    KeepCanvasTransform();
    const Vec2 canvasPivot = toCanvas().Apply({0, 0});
    if (parent_ != nullptr) {
        parent_->MarkChildChanged();
    }
    OwnedObject owned = parent_ != nullptr ? parent_->DetachChild(this) : world_->TakeRoot(this);
    if (!owned) {
        return;
    }
    if (newParent != nullptr) {
        newParent->InsertChild(std::move(owned), index);
    } else {
        world_->AddRoot(std::move(owned), persistent_, index);
    }
    // The pivot stays where it was on the canvas, as of the last layout pass.
    if (newParent != nullptr) {
        const Affine& pm = newParent->toCanvas();
        Affine inv;
        if (pm.Invert(inv)) {
            const Vec2 local = inv.Apply(canvasPivot);
            const Rect prLocal = newParent->LocalRect();
            const Vec2 anchorPoint{prLocal.x + rect_.anchorMin.x * prLocal.w +
                                       (rect_.anchorMax.x - rect_.anchorMin.x) * prLocal.w * rect_.pivot.x,
                                   prLocal.y + rect_.anchorMin.y * prLocal.h +
                                       (rect_.anchorMax.y - rect_.anchorMin.y) * prLocal.h * rect_.pivot.y};
            rect_.anchoredPosition = local - anchorPoint;
        }
    }
    MarkLayoutDirty();
    const bool nowActive = activeInHierarchy();
    if (!destroyed_ && wasActive != nowActive) {
        if (nowActive) {
            world_->OnActivated(*this);
        } else {
            world_->OnDeactivated(*this);
        }
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        start = end + 1;
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::CreateChild(std::string name) {
    return world_->CreateObject(std::move(name), this);
}

void GameObject::RemoveComponent(Component& component) {
    world_->Destroy(component);
}

bool GameObject::SendMessage(std::string_view operation) {
    // Every receiver is found before any is called: an operation may add components or remove this object.
    // Mostly one component answers; it is called while nothing else has run, so only the others are held by
    // reference, and each receiver is called at the place where its operation was found (names keep their
    // places: an operation exposed again replaces the old one where it stood).
    Component* first = nullptr;
    std::size_t firstAt = 0;
    std::vector<std::pair<Ref<Component>, std::size_t>> others;
    for (const auto& c : components_) {
        if (c->destroyed_) {
            continue;
        }
        const std::size_t at = c->OperationIndex(operation);
        if (at == Component::kNoOperation) {
            continue;
        }
        if (first == nullptr) {
            first = c.get();
            firstAt = at;
        } else {
            others.emplace_back(c->ref(), at);
        }
    }
    if (first == nullptr) {
        return false;
    }
    first->CallOperation(firstAt);
    for (auto& [t, at] : others) {
        if (t) {
            t->CallOperation(at);
        }
    }
    return true;
}

void GameObject::Attach(OwnedComponent component) {
    component->owner_ = this;
    Component& c = *component;
    if ((c.kinds_ & (kind::kLayoutGroup | kind::kLayoutElement | kind::kFitter)) != 0) {
        MarkLayoutDirty();
    }
    if (components_.capacity() == 0) {
        components_.reserve(kFirstCapacity); // rather than growing by one, two, four
    }
    components_.push_back(std::move(component));
    world_->NoteHitChange(); // it may draw, clip or block
    world_->OnAttached(c);
}

OwnedObject GameObject::DetachChild(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            OwnedObject owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            owned->UpdateActiveInHierarchy();
            return owned;
        }
    }
    return nullptr;
}

void GameObject::InsertChild(OwnedObject child, int index) {
    child->parent_ = this;
    child->persistent_ = persistent_;
    child->UpdateActiveInHierarchy();
    if (children_.capacity() == 0) {
        children_.reserve(kFirstCapacity);
    }
    if (index < 0 || std::size_t(index) >= children_.size()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

} // namespace zt
