#include "platform/Bits.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {
namespace {

// Everything a pass leaves on one object, as bits (with the fields a row or a fitter writes).
struct LaidOut {
    const GameObject* object;
    std::vector<std::uint32_t> bits;
};

std::vector<LaidOut> LaidOutBits(const World& w) {
    std::vector<LaidOut> all;
    w.ForEachObject([&all](GameObject& o) {
        std::vector<std::uint32_t> bits;
        const auto put = [&bits](std::initializer_list<float> fs) {
            for (const float f : fs) {
                bits.push_back(BitsOf(f));
            }
        };
        const RectTransform& r = std::as_const(o).rect();
        const LayoutResult& out = o.layout();
        for (const Vec2 v : {r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, out.size}) {
            put({v.x, v.y});
        }
        for (const Affine& m : {out.toParent, o.toCanvas()}) {
            put({m.a, m.b, m.c, m.d, m.tx, m.ty});
        }
        for (const Rect& b : {out.subtreeBounds, out.boundsInParent}) {
            put({b.x, b.y, b.w, b.h});
        }
        all.push_back({&o, std::move(bits)});
    });
    return all;
}

// The first object whose results differ, with the index of the first field that does; empty when none.
std::string FirstDifference(const std::vector<LaidOut>& a, const std::vector<LaidOut>& b) {
    if (a.size() != b.size()) {
        return "object count";
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t f = 0; f < a[i].bits.size(); ++f) {
            if (a[i].bits[f] != b[i].bits[f]) {
                return a[i].object->name() + " field " + std::to_string(f);
            }
        }
    }
    return {};
}

// Random trees and edits from one seed; numbers come from the engine alone, so every platform sees the same.
class TreeEditor {
public:
    TreeEditor(World& w, std::uint32_t seed) : world_(w), rng_(seed) {}

    int Pick(int n) { return int(rng_() % std::uint32_t(n)); }
    float PickOf(std::initializer_list<float> values) { return *(values.begin() + Pick(int(values.size()))); }
    Vec2 Position() { return {PickOf({0, 12, -40, 7.5f, 130.25f}), PickOf({0, -9, 33, 0.125f, -210})}; }
    Vec2 Size() { return {PickOf({0, 10, 64, 100.5f, 333}), PickOf({0, 20, 48, 90.75f, 280})}; }

    std::vector<GameObject*> Objects() const {
        std::vector<GameObject*> out;
        world_.ForEachObject([&out](GameObject& o) {
            if (!o.destroyed()) {
                out.push_back(&o);
            }
        });
        return out;
    }
    GameObject& AnyObject() {
        const auto all = Objects();
        return *all[std::size_t(Pick(int(all.size())))];
    }

    void Shape(RectTransform& r) {
        if (Pick(4) == 0) {
            r.anchorMin = {PickOf({0, 0.25f}), PickOf({0, 0.5f})};
            r.anchorMax = {PickOf({1, 0.75f}), PickOf({1, 0.5f})};
        } else {
            r.anchorMin = r.anchorMax = {PickOf({0, 0.5f, 1}), PickOf({0, 0.5f, 1})};
        }
        r.pivot = {PickOf({0, 0.5f, 1}), PickOf({0, 0.5f, 1})};
        r.anchoredPosition = Position();
        r.sizeDelta = Size();
    }

    GameObject& Add(GameObject& parent) {
        GameObject& o = parent.CreateChild("n" + std::to_string(made_++));
        Shape(o.rect());
        switch (Pick(8)) {
        case 0: {
            auto& g = Pick(2) == 0 ? static_cast<LinearLayoutGroup&>(o.AddComponent<HorizontalLayoutGroup>())
                                   : o.AddComponent<VerticalLayoutGroup>();
            g.SetSpacing(PickOf({0, 6, -30}));
            g.SetExpandCrossAxis(Pick(3) == 0);
            g.SetPadding({PickOf({0, 5}), PickOf({0, 3}), PickOf({0, 8}), PickOf({0, 2})});
            g.SetChildAlignment(TextAnchor(Pick(9)));
            if (Pick(2) == 0) {
                auto& fit = o.AddComponent<ContentSizeFitter>();
                fit.SetHorizontal(Pick(2) == 0);
                fit.SetVertical(Pick(2) == 0);
            }
            break;
        }
        case 1: {
            auto& g = o.AddComponent<GridLayoutGroup>();
            g.SetCellSize(Size());
            g.SetSpacing({PickOf({0, 4}), PickOf({0, 10})});
            g.SetColumns(Pick(4));
            break;
        }
        case 2: {
            auto& le = o.AddComponent<LayoutElement>();
            le.SetPreferredWidth(PickOf({-1, 50, 120}));
            le.SetPreferredHeight(PickOf({-1, 70}));
            le.SetIgnoreLayout(Pick(5) == 0);
            break;
        }
        default:
            break;
        }
        return o;
    }

    // One change of the kinds the game makes, through the calls the game makes: nothing is marked by hand, so
    // a setter that forgot to mark shows up as a difference.
    void Edit() {
        GameObject& o = AnyObject();
        switch (Pick(15)) {
        case 0:
            o.rect().anchoredPosition = Position();
            break;
        case 1:
            o.rect().sizeDelta = Size();
            break;
        case 2:
            o.rect().scale = {PickOf({1, 0.5f, 1.25f}), PickOf({1, 2})};
            o.rect().rotation = PickOf({0, 0, 15, -90});
            break;
        case 3:
            Shape(o.rect());
            break;
        case 4:
            o.SetActive(!o.activeSelf());
            break;
        case 5:
            if (o.parent() != nullptr) {
                o.SetParent(&AnyObject(), Pick(3) - 1);
            }
            break;
        case 6:
            o.SetSiblingIndex(Pick(4));
            break;
        case 7:
            Add(o);
            break;
        case 8:
            if (o.parent() != nullptr && Pick(2) == 0) {
                world_.Destroy(o);
            }
            break;
        case 9:
            if (auto* le = o.GetComponent<LayoutElement>()) {
                le->SetPreferredWidth(PickOf({-1, 30, 200}));
            }
            break;
        case 10:
            if (auto* g = o.GetComponent<LinearLayoutGroup>()) {
                g->SetSpacing(PickOf({0, 12, -50}));
                // A fitter around a disabled row measures the children stretched across it by the sizes
                // they were last given, which a whole pass works out again in its own order: the game
                // never disables a fitted row.
                g->SetEnabled(Pick(4) != 0 || o.GetComponent<ContentSizeFitter>() != nullptr);
                g->SetPadding({PickOf({0, 9}), PickOf({0, 4}), PickOf({0, 6}), 0});
                g->SetChildAlignment(TextAnchor(Pick(9)));
                g->SetExpandCrossAxis(Pick(2) == 0);
            }
            break;
        case 11:
            if (auto* g = o.GetComponent<GridLayoutGroup>()) {
                g->SetCellSize(Size());
                g->SetSpacing({PickOf({0, 7}), PickOf({0, 3})});
                g->SetColumns(Pick(4));
            }
            break;
        case 12:
            if (auto* fit = o.GetComponent<ContentSizeFitter>()) {
                fit->SetHorizontal(Pick(2) == 0);
                fit->SetVertical(Pick(2) == 0);
            }
            break;
        case 13:
            if (auto* le = o.GetComponent<LayoutElement>()) {
                le->SetPreferredHeight(PickOf({-1, 40, 150}));
                le->SetIgnoreLayout(Pick(4) == 0);
            }
            break;
        default:
            std::as_const(o).rect(); // a read marks nothing
            break;
        }
    }

private:
    World& world_;
    std::mt19937 rng_;
    int made_ = 0;
};

// Laying out only what was marked since the last pass leaves every object exactly as laying out everything
// again would, bit for bit, after any mix of moves, resizes, rows, fitters, shown and hidden subtrees, new
// parents, new and removed objects, in many seeded trees.
TEST(LayoutIncremental, MarkedPassesLeaveWhatAWholePassWould) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        TestWorld t;
        World& w = t.world();
        TreeEditor edit(w, seed);
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.rect().StretchToParent();
        w.CreateObject("Overlay").rect().sizeDelta = {500, 700};
        for (int i = 0; i < 60; ++i) {
            edit.Add(edit.AnyObject());
        }
        w.EnsureLayout();
        for (int step = 0; step < 150; ++step) {
            for (int n = 1 + edit.Pick(4); n > 0; --n) {
                edit.Edit();
            }
            if (edit.Pick(3) == 0) {
                w.Tick(0.02f); // removals happen at the end of the frame
            }
            w.EnsureLayout();
            const auto marked = LaidOutBits(w);
            w.MarkLayoutDirty();
            w.EnsureLayout();
            ASSERT_EQ(FirstDifference(marked, LaidOutBits(w)), "") << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
} // namespace zt::test
