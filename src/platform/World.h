#pragma once

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Scheduler.h"
#include "platform/ScreenShape.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class AudioOutput;
class Animator;
class Clock;
class Log;
class Random;
class Resources;
class SaveStore;
class SceneRegistry;
class TextShapes;
struct PlatformServices;

// Width of a UTF-8 string at a font size, in canvas units; the backend supplies it.
using FontMeasure = std::function<float(std::string_view text, float fontSize)>;

// What the world borrows from the process; the application owns all of it.
struct WorldServices {
    Log& log;
    Random& random;
    const Clock& clock;
    Resources& resources;
    AudioOutput& audio;
    SaveStore& saveStore;
    const SceneRegistry& scenes;
    std::string dataFolder; // with a trailing "/"
    PlatformServices* platform = nullptr;
    // A second store, for the state of a session in progress that must outlive the process (kept apart from
    // the player's save and never restored from an older generation); null when the host keeps none.
    SaveStore* suspendStore = nullptr;
};

// The object tree of the running game, its scenes, its frame clock and its event system.
class World {
public:
    // The layout's width, and its height on a 9:16 screen (the default until the platform says otherwise).
    static constexpr float kCanvasWidth = ScreenShape::kWidth;
    static constexpr float kCanvasHeight = ScreenShape::kBaseHeight;

    explicit World(WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    Log& log() const { return services_.log; }
    Random& random() const { return services_.random; }
    const Clock& clock() const { return services_.clock; }
    Resources& resources() const { return services_.resources; }
    AudioOutput& audio() const { return services_.audio; }
    SaveStore& saveStore() const { return services_.saveStore; }
    SaveStore* suspendStore() const { return services_.suspendStore; }
    const std::string& dataFolder() const { return services_.dataFolder; }
    // Advertisements, game services, sharing, capture and the browser; null members when the platform lacks
    // them.
    const PlatformServices& platform() const;
    Scheduler& scheduler() { return scheduler_; }
    // The memory every object and component of this world lives in.
    ObjectStore& objectStore() { return store_; }
    EventSystem& events() { return events_; }
    void SetTextMeasure(FontMeasure measure);
    float MeasureText(std::string_view text, float fontSize) const;
    // Texts as they were shaped with this world's measure, for texts that shape the same again.
    TextShapes& textShapes() const { return *textShapes_; }

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent);
    GameObject& Instantiate(const std::string& prefabPath, GameObject* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Lookups skip objects that are being destroyed. Find and FindWithTag see active objects only.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // "Canvas/Panel/Text": a root's name, then child names; a first segment that names no root is searched in
    // the whole tree. Inactive objects are found too.
    GameObject* FindByPath(std::string_view path) const;
    // Scene roots first, then the objects that survive scene loads; this is also the drawing order.
    std::vector<GameObject*> Roots() const;
    // The same roots in the same order without a copy, for the passes that run many times a frame; `fn` must
    // not add or remove roots.
    template <class Fn> void VisitRoots(Fn&& fn) const {
        for (const auto& r : roots_) {
            fn(*r);
        }
        for (const auto& r : persistent_) {
            fn(*r);
        }
    }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // Whether the game builds the parts of its effects that only show (a burst's picture, a rising damage
    // number, a critical mark) and keeps up the notices that are only ever read off the screen (a failing
    // save's banner). On by default; a headless run that nobody watches turns it off. An effect's
    // object, its clip and the calls the clip makes are built either way, so the battle's steps and the
    // frame clock come out the same: only what nothing reads is left out.
    void SetCosmeticEffects(bool on) { cosmeticEffects_ = on; }
    bool cosmeticEffects() const { return cosmeticEffects_; }
    // Whether playing clips move, scale, turn and fade their objects. Off, a clip still keeps its time and
    // makes its calls when they fall due, so the battle steps as before; for a world that nothing draws,
    // lays out or touches (a replay on the server), not for one a bot clicks through.
    void SetAnimationsPose(bool on) { animationsPose_ = on; }
    bool animationsPose() const { return animationsPose_; }

    // Scenes.
    void LoadScene(const std::string& name); // at the end of the frame
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    const std::string& pendingSceneName() const { return pendingScene_; }
    bool HasScene(const std::string& name) const;
    // For a game that cannot go on (its content did not load): from here on what survives scene loads (its
    // error screen) is all there is. The screen shown goes at once, so what of it has not started yet never
    // starts; loading a scene later builds nothing, so no screen ever opens on what the game could not load.
    void HaltScenes();
    bool scenesHalted() const { return scenesHalted_; }

    // The application is about to be sent to the background (it may never come back) or to close: every
    // component of the tree hears it at once, so it can keep what must survive.
    void ApplicationPause();
    void ApplicationQuit();

    // Frames.
    float deltaTime() const { return deltaTime_; }
    // The frame's time before the time scale: what the player lived through, at any battle speed.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Everything that runs on the frame clock (updates, delayed calls, routines, animations) runs this many
    // times faster; the battle speed setting uses it, so the order of a battle's steps never changes.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 1.0f; }
    float timeScale() const { return timeScale_; }
    double time() const { return scheduler_.Now(); }
    std::uint64_t frameCount() const { return frameCount_; }
    // One frame: starts, updates, delayed calls and routines, animations, then removals and scene loads.
    void Tick(float deltaTime);
    // When the next timer, routine or animation event falls (infinity when none); per-frame waiters count as
    // now.
    double NextEventTime() const;
    // While `behind` answers true, the frame that is ticking runs on by itself after its own work, in steps
    // that land on the next event (at most 0.1 s of scaled time each, at most kCatchUpSteps of them), before
    // anything is drawn or any input is taken: a screen that must reach a state the player has already seen
    // gets there within one frame. The request is spent when `behind` turns false or the steps run out.
    void CatchUp(std::function<bool()> behind) { catchUp_ = std::move(behind); }
    // The longest step of a catch-up. A world that only plays rules (no picture, no timer anyone reads) may
    // take steps from event to event, however far apart.
    void SetCatchUpStep(double seconds) { catchUpStep_ = seconds; }
    static constexpr int kCatchUpSteps = 200000;
    void EnsureLayout();
    // The screen the game is shown on; a new shape lays everything out again and moves what keeps clear of
    // the notch and the home bar (SafeAreaAnchor).
    const ScreenShape& screen() const { return screen_; }
    void SetScreen(const ScreenShape& shape);
    // What the backdrop beside the column says when the screen is turned on its side.
    const std::string& landscapeHint() const { return landscapeHint_; }
    void SetLandscapeHint(std::string hint) { landscapeHint_ = std::move(hint); }
    // Everything is laid out again (the canvas changed, a scene came); single objects mark themselves.
    void MarkLayoutDirty() {
        layoutDirty_ = true;
        layoutAll_ = true;
        ++hitEpoch_;
    }
    // Some object marked itself stale.
    void NoteLayoutChange() {
        layoutDirty_ = true;
        ++hitEpoch_;
    }
    // Something that decides what a pointer hits changed (a layout, the tree, a component that draws, clips
    // or blocks); the event system keeps its last answer until then.
    void NoteHitChange() { ++hitEpoch_; }
    std::uint64_t hitEpoch() const { return hitEpoch_; }
    bool layoutDirty() const { return layoutDirty_; }
    // Counts the layout passes: canvas transforms worked out in one stay good until the next.
    std::uint64_t layoutGeneration() const { return layoutGeneration_; }

    // Objects built inside a scope get their Awake only when the outermost scope closes, after every object
    // of the template or scene exists.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { ++world_.building_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Gives an animator its place in the order animators advance; once, from its Awake.
    void RegisterAnimator(Animator& animator);
    // An animator that was registered plays: it advances with every frame until it stops.
    void ListPlayingAnimator(Animator& animator);

private:
    friend class Component;
    friend class GameObject;
    friend struct ObjectDeleter;
    friend struct ComponentDeleter;

    void OnAttached(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void AwakeAndEnable(Component& c);
    void QueueAwake(Component& c);
    // Drops a component that is about to be freed from the queues that hold it.
    void Forget(Component& c);
    // Takes a component off the per-frame list (Component::StopFrames); a pass that runs keeps its place.
    void DropFromFrames(Component& c);
    // The list that showing or hiding a subtree collects its components in, kept between calls so that the
    // detail popups and banners that come and go every turn allocate nothing.
    std::vector<Component*> TakeScratch();
    void GiveBackScratch(std::vector<Component*> list);
    // Every component of the subtree, in the order their hooks run. Plain pointers: a hook that removes a
    // component only marks it (it reads as destroyed until the end of the frame), and one that frees
    // components at once (a scene loaded from a hook) takes them out of the lists being walked (Forget).
    std::vector<Component*> CollectComponents(GameObject& object);
    class WalkGuard {
    public:
        WalkGuard(World& world, std::vector<Component*>& list);
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        World& world_;
    };
    void FlushAwake();
    // What Component::IsActiveAndEnabled answers, defined here so that the loops asking it of every entry
    // every frame do it without a call.
    static bool Live(const Component& c);
    void Frame(float dt);
    void RunCatchUp();
    void RunStarts();
    void RunUpdates(float dt);
    void RunAnimations(float dt);
    void EndOfFrame();
    // The first active object, scene roots first, that `match` accepts.
    template <class Match> GameObject* FindActive(const Match& match) const;
    void RemoveNow(GameObject& object);
    // Drops an object that is about to be freed from the removal queues that may hold it.
    void ForgetQueued(const GameObject& object);
    void CallDestroyHooks(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void SwitchScene(std::string name);
    OwnedObject TakeRoot(GameObject* object);
    void AddRoot(OwnedObject object, bool persistent, int index = -1);
    std::vector<OwnedObject>& RootList(bool persistent) { return persistent ? persistent_ : roots_; }

    WorldServices services_;
    ObjectStore store_; // before everything that holds objects: it goes last
    Scheduler scheduler_;
    EventSystem events_;
    FontMeasure measure_;
    std::unique_ptr<TextShapes> textShapes_;
    std::vector<OwnedObject> roots_;
    std::vector<OwnedObject> persistent_;
    // Plain pointers, as for the components below: an object's memory goes only through ObjectDeleter, which
    // takes a queued object out of these first (ForgetQueued).
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<std::pair<GameObject*, Component*>> pendingComponentDestroys_;
    std::vector<GameObject*> removingObjects_; // the batch being removed, which also keeps the room
    std::vector<std::pair<GameObject*, Component*>> removingComponents_;
    // Plain pointers, which cost no life mark for every component built: a component's memory goes only
    // through ComponentDeleter, which takes it out of these first (Forget).
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> frameComponents_;
    // Only the animators that play (or played until the last pass), by the order of their registration, so
    // that a frame and the clock's look at the next event never walk the many that stand still.
    struct PlayingAnimator {
        std::uint64_t order;
        Ref<Animator> animator;
    };
    std::vector<PlayingAnimator> playingAnimators_;
    std::uint64_t animatorsRegistered_ = 0;
    std::size_t animatorsListed_ = 0; // counts insertions, so a pass knows when its place may have moved
    std::vector<Component*> scratch_;
    std::vector<std::vector<Component*>*> walkingLists_; // those that showing or hiding walks right now
    std::string activeScene_;
    std::string pendingScene_;
    ScreenShape screen_;
    std::string landscapeHint_;
    int building_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    bool cosmeticEffects_ = true;
    bool animationsPose_ = true;
    bool scenesHalted_ = false;
    std::uint64_t frameCount_ = 0;
    std::function<bool()> catchUp_;
    double catchUpStep_ = 0.1;
    bool layoutDirty_ = true;
    bool layoutAll_ = true;
    std::uint64_t layoutGeneration_ = 1;
    std::uint64_t hitEpoch_ = 0;
};

} // namespace zt
