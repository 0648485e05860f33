#include "platform/World.h"

#include "platform/Animator.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Resources.h"
#include "platform/SafeAreaAnchor.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/TextLayout.h"
#include "platform/TextShapes.h"

#include <algorithm>
#include <limits>

namespace zt {

World::World(WorldServices services)
    : services_(std::move(services)), scheduler_(services_.log), events_(*this),
      measure_([](std::string_view text, float size) { return ApproximateTextWidth(text, size); }),
      textShapes_(std::make_unique<TextShapes>()) {}

World::~World() {
    // Tear down every object with its hooks, scene objects first, so components can still reach services.
    for (auto* list : {&roots_, &persistent_}) {
        for (auto& root : *list) {
            MarkDestroyed(*root);
        }
    }
    for (auto* list : {&roots_, &persistent_}) {
        for (auto& root : *list) {
            CallDestroyHooks(*root);
        }
        list->clear();
    }
}

const PlatformServices& World::platform() const {
    static const PlatformServices none; // a world without platform services
    return services_.platform != nullptr ? *services_.platform : none;
}

void World::SetTextMeasure(FontMeasure measure) {
    measure_ = std::move(measure);
    textShapes_->Clear();
}

float World::MeasureText(std::string_view text, float fontSize) const {
    return measure_(text, fontSize);
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    void* block = store_.Allocate(sizeof(GameObject));
    GameObject* made = nullptr;
    try {
        made = std::construct_at(static_cast<GameObject*>(block), *this, std::move(name));
    } catch (...) {
        store_.Free(block, sizeof(GameObject));
        throw;
    }
    OwnedObject owned(made);
    GameObject& object = *made;
    if (parent != nullptr) {
        parent->InsertChild(std::move(owned), -1);
    } else {
        AddRoot(std::move(owned), false);
    }
    object.MarkLayoutDirty();
    return object;
}

GameObject& World::Instantiate(const Prefab& prefab, GameObject* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(prefab.name, parent);
    if (prefab.build) {
        prefab.build(root);
    }
    return root;
}

GameObject& World::Instantiate(const std::string& prefabPath, GameObject* parent) {
    return Instantiate(resources().GetPrefab(prefabPath), parent);
}

World::BuildScope::~BuildScope() {
    if (--world_.building_ == 0) {
        world_.FlushAwake();
    }
}

void World::OnAttached(Component& component) {
    if (component.wantsFrames_) {
        frameComponents_.push_back(&component);
    }
    if (building_ > 0) {
        QueueAwake(component);
        return;
    }
    if (component.owner_->activeInHierarchy()) {
        AwakeAndEnable(component);
    }
}

void World::AwakeAndEnable(Component& c) {
    if (c.destroyed_) {
        return;
    }
    c.RunAwake();
    if (c.destroyed_ || !c.owner_->activeInHierarchy()) {
        return;
    }
    if (c.enabled_) {
        c.RunEnable();
    }
    if (!c.started_ && !c.destroyed_) {
        c.queuedStart_ = true;
        pendingStart_.push_back(&c);
    }
}

void World::QueueAwake(Component& c) {
    c.queuedAwake_ = true;
    pendingAwake_.push_back(&c);
}

namespace {

// Nulled rather than erased: the list may be being walked, and the walk drops the gaps after its pass.
void NullOut(std::vector<Component*>& list, Component& c) {
    std::replace(list.begin(), list.end(), &c, static_cast<Component*>(nullptr));
}

} // namespace

void World::Forget(Component& c) {
    const auto drop = [&c](std::vector<Component*>& list) { NullOut(list, c); };
    if (c.queuedAwake_) {
        drop(pendingAwake_);
    }
    if (c.queuedStart_) {
        drop(pendingStart_);
    }
    if (c.wantsFrames_) {
        drop(frameComponents_);
    }
    for (std::vector<Component*>* list : walkingLists_) {
        drop(*list);
    }
}

void World::DropFromFrames(Component& c) {
    NullOut(frameComponents_, c); // RunUpdates may be walking it
}

void World::FlushAwake() {
    // Awake may build more objects; those join the queue and are handled in the same pass.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c != nullptr && !c->destroyed_ && c->owner_->activeInHierarchy()) {
            AwakeAndEnable(*c);
        }
    }
    for (Component* c : pendingAwake_) {
        if (c != nullptr) {
            c->queuedAwake_ = false;
        }
    }
    pendingAwake_.clear();
}

namespace {

template <class Fn> void ForEachInTree(GameObject& root, const Fn& fn) {
    fn(root);
    // Index loop: hooks may add children.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        GameObject* c = root.child(i);
        if (c->activeSelf()) {
            ForEachInTree(*c, fn);
        }
    }
}

} // namespace

void World::OnActivated(GameObject& object) {
    if (building_ > 0) {
        ForEachInTree(object, [this](GameObject& o) {
            for (const auto& c : o.components()) {
                if (!c->awoken_ || !c->enabledCalled_) {
                    QueueAwake(*c);
                }
            }
        });
        return;
    }
    std::vector<Component*> comps = CollectComponents(object);
    {
        const WalkGuard walking(*this, comps);
        for (Component* c : comps) {
            if (c != nullptr && !c->destroyed_ && c->owner_->activeInHierarchy()) {
                AwakeAndEnable(*c);
            }
        }
    }
    GiveBackScratch(std::move(comps));
}

void World::OnDeactivated(GameObject& object) {
    std::vector<Component*> comps = CollectComponents(object);
    {
        const WalkGuard walking(*this, comps);
        for (Component* c : comps) {
            if (c == nullptr || c->destroyed_) {
                continue;
            }
            scheduler_.CancelRoutinesOwnedBy(c); // a hidden object's routines end
            c->RunDisable();
        }
    }
    GiveBackScratch(std::move(comps));
}

std::vector<Component*> World::CollectComponents(GameObject& object) {
    std::vector<Component*> comps = TakeScratch();
    ForEachInTree(object, [&comps](GameObject& o) {
        for (const auto& c : o.components()) {
            comps.push_back(c.get());
        }
    });
    return comps;
}

World::WalkGuard::WalkGuard(World& world, std::vector<Component*>& list) : world_(world) {
    world_.walkingLists_.push_back(&list);
}

World::WalkGuard::~WalkGuard() {
    world_.walkingLists_.pop_back();
}

std::vector<Component*> World::TakeScratch() {
    std::vector<Component*> list = std::move(scratch_);
    scratch_
        .clear(); // a hook that shows or hides more objects meanwhile starts from an empty list of its own
    return list;
}

void World::GiveBackScratch(std::vector<Component*> list) {
    list.clear();
    if (list.capacity() > scratch_.capacity()) {
        scratch_ = std::move(list);
    }
}

void World::Destroy(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    MarkDestroyed(object);
    object.queuedRemoval_ = true;
    pendingObjectDestroys_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyed_) {
        return;
    }
    component.MarkDestroyed();
    ++hitEpoch_;
    scheduler_.CancelOwnedBy(&component);
    component.owner_->queuedRemoval_ = true;
    pendingComponentDestroys_.emplace_back(component.owner_, &component);
}

void World::ForgetQueued(const GameObject& object) {
    for (auto* list : {&pendingObjectDestroys_, &removingObjects_}) {
        for (GameObject*& queued : *list) {
            if (queued == &object) {
                queued = nullptr;
            }
        }
    }
    for (auto* list : {&pendingComponentDestroys_, &removingComponents_}) {
        for (auto& [owner, component] : *list) {
            if (owner == &object) {
                owner = nullptr;
            }
        }
    }
}

void World::MarkDestroyed(GameObject& object) {
    ++hitEpoch_;
    object.destroyed_ = true;
    object.token_.End();
    for (const auto& c : object.components_) {
        c->MarkDestroyed();
        scheduler_.CancelOwnedBy(c.get());
    }
    for (const auto& ch : object.children_) {
        MarkDestroyed(*ch);
    }
    if (object.parent_ != nullptr) {
        object.parent_->MarkChildChanged(); // its row closes the gap
    }
}

void World::CallDestroyHooks(GameObject& object) {
    for (const auto& ch : object.children_) {
        CallDestroyHooks(*ch);
    }
    for (const auto& c : object.components_) {
        c->RunDestroy();
    }
}

void World::RemoveNow(GameObject& object) {
    ++hitEpoch_;
    CallDestroyHooks(object);
    if (object.parent_ != nullptr) {
        object.parent_->MarkChildChanged(); // its bounds lose the child's
    }
    OwnedObject owned = object.parent_ != nullptr ? object.parent_->DetachChild(&object) : TakeRoot(&object);
    // `owned` goes out of scope here and frees the subtree.
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    if (root->persistent_) {
        return;
    }
    auto owned = TakeRoot(root);
    if (owned) {
        AddRoot(std::move(owned), true);
    }
}

OwnedObject World::TakeRoot(GameObject* object) {
    ++hitEpoch_;
    for (auto* list : {&roots_, &persistent_}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->get() == object) {
                auto owned = std::move(*it);
                list->erase(it);
                return owned;
            }
        }
    }
    return nullptr;
}

void World::AddRoot(OwnedObject object, bool persistent, int index) {
    ForEachInTree(*object, [persistent](GameObject& o) { o.persistent_ = persistent; });
    auto& list = RootList(persistent);
    if (index < 0 || std::size_t(index) >= list.size()) {
        list.push_back(std::move(object));
    } else {
        list.insert(list.begin() + index, std::move(object));
    }
    MarkLayoutDirty(); // roots are few and rarely added: lay them all out
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size() + persistent_.size());
    for (const auto& r : roots_) {
        out.push_back(r.get());
    }
    for (const auto& r : persistent_) {
        out.push_back(r.get());
    }
    return out;
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            walk(*o.child(i));
        }
    };
    for (GameObject* r : Roots()) {
        walk(*r);
    }
}

void World::ApplicationPause() {
    ForEachObject([](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!o.destroyed() && c->awoken_ && !c->destroyed_) {
                c->OnApplicationPause();
            }
        }
    });
    // What the pause saved is on disk before the system may end the app.
    if (FileWriter* writer = saveStore().writer()) {
        writer->Drain();
    }
}

void World::ApplicationQuit() {
    ForEachObject([](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!o.destroyed() && c->awoken_ && !c->destroyed_) {
                c->OnApplicationQuit();
            }
        }
    });
}

namespace {

// A template rather than a std::function: cards and effects look up the canvas and the battle by name and
// tag as they wake, and the walk calls the test on every object of the screen.
template <class Match> GameObject* FindIn(GameObject& o, const Match& match, bool activeOnly) {
    if (o.destroyed() || (activeOnly && !o.activeSelf())) {
        return nullptr;
    }
    if (match(o)) {
        return &o;
    }
    for (const auto& c : o.children()) {
        if (GameObject* hit = FindIn(*c, match, activeOnly)) {
            return hit;
        }
    }
    return nullptr;
}

} // namespace

template <class Match> GameObject* World::FindActive(const Match& match) const {
    GameObject* hit = nullptr;
    VisitRoots([&](GameObject& r) {
        if (hit == nullptr) {
            hit = FindIn(r, match, true);
        }
    });
    return hit;
}

GameObject* World::Find(std::string_view name) const {
    return FindActive([name](const GameObject& o) { return o.name() == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
    return FindActive([tag](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (!o.destroyed() && o.activeInHierarchy() && o.tag() == tag) {
            out.push_back(&o);
        }
    });
    return out;
}

GameObject* World::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto resolve = [&](GameObject* start) -> GameObject* {
        if (start == nullptr) {
            return nullptr;
        }
        return rest.empty() ? start : start->Find(rest);
    };
    bool rootNamed = false;
    GameObject* hit = nullptr;
    VisitRoots([&](GameObject& r) {
        if (hit == nullptr && !r.destroyed() && r.name() == first) {
            rootNamed = true;
            hit = resolve(&r);
        }
    });
    if (hit != nullptr) {
        return hit;
    }
    if (rootNamed) {
        return nullptr; // only a first name that is no root is looked for in the whole tree
    }
    GameObject* found = nullptr;
    for (GameObject* r : Roots()) {
        std::function<bool(GameObject&)> walk = [&](GameObject& o) {
            if (o.destroyed()) {
                return false;
            }
            if (o.name() == first) {
                if (GameObject* hit = resolve(&o)) {
                    found = hit;
                    return true;
                }
            }
            for (const auto& c : o.children()) {
                if (walk(*c)) {
                    return true;
                }
            }
            return false;
        };
        if (walk(*r)) {
            break;
        }
    }
    return found;
}

bool World::HasScene(const std::string& name) const {
    return services_.scenes.Find(name) != nullptr;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log().Error("unknown scene: " + name);
        return;
    }
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        log().Error("unknown scene: " + name);
        return;
    }
    SwitchScene(name);
}

void World::HaltScenes() {
    scenesHalted_ = true;
    for (const auto& r : roots_) {
        Destroy(*r);
    }
}

// By value: the name is often pendingScene_ itself, which is cleared here.
void World::SwitchScene(std::string name) {
    pendingScene_.clear();
    ++hitEpoch_;
    events_.Cancel();
    std::vector<OwnedObject> old = std::move(roots_);
    roots_.clear();
    for (auto& r : old) {
        MarkDestroyed(*r);
    }
    for (auto& r : old) {
        CallDestroyHooks(*r);
    }
    old.clear();
    activeScene_ = name;
    if (scenesHalted_) {
        return;
    }
    BuildScope scope(*this);
    (*services_.scenes.Find(name))(*this);
}

void World::RegisterAnimator(Animator& animator) {
    if (animator.order_ == 0) {
        animator.order_ = ++animatorsRegistered_;
    }
}

void World::ListPlayingAnimator(Animator& animator) {
    const auto at = std::upper_bound(
        playingAnimators_.begin(), playingAnimators_.end(), animator.order_,
        [](std::uint64_t order, const PlayingAnimator& entry) { return order < entry.order; });
    playingAnimators_.insert(at, {animator.order_, animator.RefAs<Animator>()});
    ++animatorsListed_;
}

bool World::Live(const Component& c) {
    return !c.destroyed_ && c.enabled_ && c.owner_ != nullptr && c.owner_->activeInHierarchy();
}

void World::RunStarts() {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c == nullptr || c->destroyed_ || c->started_) {
            continue;
        }
        if (!Live(*c)) {
            continue; // started when it is next enabled
        }
        c->RunStart();
    }
    for (Component* c : pendingStart_) {
        if (c != nullptr) {
            c->queuedStart_ = false;
        }
    }
    pendingStart_.clear();
}

// Both run every frame over lists that only grow by appending while they run: a pointer taken from an entry
// stays good for the call (removal waits for the end of the frame), and the entries of removed components
// are dropped after the pass, only when there are any.
void World::RunUpdates(float dt) {
    const std::size_t count = frameComponents_.size();
    bool gone = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = frameComponents_[i];
        if (c == nullptr) {
            gone = true;
        } else if (c->started_ && Live(*c)) {
            c->Update(dt);
        }
    }
    if (gone) {
        std::erase(frameComponents_, nullptr);
    }
}

// Animators advance in the order they were registered. One that an event starts meanwhile advances in the
// same pass when it comes later in that order and was registered before the pass began, as if every
// registered animator were visited; those that stopped leave the list after the pass.
void World::RunAnimations(float dt) {
    const std::uint64_t lastBefore = animatorsRegistered_;
    bool stopped = false;
    for (std::size_t i = 0; i < playingAnimators_.size() && playingAnimators_[i].order <= lastBefore;) {
        Animator* a = playingAnimators_[i].animator.Get();
        if (a == nullptr || !a->playing()) {
            stopped = true;
            ++i;
            continue;
        }
        if (!Live(*a)) {
            ++i;
            continue;
        }
        const std::uint64_t order = playingAnimators_[i].order;
        const std::size_t listedBefore = animatorsListed_;
        a->Advance(dt); // events may start animators before or after this one, or remove objects
        stopped = stopped || !a->playing();
        if (animatorsListed_ == listedBefore) {
            ++i;
            continue;
        }
        const auto next =
            std::upper_bound(playingAnimators_.begin(), playingAnimators_.end(), order,
                             [](std::uint64_t o, const PlayingAnimator& entry) { return o < entry.order; });
        i = std::size_t(next - playingAnimators_.begin());
    }
    if (stopped) {
        std::erase_if(playingAnimators_, [](const PlayingAnimator& entry) {
            Animator* a = entry.animator.Get();
            if (a != nullptr && a->playing()) {
                return false;
            }
            if (a != nullptr) {
                a->listed_ = false;
            }
            return true;
        });
    }
}

void World::EndOfFrame() {
    // Removals first, then the scene load, as a screen asked to close itself during the frame.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The batch swaps buffers with the queue, so that the queue keeps its room from frame to frame. An
        // entry whose object is freed meanwhile (under an earlier entry, or by a scene loaded from a hook)
        // reads null (ForgetQueued).
        removingObjects_.clear();
        removingObjects_.swap(pendingObjectDestroys_);
        for (std::size_t i = 0; i < removingObjects_.size(); ++i) {
            if (GameObject* o = removingObjects_[i]) {
                RemoveNow(*o);
            }
        }
        removingObjects_.clear();
        removingComponents_.clear();
        removingComponents_.swap(pendingComponentDestroys_);
        for (std::size_t i = 0; i < removingComponents_.size(); ++i) {
            GameObject* owner = removingComponents_[i].first;
            Component* component = removingComponents_[i].second;
            if (owner == nullptr) {
                continue;
            }
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == component) {
                    component->RunDestroy();
                    list.erase(it);
                    ++hitEpoch_;
                    break;
                }
            }
        }
        removingComponents_.clear();
    }
    // A scene whose files are still on their way (the browser) is loaded at the end of a later frame.
    if (!pendingScene_.empty() && resources().SceneReady(pendingScene_)) {
        SwitchScene(pendingScene_);
    }
}

void World::Tick(float dt) {
    Frame(dt);
    if (catchUp_) {
        RunCatchUp();
    }
}

void World::RunCatchUp() {
    // Taken out first: what runs in the steps may ask for another catch-up, which the next frame serves.
    const std::function<bool()> behind = std::move(catchUp_);
    catchUp_ = nullptr;
    constexpr double kNextFrame = 1.0 / 60.0;
    for (int i = 0; i < kCatchUpSteps && behind(); ++i) {
        double step = NextEventTime() - time();
        if (step <= 1e-9) {
            step = kNextFrame; // someone waits for the next frame
        }
        Frame(float(std::max(std::min(step, catchUpStep_), 1e-6)) / timeScale_);
    }
}

void World::Frame(float dt) {
    unscaledDeltaTime_ = dt;
    dt *= timeScale_;
    deltaTime_ = dt;
    ++frameCount_;
    scheduler_.BeginFrame(scheduler_.Now() + double(dt));
    RunStarts();
    RunUpdates(dt);
    scheduler_.RunDue();
    RunAnimations(dt);
    EndOfFrame();
}

double World::NextEventTime() const {
    double next = scheduler_.NextDueTime();
    if (!pendingStart_.empty() || !pendingScene_.empty()) {
        next = std::min(next, scheduler_.Now());
    }
    for (const PlayingAnimator& entry : playingAnimators_) {
        const Animator* a = entry.animator.Get();
        if (a != nullptr && Live(*a)) {
            next = std::min(next, scheduler_.Now() + double(a->TimeToNextEvent()));
        }
    }
    return next;
}

void World::SetScreen(const ScreenShape& shape) {
    if (shape == screen_) {
        return;
    }
    screen_ = shape;
    ForEachObject([](GameObject& o) {
        if (auto* anchor = o.GetComponent<SafeAreaAnchor>()) {
            anchor->Apply();
        }
    });
    MarkLayoutDirty();
}

void World::EnsureLayout() {
    // Objects mark themselves when they move, show, hide, change parent or gain a layout component; the pass
    // lays out the marked subtrees (or everything after MarkLayoutDirty) and leaves the rest as it was.
    if (!layoutDirty_) {
        return;
    }
    ++layoutGeneration_;
    LayoutWorld(*this, layoutAll_);
    layoutDirty_ = false;
    layoutAll_ = false;
}

} // namespace zt
