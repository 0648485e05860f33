/*
 * Builds the basic pieces of a screen and adapts a finished screen to displays of other heights.
 * Most builders go through Node, which creates a child and places it, and then add components to
 * it. Screens are laid out around the centre at a base height; FitToScreen then walks the tree and
 * re-anchors what it finds, so it has to run after the children are built.
 */
#include "ui/Widgets.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/SafeAreaAnchor.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"

#include <algorithm>
#include <utility>

namespace zt::ui {

GameObject& Node(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
}

GameObject& Panel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                  float radius) {
    GameObject& o = Node(parent, name, pos, size);
    auto& image = o.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
            Vec2 box, Color color, TextAnchor alignment) {
    GameObject& o = Node(parent, name, pos, box);
    auto& t = o.AddComponent<Text>(text, size);
    t.SetColor(color);
    t.SetAlignment(alignment);
    // Text takes no pointer hits, so a label lying on a button does not get in the way of its
    // taps.
    t.SetRaycastTarget(false);
    return t;
}

Image& Mark(GameObject& parent, const std::string& name, Vec2 pos, float size, const std::string& picture) {
    auto& image = Node(parent, name, pos, {size, size}).AddComponent<Image>(picture);
    image.SetRaycastTarget(false);
    return image;
}

Button& TextButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                   Color color, std::function<void()> onClick, Color textColor) {
    // The target is never smaller than a thumb, whatever is drawn.
    const Vec2 target{std::max(size.x, kMinTarget), std::max(size.y, kMinTarget)};
    // The panel has the size of the touch target, while the corner radius follows the drawn size.
    GameObject& o = Panel(parent, name, pos, target, color, std::min(size.y * 0.5f, 36.0f));
    // The inset shrinks the picture back to the drawn size: a 200 x 80 button gets a 200 x 122
    // target and an inset of 0 and 21.
    o.GetComponent<Image>()->SetInset({(target.x - size.x) * 0.5f, (target.y - size.y) * 0.5f});
    auto& button = o.AddComponent<Button>();
    // An empty std::function throws when called, so none is registered; the button can still be
    // given a listener later.
    if (onClick) {
        button.AddListener(std::move(onClick));
    }
    // The text is 42% of the drawn height, held between kMinTextSize and kHeadingSize: a height of
    // 80 gives 33.6, while 60 would give 25.2 and is raised to 31.
    Text& label = Label(o, "Text", text, std::max(kMinTextSize, std::min(kHeadingSize, size.y * 0.42f)),
                        {0, 0}, {size.x - 16, size.y}, textColor);
    label.SetBestFit(kMinTextSize);
    return button;
}

Slider& Bar(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, Color back) {
    GameObject& o = Panel(parent, name, pos, size, back, size.y * 0.5f);
    GameObject& f = Panel(o, "Fill", {0, 0}, {0, 0}, fill, size.y * 0.5f);
    f.GetComponent<Image>()->SetRaycastTarget(false);
    auto& slider = o.AddComponent<Slider>();
    slider.SetFill(f);
    Label(o, "Text", "", size.y * 0.72f, {0, 0}, size, kText).SetOutline(2, Color{0, 0, 0, 0.8f});
    return slider;
}

GameObject& Popup(GameObject& parent, const std::string& name, Vec2 boxSize, Color boxColor) {
    GameObject& shade = parent.CreateChild(name);
    shade.rect().StretchToParent();
    shade.AddComponent<Image>().SetColor(kShade);
    // DetailPopup finds this child by the name "Box".
    Panel(shade, "Box", {0, 0}, boxSize, boxColor.WithAlpha(1.0f), 36); // nothing behind reads through
    return shade;
}

GridLayoutGroup& ScrollingGrid(GameObject& view, const std::string& name, Vec2 cellSize, Vec2 spacing,
                               int columns, Padding padding) {
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = view.CreateChild(name);
    scroll.SetContent(content);
    // The width is copied from the view's sizeDelta, so the view needs a fixed width: on a
    // stretched view sizeDelta is only the difference from its parent.
    content.rect().sizeDelta = {std::as_const(view).rect().sizeDelta.x, 0};
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.SetCellSize(cellSize);
    grid.SetSpacing(spacing);
    grid.SetColumns(columns);
    grid.SetPadding(padding);
    content.AddComponent<ContentSizeFitter>().SetVertical(true);
    return grid;
}

GameObject& ScreenCanvas(World& world) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    canvas.AddComponent<Image>().SetColor(kBackground);
    return canvas;
}

// A layer carries no Image; with one, FitChildren would take it for a popup's shade and leave its
// children alone.
GameObject& ScreenLayer(GameObject& canvas, const std::string& name) {
    GameObject& layer = canvas.CreateChild(name);
    layer.rect().StretchToParent();
    return layer;
}

namespace {

bool StretchesOver(const RectTransform& r) {
    return r.anchorMin.x == 0.0f && r.anchorMin.y == 0.0f && r.anchorMax.x == 1.0f && r.anchorMax.y == 1.0f;
}

// The present y is handed to the anchor, so callers must finish rebasing the position first. The
// check keeps a second pass from adding another anchor.
void KeepClear(GameObject& o, SafeAreaAnchor::Edge edge) {
    if (o.GetComponent<SafeAreaAnchor>() == nullptr) {
        o.AddComponent<SafeAreaAnchor>(edge, std::as_const(o).rect().anchoredPosition.y);
    }
}

void FitChildren(GameObject& parent) {
    constexpr float kBase = ScreenShape::kBaseHeight;
    constexpr float kTallShare = 0.45f; // of the height, for what grows with it
    for (const auto& child : parent.children()) {
        GameObject& c = *child;
        const RectTransform& r = std::as_const(c).rect();
        if (StretchesOver(r)) {
            // A layer, not a dimmed popup: a popup's box stays as it is, in the middle.
            if (r.sizeDelta.y == 0.0f && r.anchoredPosition.y == 0.0f && c.GetComponent<Image>() == nullptr) {
                FitChildren(c);
            }
            continue;
        }
        // Already stretched vertically, so it follows the screen's height by itself.
        if (r.anchorMin.y != r.anchorMax.y) {
            continue;
        }
        if (r.anchorMin.y == 1.0f) {
            KeepClear(c, SafeAreaAnchor::Edge::Top);
            continue;
        }
        if (r.anchorMin.y == 0.0f) {
            KeepClear(c, SafeAreaAnchor::Edge::Bottom);
            continue;
        }
        // Anything anchored at another height, or carrying an Animator, keeps its place.
        if (r.anchorMin.y != 0.5f || c.GetComponent<Animator>() != nullptr) {
            continue;
        }
        // These are copied before the branches below rewrite the rect that r refers to. A small
        // element that crosses the centre line matches no branch and stays centred.
        const float h = r.sizeDelta.y;
        const float bottom = r.anchoredPosition.y - r.pivot.y * h;
        const float top = bottom + h;
        if (h >= kBase * kTallShare && bottom < 0.0f && top > 0.0f) {
            // The screen's middle: a list, a page, the whole backdrop.
            RectTransform& w = c.rect(); // only what moves is marked
            w.anchorMin.y = 0.0f;
            w.anchorMax.y = 1.0f;
            // On a stretched rect sizeDelta is added to the parent's height. If the base were
            // 2000, a list 1000 high would get -1000, and so be 1400 high on a screen of 2400.
            w.sizeDelta.y = h - kBase;
            w.anchoredPosition.y +=
                (0.5f - r.pivot.y) * kBase; // its pivot now lies on the span, not the centre
        } else if (bottom >= 0.0f) {
            RectTransform& w = c.rect();
            w.anchorMin.y = w.anchorMax.y = 1.0f;
            // The same spot, now measured from the top edge: with a base of 2000, y = 300 above
            // the centre becomes -700.
            w.anchoredPosition.y -= kBase * 0.5f;
            KeepClear(c, SafeAreaAnchor::Edge::Top);
        } else if (top <= 0.0f) {
            RectTransform& w = c.rect();
            w.anchorMin.y = w.anchorMax.y = 0.0f;
            w.anchoredPosition.y += kBase * 0.5f;
            KeepClear(c, SafeAreaAnchor::Edge::Bottom);
        }
    }
}

} // namespace

void FitToScreen(GameObject& canvas) {
    FitChildren(canvas);
}

// Moves the anchors and pivot together, so the position becomes the gap between matching points:
// with {1, 1}, a position of {-20, -20} sets the object 20 units in from its parent's top right
// corner. The position itself is not converted, so a value meant for the old anchor must be set
// again.
void Anchor(GameObject& o, Vec2 anchor) {
    o.rect().anchorMin = anchor;
    o.rect().anchorMax = anchor;
    o.rect().pivot = anchor;
}

} // namespace zt::ui
