#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {
namespace {

GameObject& Quad(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    o.AddComponent<Image>();
    return o;
}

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
        if (log_.empty() || log_.back() != name_ + ".drag") {
            log_.push_back(name_ + ".drag");
        }
    }
    void OnEndDrag(PointerEventData&) override { log_.push_back(name_ + ".end"); }
    void OnDrop(PointerEventData& e) override {
        log_.push_back(name_ + ".drop(" + (e.pointerDrag ? e.pointerDrag->name() : "?") + ")");
    }
    void OnPointerEnter(PointerEventData&) override { log_.push_back(name_ + ".enter"); }
    void OnPointerExit(PointerEventData&) override { log_.push_back(name_ + ".exit"); }
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(Events, FrontmostHitWinsAndCanvasGroupLetsHitsThrough) {
    TestWorld t;
    World& w = t.world();
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& back = Quad(canvas, "Back", {0, 0}, {400, 400});
    GameObject& front = Quad(canvas, "Front", {0, 0}, {200, 200});
    const Vec2 center{540, 960};
    EXPECT_EQ(w.events().HitTest(center), &front);
    auto& group = front.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(w.events().HitTest(center), &back);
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
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(t.driver().IsInteractable("Canvas/B"));
}

TEST(Events, DropReachesTheZoneBeforeTheDragEnds) {
    TestWorld t;
    World& w = t.world();
    std::vector<std::string> log;
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& zone = Quad(canvas, "Zone", {0, 500}, {400, 300});
    zone.AddComponent<Recorder>(log, "zone");
    GameObject& card = Quad(canvas, "Card", {0, -500}, {150, 200});
    card.AddComponent<Recorder>(log, "card");
    // The dragged card must not hide the zone under it.
    card.AddComponent<CanvasGroup>();
    struct Follow : Component, IDragHandler {
        void OnDrag(PointerEventData& e) override {
            gameObject().rect().anchoredPosition = gameObject().rect().anchoredPosition + e.delta;
            gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        }
    };
    card.AddComponent<Follow>();
    t.driver().Drag("Canvas/Card", "Canvas/Zone");
    std::vector<std::string> filtered;
    for (const auto& e : log) {
        if (e != "card.exit" && e != "zone.exit") {
            filtered.push_back(e);
        }
    }
    // Order of the essentials: begin, drags, the drop on the zone, then the end on the card.
    const auto pos = [&](const std::string& s) { return std::find(filtered.begin(), filtered.end(), s); };
    ASSERT_NE(pos("zone.drop(Card)"), filtered.end());
    EXPECT_LT(pos("card.begin"), pos("zone.drop(Card)"));
    EXPECT_LT(pos("zone.drop(Card)"), pos("card.end"));
    EXPECT_EQ(filtered.back(), "card.end");
    EXPECT_NE(pos("zone.enter"), filtered.end()); // the zone saw the card come in
}

// A hit test at the same point gives its last answer only while nothing that decides hits changed: each of
// these changes, made with no layout field touched, moves the answer from the front quad to the back one.
TEST(Events, SamePointIsTestedAgainAfterEveryChangeThatDecidesHits) {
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
        TestWorld t;
        World& w = t.world();
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.rect().StretchToParent();
        GameObject& back = Quad(canvas, "Back", {0, 0}, {400, 400});
        GameObject& front = Quad(canvas, "Front", {0, 0}, {200, 200});
        ASSERT_EQ(w.events().HitTest(center), &front) << name;
        change(front, canvas);
        EXPECT_EQ(w.events().HitTest(center), &back) << name;
    }
}

} // namespace
} // namespace zt::test
