#include "platform/headless/LayoutAudit.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Mask.h"
#include "platform/PointerEvents.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zt {

namespace {

constexpr float kTolerance = 0.5f; // layout units lost to rounding
// Targets this many times the floor across (cards in a grid) need no gap between them.
constexpr float kLargeTarget = 1.5f;

std::string Figure(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", double(v));
    return buffer;
}

// The opacity the object is drawn with, its parents' included.
float DrawnOpacity(const GameObject& o) {
    float opacity = 1.0f;
    for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
        opacity *= p->opacity();
    }
    return opacity;
}

// A target: a button, or anything else that answers a click or a drag by itself.
// A list that scrolls under a finger is no target: a press anywhere on it drags it.
bool IsTarget(const GameObject& o) {
    if (o.GetComponent<Button>() != nullptr) {
        return true;
    }
    if ((o.kinds() & kind::kScrollRect) != 0) {
        return false;
    }
    return (o.kinds() & (kHandlerBit<IPointerClickHandler> | kHandlerBit<IBeginDragHandler>)) != 0;
}

// Where a press reaches the object: its rectangle, cut by the masks it lies in.
Rect HitArea(const GameObject& o) {
    Rect area = o.CanvasBounds();
    for (const GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
        if (p->GetComponent<Mask>() != nullptr) {
            area = area.Intersect(p->CanvasBounds());
        }
    }
    return area;
}

// Running text is read line after line: a sentence, not a name broken in two.
constexpr std::size_t kRunningText = 16;

std::size_t Characters(const std::string& utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; });
}

struct Walk {
    World& world;
    const LayoutFloors& floors;
    Rect screen;
    std::vector<LayoutFinding>& out;
    std::vector<const GameObject*> targets;

    void Text(const GameObject& o, const class Text& t) {
        if (t.text().empty() || Blank(t.text()) || t.color().a <= 0.0f) {
            return;
        }
        const Rect bounds = o.CanvasBounds();
        if (bounds.Intersect(screen).w <= 0.0f || bounds.Intersect(screen).h <= 0.0f) {
            return; // slid off the screen
        }
        const Vec2 laidOut = o.layout().size;
        const auto& shaped = t.Shape(laidOut.x, laidOut.y);
        const float size = DrawnTextSize(o);
        const bool body = shaped.lines.size() > 1 && Characters(t.text()) >= kRunningText;
        const float floor = body ? floors.bodyText : floors.text;
        if (size + kTolerance < floor) {
            out.push_back({UiDriver::PathOf(o), std::string(body ? "body text" : "text") + " \"" + t.text() +
                                                    "\" " + Figure(size) + " px, under " + Figure(floor)});
        }
    }

    void Node(const GameObject& o) {
        if (!o.activeSelf() || o.destroyed() || DrawnOpacity(o) <= 0.01f) {
            return;
        }
        if (const auto* t = o.GetComponent<class Text>(); t != nullptr && t->enabled()) {
            Text(o, *t);
        }
        if (IsTarget(o) && ReachableTarget(world, o)) {
            targets.push_back(&o);
        }
        for (const auto& c : o.children()) {
            Node(*c);
        }
    }

    bool Large(const Rect& r) const {
        return r.w >= floors.target * kLargeTarget && r.h >= floors.target * kLargeTarget;
    }

    void Targets() {
        for (const GameObject* t : targets) {
            // Its own rectangle: a row half scrolled out of its list comes whole into view.
            const Rect b = t->CanvasBounds();
            if (b.w + kTolerance < floors.target || b.h + kTolerance < floors.target) {
                out.push_back({UiDriver::PathOf(*t), "target " + Figure(b.w) + " x " + Figure(b.h) +
                                                         ", under " + Figure(floors.target) + " x " +
                                                         Figure(floors.target)});
            }
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const GameObject& a = *targets[i];
                const GameObject& b = *targets[j];
                if (a.IsChildOf(&b) || b.IsChildOf(&a)) {
                    continue; // one target inside another answers as one
                }
                const Rect areaA = HitArea(a);
                const Rect areaB = HitArea(b);
                if (Large(areaA) && Large(areaB)) {
                    continue; // two cards side by side: a thumb aims at their middles, far apart
                }
                const float gap = RectGap(areaA, areaB);
                if (gap + kTolerance < floors.targetGap) {
                    out.push_back({UiDriver::PathOf(a), "target " + Figure(gap) + " px from " +
                                                            UiDriver::PathOf(b) + ", under " +
                                                            Figure(floors.targetGap)});
                }
            }
        }
    }
};

} // namespace

float DrawnTextSize(const GameObject& object) {
    const auto* t = object.GetComponent<Text>();
    if (t == nullptr) {
        return 0.0f;
    }
    const Vec2 size = object.layout().size;
    return t->Shape(size.x, size.y).fontSize * std::fabs(object.toCanvas().ScaleY());
}

bool ReachableTarget(World& world, const GameObject& object) {
    const Vec2 at = UiDriver::CenterOf(object);
    const ScreenShape& screen = world.screen();
    if (!Rect{0, 0, screen.size.x, screen.size.y}.Contains(at)) {
        return false;
    }
    const GameObject* hit = world.events().HitTest(at);
    return hit != nullptr && (hit == &object || hit->IsChildOf(&object));
}

float RectGap(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, b.x - a.Right(), a.x - b.Right()});
    const float dy = std::max({0.0f, b.y - a.Top(), a.y - b.Top()});
    return std::max(dx, dy);
}

std::vector<LayoutFinding> AuditLayout(World& world, const LayoutFloors& floors) {
    world.EnsureLayout();
    std::vector<LayoutFinding> out;
    Walk walk{world, floors, world.screen().column, out, {}};
    for (GameObject* root : world.Roots()) {
        walk.Node(*root);
    }
    walk.Targets();
    return out;
}

} // namespace zt
