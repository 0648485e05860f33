/*
 * Plays a World through its pointer events and reads back what it shows as text. Clicks and drags
 * take the same path: the object must pass IsShown, its lists are scrolled, a press point is
 * picked by hit testing, and the events are followed by a frame on the clock, so the caller's next
 * step sees the result. The queries and Dump run no frames. Steps that cannot be carried out throw
 * DriverError, with the object's path or the text in the message.
 */
#include "platform/headless/UiDriver.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/headless/LayoutAudit.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace zt {

// Opacity is tested on each ancestor, so a parent at 0 hides a child at 1, while 0.01 still counts
// as shown. Position and clipping play no part; Reaches deals with those.
bool IsShown(const GameObject& object) {
    if (object.destroyed() || !object.activeInHierarchy()) {
        return false;
    }
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->opacity() <= 0.0f) {
            return false;
        }
    }
    return true;
}

UiDriver::UiDriver(World& world) : world_(world), clock_(world) {}

void UiDriver::LoadScene(const std::string& name) {
    // Checked before the world is touched, so an unknown name leaves the current scene as it is.
    if (!world_.HasScene(name)) {
        throw DriverError("unknown scene: " + name);
    }
    world_.LoadScene(name);
    clock_.Frame(); // the load happens at the end of this frame
    clock_.Frame(); // and the scene's objects start in the next
}

GameObject* UiDriver::Find(std::string_view path) const {
    return world_.FindByPath(path);
}

GameObject& UiDriver::Require(std::string_view path) const {
    GameObject* o = Find(path);
    if (o == nullptr) {
        throw DriverError("no object at " + std::string(path));
    }
    return *o;
}

// The local centre goes through the canvas transform, so the scale of the parents counts. It reads
// the layout as it stands; callers bring that up to date first.
Vec2 UiDriver::CenterOf(const GameObject& object) {
    return object.toCanvas().Apply(object.LocalRect().Center());
}

// Built from the leaf upwards by prepending: Button, then Panel/Button, then Canvas/Panel/Button.
std::string UiDriver::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        path = o->name() + "/" + path;
    }
    return path;
}

void UiDriver::Click(std::string_view path) {
    Click(Require(path));
}

// A person scrolls a list until what they want is in view.
void UiDriver::BringIntoView(GameObject& object) {
    // Goes on past the first ScrollRect, so with a list inside a list the inner one scrolls first,
    // then the outer.
    for (GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (auto* scroll = o->GetComponent<ScrollRect>()) {
            scroll->ScrollIntoView(object);
        }
    }
    // Scrolling moves things; the press point worked out next must come from the new positions.
    world_.EnsureLayout();
}

// A hit on a child counts, as with the label on a button, and so does a hit on an ancestor, as
// when a label is asked for but its button takes the press.
bool UiDriver::Reaches(Vec2 point, const GameObject& object) const {
    const GameObject* hit = world_.events().HitTest(point);
    return hit != nullptr && (hit == &object || hit->IsChildOf(&object) || object.IsChildOf(hit));
}

Vec2 UiDriver::PressPoint(const GameObject& object) const {
    const Vec2 center = CenterOf(object);
    if (Reaches(center, object)) {
        return center;
    }
    const Rect local = object.LocalRect();
    constexpr int kSamples = 16;
    // Tries the middles of 16 equal slices, never the very edges: a width of 320 is probed at 10,
    // 30 and so on up to 310.
    for (int i = 0; i < kSamples; ++i) {
        const float along = (float(i) + 0.5f) / float(kSamples);
        const Vec2 point = object.toCanvas().Apply({local.x + local.w * along, local.y + local.h * 0.5f});
        if (Reaches(point, object)) {
            return point;
        }
    }
    // Nothing reached: the centre goes back anyway, and Click tests it again to name what covers
    // it.
    return center;
}

void UiDriver::Click(GameObject& object) {
    if (!IsShown(object)) {
        throw DriverError("cannot click hidden " + PathOf(object));
    }
    BringIntoView(object);
    const Vec2 at = PressPoint(object);
    if (!Reaches(at, object)) {
        GameObject* hit = world_.events().HitTest(at);
        throw DriverError("cannot click " + PathOf(object) + ": covered by " +
                          (hit != nullptr ? PathOf(*hit) : std::string("nothing that takes clicks")));
    }
    // Down and up share one point with no frame between them, so the pointer does not move during
    // the press. The frame afterwards lets the world act on the click.
    world_.events().PointerDown(at);
    world_.events().PointerUp(at);
    clock_.Frame();
}

GameObject* UiDriver::FindVisibleText(std::string_view text) const {
    GameObject* found = nullptr;
    world_.ForEachObject([&](GameObject& o) {
        // The whole text must match. It is compared first, so the walk up the parents in IsShown
        // is made just for matches.
        if (const auto* t = o.GetComponent<Text>(); t != nullptr && t->text() == text && IsShown(o)) {
            found = &o; // the last one in drawing order is the frontmost
        }
    });
    return found;
}

void UiDriver::ClickText(std::string_view text) {
    GameObject* label = FindVisibleText(text);
    if (label == nullptr) {
        throw DriverError("no visible text \"" + std::string(text) + "\"");
    }
    // The nearest Button from the label upwards takes the click; without one the label itself is
    // clicked.
    GameObject* target = label;
    for (GameObject* o = label; o != nullptr; o = o->parent()) {
        if (o->GetComponent<Button>() != nullptr) {
            target = o;
            break;
        }
    }
    Click(*target);
}

void UiDriver::Drag(std::string_view from, std::string_view to) {
    Drag(Require(from), Require(to));
}

void UiDriver::Drag(GameObject& from, GameObject& to) {
    // The drop point is read from the transform of `to`, so the layout has to be current here.
    world_.EnsureLayout();
    Drag(from, CenterOf(to));
}

void UiDriver::Drag(GameObject& from, Vec2 target) {
    if (!IsShown(from)) {
        throw DriverError("cannot drag hidden " + PathOf(from));
    }
    BringIntoView(from);
    const Vec2 start = PressPoint(from);
    auto& events = world_.events();
    events.PointerDown(start);
    // From (100,100) to (300,500) the pointer moves to (200,300), then (300,500), with a frame
    // after each move so the world can follow it before the release.
    constexpr int kSteps = 2; // halfway (past the drag threshold), then over the target
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / float(kSteps);
        events.PointerMove(start + (target - start) * t);
        clock_.Frame();
    }
    events.PointerUp(target);
    clock_.Frame();
}

std::string UiDriver::TextOf(std::string_view path) const {
    GameObject& o = Require(path);
    // The object's own Text wins even when it is empty; the children are searched only when it has
    // none.
    if (const auto* t = o.GetComponent<Text>()) {
        return t->text();
    }
    if (const auto* t = o.GetComponentInChildren<Text>()) {
        return t->text();
    }
    throw DriverError("no text at " + std::string(path));
}

Color UiDriver::ColorOf(std::string_view path) const {
    GameObject& o = Require(path);
    if (const auto* g = o.GetComponent<Graphic>()) {
        return g->color();
    }
    throw DriverError("nothing coloured at " + std::string(path));
}

// A missing object gives false instead of an exception, so this can be polled before the object
// exists.
bool UiDriver::IsVisible(std::string_view path) const {
    const GameObject* o = Find(path);
    return o != nullptr && IsShown(*o);
}

bool UiDriver::IsInteractable(std::string_view path) const {
    return IsInteractable(Require(path));
}

bool UiDriver::IsInteractable(const GameObject& object) const {
    const auto* b = object.GetComponent<Button>();
    // No Button is an error, not false, so a wrong path cannot pass for a disabled button.
    if (b == nullptr) {
        throw DriverError("no button at " + PathOf(object));
    }
    return b->IsInteractable() && IsShown(object);
}

namespace {

// Parts that do not apply are left out: a slider may read `HP @40,100 300x20 (3/10)`.
std::string Describe(const GameObject& o, bool rects) {
    std::ostringstream line;
    line << o.name();
    if (rects) {
        // On the canvas from its lower left, as the layout places it: where it is and how big, in layout
        // units.
        const Rect b = o.CanvasBounds();
        line << " @" << std::lround(b.x) << "," << std::lround(b.y) << " " << std::lround(b.w) << "x"
             << std::lround(b.h);
    }
    if (!o.tag().empty()) {
        line << " #" << o.tag();
    }
    if (const auto* t = o.GetComponent<Text>()) {
        line << " \"" << t->text() << "\"";
        if (rects) {
            // Rounds to one decimal: 36.46 becomes 365, and dividing by 10.0 prints 36.5.
            line << " size " << std::lround(DrawnTextSize(o) * 10.0f) / 10.0 << "px";
        }
    }
    if (const auto* i = o.GetComponent<Image>(); i != nullptr && !i->picture().empty()) {
        line << " [" << i->picture() << "]";
    }
    if (const auto* s = o.GetComponent<Slider>()) {
        line << " (" << s->value() << "/" << s->maxValue() << ")";
    }
    if (const auto* b = o.GetComponent<Button>()) {
        line << (b->IsInteractable() ? " <button>" : " <button disabled>");
    }
    return line.str();
}

void DumpNode(const GameObject& o, int depth, bool rects, std::ostringstream& out) {
    // An inactive object drops out with its whole subtree. Opacity is not looked at, so a fully
    // transparent object is still listed, unlike in IsShown.
    if (!o.activeSelf() || o.destroyed()) {
        return;
    }
    out << std::string(std::size_t(depth) * 2, ' ') << Describe(o, rects) << "\n";
    for (const auto& c : o.children()) {
        DumpNode(*c, depth + 1, rects, out);
    }
}

} // namespace

std::string UiDriver::Dump(std::string_view path, bool rects) const {
    std::ostringstream out;
    // Only the rectangles and drawn sizes depend on the layout, so a plain dump does not ask for
    // it.
    if (rects) {
        world_.EnsureLayout();
    }
    if (path.empty()) {
        for (GameObject* r : world_.Roots()) {
            DumpNode(*r, 0, rects, out);
        }
    } else {
        DumpNode(Require(path), 0, rects, out);
    }
    return out.str();
}

} // namespace zt
