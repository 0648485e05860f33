/*
 * Checks how the event system finds the object under a point and how clicks, drags, drops and
 * hover reach handlers. Small hand-placed scenes pin down single rules; where the order of calls
 * matters, Recorder components append to one shared log that the test then compares. Hit testing
 * is also checked on random trees: RandomScene builds a tree and changes it between rounds, and
 * ReferenceHit walks it from scratch for the answer HitTest must match. In the hand-placed scenes
 * positions are offsets from the parent's centre, while hit points are canvas coordinates, so the
 * centre of a stretched canvas is {540, 960}.
 */
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zt::test {
namespace {

// The Image is what makes the object a possible hit; an object without a graphic, such as the bare
// canvas, is passed over.
GameObject& Quad(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    o.AddComponent<Image>();
    return o;
}

// Turns each handler call into a "name.event" string. The log is held by reference and can be
// shared by several recorders, which is what gives the order of calls across objects; the vector
// must outlive the calls.
struct Recorder : Component,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnBeginDrag(PointerEventData&) override { log_.push_back(name_ + ".begin"); }
    void OnDrag(PointerEventData&) override {
        // A drag may take any number of moves, so a run of drag calls on one object becomes a
        // single entry. A drag entry that follows some other entry is written again.
        if (log_.empty() || log_.back() != name_ + ".drag") {
            log_.push_back(name_ + ".drag");
        }
    }
    void OnEndDrag(PointerEventData&) override { log_.push_back(name_ + ".end"); }
    void OnDrop(PointerEventData& e) override {
        // The dragged object's name goes into the entry, so looking for "zone.drop(Card)" also
        // checks that pointerDrag is set to the card; a null pointerDrag would give
        // "zone.drop(?)".
        log_.push_back(name_ + ".drop(" + (e.pointerDrag ? e.pointerDrag->name() : "?") + ")");
    }
    void OnPointerEnter(PointerEventData&) override { log_.push_back(name_ + ".enter"); }
    void OnPointerExit(PointerEventData&) override { log_.push_back(name_ + ".exit"); }
    std::vector<std::string>& log_;
    std::string name_;
};

// A quad over a larger one, both at the canvas's centre.
struct FrontOverBack {
    // Members are initialised in the order they are declared, and each one uses those above it:
    // the world needs t, the canvas needs w, and both quads need the canvas. Reordering them would
    // read references not yet bound.
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = StretchedCanvas(w);
    // Back covers x 340 to 740 and y 760 to 1160, Front x 440 to 640 and y 860 to 1060, so the
    // canvas centre lies in both. Front is created second, is drawn later and therefore wins
    // there.
    GameObject& back = Quad(canvas, "Back", {0, 0}, {400, 400});
    GameObject& front = Quad(canvas, "Front", {0, 0}, {200, 200});

    static GameObject& StretchedCanvas(World& w) {
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.rect().StretchToParent();
        return canvas;
    }
};

TEST(Events, FrontmostHitWinsAndCanvasGroupLetsHitsThrough) {
    FrontOverBack scene;
    World& w = scene.w;
    GameObject& back = scene.back;
    GameObject& front = scene.front;
    const Vec2 center{540, 960};
    EXPECT_EQ(w.events().HitTest(center), &front);
    auto& group = front.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(w.events().HitTest(center), &back);
    // Hiding comes before the group blocks again, so the next answer can only be Back because an
    // inactive object is skipped, whatever its group says.
    front.SetActive(false);
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(w.events().HitTest(center), &back);
    EXPECT_EQ(w.events().HitTest({10, 10}), nullptr); // the canvas itself draws nothing
}

TEST(Events, ClickReachesEnabledButtonsOnly) {
    TestWorld t;
    World& w = t.world();
    GameObject& b = Quad(w.CreateObject("Canvas"), "B", {0, 0}, {300, 120});
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&clicks] { ++clicks; });
    t.driver().Click("Canvas/B");
    button.SetInteractable(false);
    t.driver().Click("Canvas/B");
    // One count covers both halves: the first click must arrive and the second, on the disabled
    // button, must not.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(t.driver().IsInteractable("Canvas/B"));
}

TEST(Events, DropReachesTheZoneBeforeTheDragEnds) {
    TestWorld t;
    World& w = t.world();
    std::vector<std::string> log;
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    // The zone is centred at y 1460 and the card at y 460, so they do not overlap at the start and
    // the pointer has to carry the card over.
    GameObject& zone = Quad(canvas, "Zone", {0, 500}, {400, 300});
    zone.AddComponent<Recorder>(log, "zone");
    GameObject& card = Quad(canvas, "Card", {0, -500}, {150, 200});
    card.AddComponent<Recorder>(log, "card");
    // The dragged card must not hide the zone under it.
    card.AddComponent<CanvasGroup>();
    struct Follow : Component, IDragHandler {
        void OnDrag(PointerEventData& e) override {
            gameObject().rect().anchoredPosition = gameObject().rect().anchoredPosition + e.delta;
            // Switched off on the first drag move and not before, since the card must still be hit
            // when it is pressed. From then on the hit test passes through the card to the zone,
            // which can then receive the enter and the drop.
            gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        }
    };
    card.AddComponent<Follow>();
    t.driver().Drag("Canvas/Card", "Canvas/Zone");
    std::vector<std::string> filtered;
    for (const auto& e : log) {
        // Exits are left out because this test makes no claim about when they come; only the
        // remaining entries are ordered.
        if (e != "card.exit" && e != "zone.exit") {
            filtered.push_back(e);
        }
    }
    // Order of the essentials: begin, drags, the drop on the zone, then the end on the card.
    const auto pos = [&](const std::string& s) { return std::find(filtered.begin(), filtered.end(), s); };
    // Must hold before the comparisons below: a missing entry gives end(), and "card.begin" would
    // compare as earlier than that even though no drop happened. A missing "card.end" is caught by
    // the check of the last entry.
    ASSERT_NE(pos("zone.drop(Card)"), filtered.end());
    EXPECT_LT(pos("card.begin"), pos("zone.drop(Card)"));
    EXPECT_LT(pos("zone.drop(Card)"), pos("card.end"));
    EXPECT_EQ(filtered.back(), "card.end");
    EXPECT_NE(pos("zone.enter"), filtered.end()); // the zone saw the card come in
}

// A hit test at the same point gives its last answer only while nothing that decides hits changed: each of
// these changes, made with no layout field touched, moves the answer from the front quad to the back one.
TEST(Events, SamePointIsTestedAgainAfterEveryChangeThatDecidesHits) {
    // Each change takes the front quad and the canvas; only the destroying one needs the canvas,
    // to reach the world. Sibling index 0 puts Front before Back in drawing order, so Back then
    // covers it.
    const std::vector<std::pair<std::string, std::function<void(GameObject & front, GameObject & canvas)>>>
        changes = {
            {"raycast target off",
             [](GameObject& f, GameObject&) { f.GetComponent<Image>()->SetRaycastTarget(false); }},
            {"graphic disabled",
             [](GameObject& f, GameObject&) { f.GetComponent<Image>()->SetEnabled(false); }},
            {"blocking group added",
             [](GameObject& f, GameObject&) { f.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
            {"graphic removed",
             [](GameObject& f, GameObject&) { f.RemoveComponent(*f.GetComponent<Image>()); }},
            {"destroyed", [](GameObject& f, GameObject& c) { c.world().Destroy(f); }},
            {"sent to the back", [](GameObject& f, GameObject&) { f.SetSiblingIndex(0); }},
            {"hidden", [](GameObject& f, GameObject&) { f.SetActive(false); }},
        };
    const Vec2 center{540, 960};
    for (const auto& [name, change] : changes) {
        // A fresh scene for each change, so that none of them builds on the effect of an earlier
        // one.
        FrontOverBack scene;
        // Besides checking the start, this call gives the event system an answer for the point
        // that it could wrongly repeat after the change.
        ASSERT_EQ(scene.w.events().HitTest(center), &scene.front) << name;
        change(scene.front, scene.canvas);
        EXPECT_EQ(scene.w.events().HitTest(center), &scene.back) << name;
    }
}

// What a hit test answers, by its plain meaning: every shown object in drawing order, nothing below a group
// that lets hits through or outside a mask, and the last raycast graphic under the point wins.
GameObject* ReferenceHit(World& w, Vec2 p) {
    // The walk reads rectangles directly, so pending layout changes have to be applied first.
    w.EnsureLayout();
    GameObject* best = nullptr;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // An object counts as gone as soon as it is marked destroyed, even while it is still among
        // its parent's children. Returning here drops the whole subtree, as it does for the group
        // and the mask below.
        if (!o.activeSelf() || o.destroyed()) {
            return;
        }
        if (const auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && !g->blocksRaycasts()) {
            return;
        }
        const bool inside = o.ContainsCanvasPoint(p);
        if (o.GetComponent<Mask>() != nullptr && !inside) {
            return;
        }
        // A match overwrites best and the walk goes on: parents come before children and earlier
        // siblings before later ones, so the last match is the one drawn on top. Missing this
        // object does not end the walk, because children may reach outside their parent.
        if (const auto* g = o.GetComponent<Graphic>();
            inside && g != nullptr && g->raycastTarget() && g->enabled()) {
            best = &o;
        }
        for (const auto& c : o.children()) {
            visit(*c);
        }
    };
    for (GameObject* root : w.Roots()) {
        visit(*root);
    }
    return best;
}

// Random trees with everything that decides a hit: turned, mirrored, flattened and tiny scales, masks,
// groups that let hits through, hidden objects, switched-off graphics and a scrolled list; changed between
// the rounds by creating, destroying, moving, hiding, reordering and re-parenting objects. A turned object
// squashed flat has no inside worth the name (its inverse is all rounding), so a scene either turns objects
// or flattens them.
class RandomScene {
public:
    // Odd seeds give scenes with turned objects, even seeds scenes with flattened ones. The
    // TestWorld is kept by reference and must outlive the scene.
    RandomScene(TestWorld& t, std::uint32_t seed) : t_(t), w_(t.world()), rng_(seed), turns_(seed % 2 == 1) {
        for (int i = 0; i < 2; ++i) {
            GameObject& root = w_.CreateObject("Root" + std::to_string(i));
            root.rect().StretchToParent();
            objects_.push_back(root.ref());
            Grow(root, 0);
        }
        // The scrolled list hangs under the first root. Its content is made without Node, so it
        // has to be added to objects_ by hand to be picked for points and changes.
        GameObject& list = Node(*objects_.front().Get());
        list.AddComponent<Mask>();
        auto& scroll = list.AddComponent<ScrollRect>();
        GameObject& content = list.CreateChild("Content");
        content.rect().sizeDelta = {300, 1500};
        scroll.SetContent(content);
        objects_.push_back(content.ref());
        for (int i = 0; i < 6; ++i) {
            // Replaces the random position from Node with a row position: -120, -370 and so on
            // down to -1370, spread along the 1500 high content so that scrolling moves rows in
            // and out of the mask.
            Node(content).rect().anchoredPosition = {150, -120.0f - 250.0f * float(i)};
        }
        scroll_ = scroll.RefAs<ScrollRect>();
    }

    // Gives 0 to n - 1; n must be above zero. The standard fixes the output of mt19937 but not
    // that of its distributions, so taking the remainder lets a failing seed rebuild the same
    // scene with any library.
    int Pick(int n) { return int(rng_() % std::uint32_t(n)); }
    // 10001 steps with both ends reachable: a remainder of 0 gives lo, 5000 the middle and 10000
    // hi.
    float Between(float lo, float hi) { return lo + (hi - lo) * float(rng_() % 10001) / 10000.0f; }

    // The refs outlive their objects, and those that no longer resolve are skipped. The result is
    // not empty, because Change never destroys a root; Point and Change rely on that when they
    // index into it.
    std::vector<GameObject*> Live() const {
        std::vector<GameObject*> live;
        for (const auto& r : objects_) {
            if (GameObject* o = r.Get()) {
                live.push_back(o);
            }
        }
        return live;
    }

    // Points anywhere (a little off the canvas too), at centres, and on and next to the edges and corners.
    Vec2 Point() {
        const auto live = Live();
        const Rect b = live[std::size_t(Pick(int(live.size())))]->CanvasBounds();
        constexpr float kHair = 0.001f;
        switch (Pick(4)) {
        case 0:
            return {Between(-50, World::kCanvasWidth + 50), Between(-50, World::kCanvasHeight + 50)};
        case 1:
            return b.Center();
        case 2:
            // Exact corners, where the result hangs on how the edges are compared; the walk and
            // HitTest must agree there too.
            return {Pick(2) == 0 ? b.x : b.Right(), Pick(2) == 0 ? b.y : b.Top()};
        default:
            return {b.x + (Pick(2) == 0 ? -kHair : kHair), Between(b.y, b.Top())};
        }
    }

    // Makes one random change, or none when the picked object does not allow it. Roots are not
    // destroyed, hidden, moved or re-parented, so the scene keeps something to test.
    void Change() {
        auto live = Live();
        GameObject& o = *live[std::size_t(Pick(int(live.size())))];
        const bool root = o.parent() == nullptr;
        switch (Pick(10)) {
        case 0:
            if (!root) {
                w_.Destroy(o);
            }
            break;
        case 1:
            // Starting at depth 2 leaves room for two more levels below the new node, so one
            // change adds at most 1 + 3 + 9 = 13 objects.
            Grow(Node(o), 2);
            break;
        case 2:
            if (!root) {
                o.SetActive(!o.activeSelf());
            }
            break;
        case 3:
            o.SetSiblingIndex(Pick(4));
            break;
        case 4: {
            GameObject& to = *live[std::size_t(Pick(int(live.size())))];
            // An object must not go under itself or one of its own descendants, which would make a
            // cycle and cut the subtree off from the roots.
            if (!root && &to != &o && !to.IsChildOf(&o)) {
                o.SetParent(&to, Pick(3) - 1);
            }
            break;
        }
        case 5:
            if (!root) {
                o.rect().anchoredPosition = {Between(-400, 400), Between(-700, 700)};
            }
            break;
        case 6:
            if (auto* g = o.GetComponent<Graphic>()) {
                g->SetRaycastTarget(!g->raycastTarget());
            }
            break;
        case 7:
            if (auto* g = o.GetComponent<CanvasGroup>()) {
                g->SetBlocksRaycasts(!g->blocksRaycasts());
            } else if (auto* i = o.GetComponent<Image>()) {
                i->SetEnabled(!i->enabled());
            }
            break;
        case 8:
            // The list may have been destroyed by an earlier change, so the ref is resolved each
            // time.
            if (ScrollRect* s = scroll_.Get()) {
                s->ScrollBy({0, Between(-400, 400)});
            }
            break;
        default:
            t_.driver().Frame(); // the destroyed objects go
            break;
        }
    }

private:
    GameObject& Node(GameObject& parent) {
        // objects_ only grows, so the number in the name is not used twice and the path in a
        // failure message points to one object.
        GameObject& o = parent.CreateChild("N" + std::to_string(objects_.size()));
        objects_.push_back(o.ref());
        RectTransform& r = o.rect();
        r.anchoredPosition = {Between(-350, 350), Between(-600, 600)};
        r.sizeDelta = {Between(0, 500), Between(0, 500)};
        if (Pick(4) == 0) {
            // The lower anchors stay at or below 0.5 and the upper ones at or above it, so the
            // minimum never passes the maximum.
            r.anchorMin = {Between(0, 0.5f), Between(0, 0.5f)};
            r.anchorMax = {Between(0.5f, 1), Between(0.5f, 1)};
        }
        static constexpr float kScales[] = {1, 1, 1, 0.5f, 2, -1, 0, 1e-7f};
        static constexpr float kTurns[] = {0, 0, 0, 30, 90, 180};
        // Scenes that turn objects draw from the first six scales only, which leaves out 0 and
        // 1e-7. The repeated 1 and 0 entries in the tables make plain objects more likely.
        const int scales = turns_ ? 6 : 8;
        r.scale = {kScales[Pick(scales)], kScales[Pick(scales)]};
        r.rotation = turns_ ? kTurns[Pick(6)] : 0.0f;
        if (Pick(5) != 0) {
            o.AddComponent<Image>().SetRaycastTarget(Pick(4) != 0);
        }
        if (Pick(6) == 0) {
            o.AddComponent<Mask>();
        }
        if (Pick(8) == 0) {
            o.AddComponent<CanvasGroup>().SetBlocksRaycasts(Pick(2) == 0);
        }
        if (Pick(8) == 0) {
            o.SetActive(false);
        }
        return o;
    }
    // Adds 0 to 7 children at depth 0 and 0 to 3 below that, and stops at depth 4, which bounds
    // the tree however the numbers fall.
    void Grow(GameObject& parent, int depth) {
        if (depth >= 4) {
            return;
        }
        const int n = Pick(depth == 0 ? 8 : 4);
        for (int i = 0; i < n; ++i) {
            Grow(Node(parent), depth + 1);
        }
    }

    TestWorld& t_;
    World& w_;
    std::mt19937 rng_;
    bool turns_;
    std::vector<Ref<GameObject>> objects_;
    Ref<ScrollRect> scroll_;
};

TEST(Events, HitTestsAnswerAsThePlainWalkOnRandomTrees) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        TestWorld t;
        RandomScene scene(t, seed);
        World& w = t.world();
        int hits = 0;
        for (int round = 0; round < 30; ++round) {
            for (int i = 0; i < 40; ++i) {
                const Vec2 p = scene.Point();
                // Asked before ReferenceHit, which calls EnsureLayout and would otherwise do that
                // work on behalf of HitTest.
                GameObject* got = w.events().HitTest(p);
                GameObject* want = ReferenceHit(w, p);
                ASSERT_EQ(got, want) << "seed " << seed << " round " << round << " at " << p.x << "," << p.y
                                     << ": " << (got ? UiDriver::PathOf(*got) : "nothing") << " instead of "
                                     << (want ? UiDriver::PathOf(*want) : "nothing");
                ASSERT_EQ(w.events().HitTest(p), want); // asked again with nothing changed
                hits += want != nullptr ? 1 : 0;
            }
            for (int i = 0; i < 3; ++i) {
                scene.Change();
            }
        }
        // Guards against a run that passes because both sides keep answering null: of the 1200
        // points for a seed, more than 20 must hit something.
        EXPECT_GT(hits, 20) << "seed " << seed; // the points do land on things
    }
}

// Entering and leaving follow the chain under the pointer: those left, from the object up, then those
// entered, from the top down; an object destroyed meanwhile hears nothing, one moved to another parent under
// the pointer stays entered.
TEST(Events, HoverEntersAndLeavesAlongTheChainUnderThePointer) {
    TestWorld t;
    World& w = t.world();
    std::vector<std::string> log;
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    // Across the canvas A covers x 90 to 490, A1 190 to 390 and A11 240 to 340; B covers 590 to
    // 990 and B1 690 to 890. So x 210 is in A1 but not A11, and x 900 is in B but not B1.
    GameObject& a = Quad(canvas, "A", {-250, 0}, {400, 400});
    GameObject& a1 = Quad(a, "A1", {0, 0}, {200, 200});
    GameObject& a11 = Quad(a1, "A11", {0, 0}, {100, 100});
    GameObject& b = Quad(canvas, "B", {250, 0}, {400, 400});
    GameObject& b1 = Quad(b, "B1", {0, 0}, {200, 200});
    for (GameObject* o : {&a, &a1, &a11, &b, &b1}) {
        o->AddComponent<Recorder>(log, o->name());
    }
    const Vec2 overA11{290, 960}, overA1{210, 960}, overB1{790, 960}, overB{900, 960};
    const Vec2 nowhere{540, 100};
    // The steps run in order on one world, and each starts from the hover state the previous one
    // left. In "moved to another parent" A1 has to keep its place on the canvas: x 210 is outside
    // B, so B is entered only as the new parent of A1.
    const std::vector<std::tuple<std::string, Vec2, std::function<void()>, std::vector<std::string>>> steps =
        {
            {"in from nowhere", overA11, [] {}, {"A.enter", "A1.enter", "A11.enter"}},
            {"resting", overA11, [] {}, {}},
            {"out of the innermost", overA1, [] {}, {"A11.exit"}},
            {"across", overB1, [] {}, {"A1.exit", "A.exit", "B.enter", "B1.enter"}},
            {"destroyed under the pointer", overB, [&] { w.Destroy(b1); }, {}},
            {"back", overA1, [] {}, {"B.exit", "A.enter", "A1.enter"}},
            {"moved to another parent", overA1, [&] { a1.SetParent(&b); }, {"A.exit", "B.enter"}},
            {"away", nowhere, [] {}, {"A1.exit", "B.exit"}},
        };
    for (const auto& [name, at, change, expected] : steps) {
        change();
        // Cleared after the change, so only the calls made by PointerMove are compared.
        log.clear();
        w.events().PointerMove(at);
        EXPECT_EQ(log, expected) << name;
    }
}

} // namespace
} // namespace zt::test
