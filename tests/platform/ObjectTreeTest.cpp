#include "platform/Image.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

using ::testing::Test;

TEST(ObjectTree, LifecycleRunsAwakeAtBuildEndAndStartBeforeFirstFrame) {
    std::vector<std::string> log; // outlives the world, whose teardown still writes to it
    TestWorld t;
    World& w = t.world();
    t.scenes.Register("S", [&log](World& world) {
        GameObject& a = world.CreateObject("A");
        a.AddComponent<Journal>(log, "a");
        // Awake of a must not have run yet: the scene is still being built.
        log.push_back(a.GetComponent<Journal>() != nullptr ? "built-a" : "");
        GameObject& hidden = a.CreateChild("Hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Journal>(log, "h");
        a.CreateChild("B").AddComponent<Journal>(log, "b");
    });
    w.LoadSceneNow("S");
    EXPECT_EQ(log, (std::vector<std::string>{"built-a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    log.clear();
    w.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start"}));
    EXPECT_EQ(w.Find("A")->GetComponent<Journal>()->updates, 1);

    log.clear();
    GameObject& hidden = *w.FindByPath("A/Hidden");
    hidden.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    log.clear();
    w.FindByPath("A")->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "h.OnDisable", "b.OnDisable"}));
}

TEST(ObjectTree, DestroyIsDeferredAndReferencesReadGoneAtOnce) {
    std::vector<std::string> log;
    TestWorld t;
    World& w = t.world();
    GameObject& parent = w.CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    Journal& j = child.AddComponent<Journal>(log, "c");
    Ref<GameObject> childRef = child.ref();
    Ref<Journal> compRef = j.RefAs<Journal>();

    w.Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(w.Find("Parent"), nullptr); // being removed: no longer found
    EXPECT_TRUE(std::find(log.begin(), log.end(), "c.OnDestroy") == log.end());
    w.Tick(0.016f);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "c.OnDestroy") != log.end());
    EXPECT_TRUE(w.Roots().empty());
}

TEST(ObjectTree, FindsByNameTagAndPathAndReparentsAtSiblingIndex) {
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = w.CreateObject("Canvas");
    GameObject& hand = canvas.CreateChild("Content");
    for (const char* n : {"c0", "c1", "c2"}) {
        hand.CreateChild(n);
    }
    GameObject& holder = canvas.CreateChild("Holder");
    holder.SetTag("HolderTag");
    GameObject& mask = holder.CreateChild("Mask");
    mask.CreateChild("Image");

    EXPECT_EQ(w.FindWithTag("HolderTag"), &holder);
    EXPECT_EQ(holder.Find("Mask/Image"), mask.child(0));
    EXPECT_EQ(holder.Find("Mask/Nope"), nullptr);
    EXPECT_EQ(w.FindByPath("Canvas/Holder/Mask/Image"), mask.child(0));
    EXPECT_EQ(w.FindByPath("Holder/Mask"), &mask); // first segment searched in the tree

    GameObject& moved = *hand.child(2);
    moved.SetParent(&hand, 0);
    EXPECT_EQ(hand.child(0)->name(), "c2");
    moved.SetParent(&holder, 0);
    EXPECT_EQ(holder.child(0), &moved);
    EXPECT_EQ(hand.childCount(), 2u);
    moved.SetSiblingIndex(5);
    EXPECT_EQ(holder.child(1), &moved);
    // A loop would orphan both objects: refused.
    holder.SetParent(&mask);
    EXPECT_EQ(holder.parent(), &canvas);
}

// Registers itself once per process like the game's services; a second copy removes itself.
class Singleton : public Component {
public:
    explicit Singleton(Ref<GameObject>* slot) : slot_(slot) {}
    void Awake() override {
        if (*slot_) {
            world().Destroy(gameObject());
            return;
        }
        *slot_ = gameObject().ref();
        world().DontDestroyOnLoad(gameObject());
    }

private:
    Ref<GameObject>* slot_;
};

TEST(ObjectTree, SceneLoadKeepsSurvivorsAndDropsSecondInstance) {
    TestWorld t;
    Ref<GameObject> instance;
    t.scenes.Register("Top", [&instance](World& w) {
        w.CreateObject("Service").AddComponent<Singleton>(&instance);
        w.CreateObject("Screen");
    });
    t.scenes.Register("Other", [](World& w) { w.CreateObject("OtherScreen"); });
    World& w = t.world();
    w.LoadSceneNow("Top");
    GameObject* first = instance.Get();
    ASSERT_NE(first, nullptr);

    w.LoadScene("Other");
    EXPECT_EQ(w.activeSceneName(), "Top"); // loads happen at the end of the frame
    w.Tick(0.016f);
    EXPECT_EQ(w.activeSceneName(), "Other");
    EXPECT_EQ(w.Find("Screen"), nullptr);
    EXPECT_EQ(w.Find("Service"), first);

    w.LoadScene("Top");
    w.Tick(0.016f);
    w.Tick(0.016f);
    EXPECT_EQ(instance.Get(), first);
    EXPECT_EQ(w.FindAllWithTag("").size(), 2u); // the one service and the new screen
}

// A game that cannot go on halts its scenes from a start hook: what of the screen has not started never
// starts, the survivors stay, and no scene is built again, however often one is asked for.
TEST(ObjectTree, HaltedScenesKeepOnlyTheSurvivorsAndBuildNothing) {
    std::vector<std::string> log;
    TestWorld t;
    struct Halting : Component {
        void Start() override { world().HaltScenes(); }
    };
    Ref<GameObject> instance;
    int builds = 0;
    t.scenes.Register("Top", [&](World& w) {
        builds += 1;
        w.CreateObject("Service").AddComponent<Singleton>(&instance);
        w.CreateObject("Halt").AddComponent<Halting>();
        w.CreateObject("Screen").AddComponent<Journal>(log, "screen");
    });
    World& w = t.world();
    w.LoadSceneNow("Top");
    w.Tick(0.016f);
    EXPECT_TRUE(w.scenesHalted());
    EXPECT_EQ(std::count(log.begin(), log.end(), "screen.Start"), 0);
    EXPECT_EQ(w.Find("Screen"), nullptr);
    w.LoadScene("Top");
    w.Tick(0.016f);
    w.LoadSceneNow("Top");
    w.Tick(0.016f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(w.Roots(), std::vector<GameObject*>{instance.Get()});
}

TEST(ObjectTree, InstantiateBuildsTemplateBeforeAwake) {
    TestWorld t;
    World& w = t.world();
    struct Probe : Component {
        bool sawChild = false;
        void Awake() override { sawChild = gameObject().Find("Text") != nullptr; }
    };
    Prefab p{"Card", [](GameObject& root) {
                 root.AddComponent<Probe>();
                 root.CreateChild("Text");
             }};
    GameObject& parent = w.CreateObject("Row");
    GameObject& card = w.Instantiate(p, &parent);
    EXPECT_EQ(card.parent(), &parent);
    EXPECT_TRUE(card.GetComponent<Probe>()->sawChild);
    // A missing template is a visible placeholder, not a crash.
    GameObject& missing = w.Instantiate("AttackEffects/999", &parent);
    EXPECT_NE(missing.GetComponent<Image>(), nullptr);
    EXPECT_TRUE(t.log.Contains("AttackEffects/999"));
}

// A picture subclass, a final behaviour and a plain one: lookups by engine kind must not hand out a plain
// picture as the subclass, and a final class is found by its exact type only.
class FramedImage : public Image {};
class Marker final : public Component {};
class Plain : public Component {};
class Derived : public Plain {};

TEST(ObjectTree, ComponentLookupByKindExactTypeAndCast) {
    TestWorld t;
    World& w = t.world();
    GameObject& picture = w.CreateObject("Picture");
    picture.AddComponent<Image>();
    GameObject& framed = w.CreateObject("Framed");
    FramedImage& frame = framed.AddComponent<FramedImage>();
    framed.AddComponent<Marker>();
    framed.AddComponent<Derived>();

    EXPECT_NE(picture.GetComponent<Image>(), nullptr);
    EXPECT_NE(picture.GetComponent<Graphic>(), nullptr);
    EXPECT_EQ(picture.GetComponent<FramedImage>(), nullptr);
    EXPECT_EQ(picture.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(framed.GetComponent<Image>(), &frame);
    EXPECT_EQ(framed.GetComponent<FramedImage>(), &frame);
    EXPECT_NE(framed.GetComponent<Marker>(), nullptr);
    EXPECT_NE(framed.GetComponent<Plain>(), nullptr); // through the cast, as a base
    EXPECT_EQ(framed.GetComponent<Text>(), nullptr);
}

// A component whose Component part is not where the object starts, and which handles an event.
struct Clicks {
    virtual ~Clicks() = default;
    int count = 0;
};
class LateBase final : public Clicks, public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++count; }
};

TEST(ObjectTree, RemovedObjectsStayGoneWhenTheirMemoryIsReused) {
    TestWorld t;
    World& w = t.world();
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    for (int round = 0; round < 3; ++round) {
        // Every round builds the same shapes the last one removed, so the new objects get the old memory.
        for (const auto& r : objects) {
            EXPECT_FALSE(r) << "round " << round;
        }
        for (const auto& r : components) {
            EXPECT_FALSE(r) << "round " << round;
        }
        objects.clear();
        components.clear();
        GameObject& root = w.CreateObject("Root");
        LateBase& late = root.AddComponent<LateBase>();
        Image& image = root.CreateChild("Child").AddComponent<Image>();
        EXPECT_EQ(root.GetComponent<LateBase>(), &late);
        EXPECT_EQ(root.GetComponent<Image>(), nullptr);
        EXPECT_EQ(late.AsHandler<IPointerClickHandler>(), static_cast<IPointerClickHandler*>(&late));
        EXPECT_EQ(late.AsHandler<IDropHandler>(), nullptr);
        EXPECT_EQ(image.AsHandler<IPointerClickHandler>(), nullptr);
        Ref<GameObject> kept = root.ref();
        Ref<GameObject> moved = std::move(kept);
        EXPECT_FALSE(kept);
        EXPECT_TRUE(moved.Is(&root));
        objects = {moved, root.child(0)->ref()};
        components = {late.ref(), image.ref()};
        w.Destroy(root);
        // Gone at once, though the memory lasts until the end of the frame; a reference taken now is born
        // gone.
        EXPECT_FALSE(objects[0]);
        EXPECT_FALSE(components[1]);
        EXPECT_FALSE(root.ref());
        w.Tick(0.016f);
    }
}

// The removal queues hold plain pointers: a removed component whose object goes in the same frame is passed
// over, and its hooks run once, with the object's.
TEST(ObjectTree, RemovalsOfWhatAnotherRemovalFreedArePassedOver) {
    std::vector<std::string> log;
    TestWorld t;
    World& w = t.world();
    t.scenes.Register("Next",
                      [&log](World& world) { world.CreateObject("Fresh").AddComponent<Journal>(log, "f"); });
    GameObject& b = w.CreateObject("B");
    GameObject& y = b.CreateChild("Y");
    y.RemoveComponent(y.AddComponent<Journal>(log, "y"));
    y.CreateChild("Z").AddComponent<Journal>(log, "z");
    w.Destroy(y.CreateChild("Queued")); // queued before its parent's parent
    w.Destroy(b);
    w.Tick(0.016f);
    for (const char* once : {"y.OnDestroy", "z.OnDestroy"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), once), 1) << once;
    }
    EXPECT_TRUE(w.Roots().empty());

    // Hiding walks the subtree's components by plain pointers too: a scene that a hook loads frees the rest.
    log.clear();
    struct OnDisableDo : Component {
        std::function<void()> what;
        void OnDisable() override { what(); }
    };
    GameObject& p = w.CreateObject("P");
    p.AddComponent<OnDisableDo>().what = [&w] { w.LoadSceneNow("Next"); };
    p.CreateChild("Q").AddComponent<Journal>(log, "q");
    w.Tick(0.016f);
    p.SetActive(false);
    for (const char* once : {"q.OnDisable", "q.OnDestroy", "f.Awake"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), once), 1) << once;
    }
    ASSERT_EQ(w.Roots().size(), 1u);
    EXPECT_EQ(w.Roots()[0]->name(), "Fresh");
}

TEST(ObjectTree, AReferenceCopiedAroundOutlivesItsWorld) {
    Ref<GameObject> outlives;
    {
        TestWorld t;
        GameObject& o = t.world().CreateObject("O");
        Ref<GameObject> first = o.ref();
        outlives = first;
        Ref<GameObject> assigned;
        assigned = outlives;
        EXPECT_TRUE(assigned.Is(&o));
    }
    EXPECT_FALSE(outlives);
    EXPECT_EQ(outlives.Get(), nullptr);
}

TEST(ObjectTree, ComponentsRemovedBeforeTheirStartOrFramesAreNeverCalled) {
    std::vector<std::string> log;
    TestWorld t;
    World& w = t.world();
    GameObject& early = w.CreateObject("Early");
    early.AddComponent<Journal>(log, "early");
    w.Destroy(early); // gone before its first frame
    GameObject& late = w.CreateObject("Late");
    late.AddComponent<Journal>(log, "late");
    w.Destroy(late);
    late.AddComponent<Journal>(log, "onRemoved"); // joins an object already on its way out
    {
        World::BuildScope scope(w);
        GameObject& built = w.CreateObject("Built");
        built.AddComponent<Journal>(log, "built");
        w.Destroy(built); // removed while its Awake still waits for the scope
    }
    GameObject& kept = w.CreateObject("Kept");
    Journal& keptJournal = kept.AddComponent<Journal>(log, "kept");
    for (int frame = 0; frame < 3; ++frame) {
        w.Tick(0.016f); // the removed ones are freed after the first
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "kept.Start"), 1);
    for (const char* gone : {"early.Start", "late.Start", "built.Awake", "built.Start"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), gone), 0) << gone;
    }
    EXPECT_EQ(keptJournal.updates, 3);
}

// A message reaches every component that exposes the operation, in the order they were added, each once;
// one that an earlier receiver removes is not called, and an operation that replaces itself finishes the
// call it is in and answers with the new one from the next message on.
TEST(ObjectTree, MessagesReachEveryReceiverThatIsStillThere) {
    struct Receiver : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        Receiver* removes = nullptr;
        void Awake() override {
            Expose("Other", [this] { log->push_back(name + ".other"); });
            Expose("Go", [this] {
                log->push_back(name + ".go");
                if (removes != nullptr) {
                    gameObject().RemoveComponent(*removes);
                    removes = nullptr;
                    Expose("Go", [this] { log->push_back(name + ".again"); });
                    log->push_back(name + ".replaced");
                }
            });
        }
    };
    std::vector<std::string> log;
    TestWorld t;
    World& w = t.world();
    GameObject& o = w.CreateObject("O");
    auto add = [&](const char* name) -> Receiver& {
        auto& r = o.AddComponent<Receiver>();
        r.log = &log;
        r.name = name;
        return r;
    };
    Receiver& a = add("a");
    o.AddComponent<Plain>(); // exposes nothing
    add("b");
    Receiver& c = add("c");
    a.removes = &c;
    EXPECT_TRUE(o.SendMessage("Go"));
    EXPECT_TRUE(o.SendMessage("Go"));
    EXPECT_FALSE(o.SendMessage("Missing"));
    const std::vector<std::string> expected{"a.go", "a.replaced", "b.go", "a.again", "b.go"};
    EXPECT_EQ(log, expected);
}

// A component that stops its frames, even from inside its own Update, gets none after that one; the others
// keep theirs, in their order.
TEST(ObjectTree, AComponentThatStopsItsFramesGetsNoMore) {
    struct Counter : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        int stopAfter = -1;
        int updates = 0;
        Counter() { WantFrames(); }
        void Update(float) override {
            log->push_back(name);
            if (++updates == stopAfter) {
                StopFrames();
            }
        }
    };
    std::vector<std::string> log;
    TestWorld t;
    World& w = t.world();
    GameObject& o = w.CreateObject("O");
    auto add = [&](const char* name, int stopAfter) {
        auto& c = o.AddComponent<Counter>();
        c.log = &log;
        c.name = name;
        c.stopAfter = stopAfter;
    };
    add("a", 2);
    add("b", -1);
    add("c", 1);
    for (int frame = 0; frame < 3; ++frame) {
        w.Tick(0.016f);
    }
    const std::vector<std::string> expected{"a", "b", "c", "a", "b", "b"};
    EXPECT_EQ(log, expected);
}

} // namespace
} // namespace zt::test
