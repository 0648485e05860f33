#include "platform/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace zt {

namespace {

// Fractions for where content sits inside the free space, per alignment.
float HorizontalFactor(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float VerticalFactor(TextAnchor a) { // 0 = top
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// Puts a child's upper-left corner at (left, -top) of the parent's upper-left corner. The layout pass lays
// the child out right after from these values, so the writes mark nothing; a child they change is noted for
// it, and the others keep what the last pass gave them.
void PlaceChild(GameObject& child, float left, float top, Vec2 size) {
    RectTransform& r = child.rectForLayout();
    const Vec2 corner{0, 1};
    const Vec2 position{left + r.pivot.x * size.x, -top - (1.0f - r.pivot.y) * size.y};
    if (!(r.anchorMin == corner && r.anchorMax == corner && r.sizeDelta == size &&
          r.anchoredPosition == position)) {
        r.movedByGroup = true;
    }
    r.anchorMin = corner;
    r.anchorMax = corner;
    r.sizeDelta = size;
    r.anchoredPosition = position;
}

std::vector<GameObject*> LayoutChildren(const GameObject& self) {
    std::vector<GameObject*> out;
    for (const auto& c : self.children()) {
        if (TakesPartInLayout(*c)) {
            out.push_back(c.get());
        }
    }
    return out;
}

} // namespace

bool TakesPartInLayout(const GameObject& child) {
    if (!child.activeSelf() || child.destroyed()) {
        return false;
    }
    const auto* le = child.GetComponent<LayoutElement>();
    return le == nullptr || !le->ignoreLayout;
}

Vec2 PreferredSizeOf(const GameObject& child) {
    const RectTransform& r = child.rect();
    Vec2 size = (r.anchorMin == r.anchorMax) ? r.sizeDelta : r.size;
    if (const auto* fitter = child.GetComponent<ContentSizeFitter>()) {
        if (const auto* group = child.GetComponent<LayoutGroup>()) {
            const Vec2 pref = group->PreferredSize(child);
            if (fitter->horizontal) {
                size.x = pref.x;
            }
            if (fitter->vertical) {
                size.y = pref.y;
            }
        }
    }
    if (const auto* le = child.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) {
            size.x = le->preferredWidth;
        }
        if (le->preferredHeight >= 0) {
            size.y = le->preferredHeight;
        }
    }
    return size;
}

void LinearLayoutGroup::Extent::Add(Vec2 s, bool vertical) {
    along += vertical ? s.y : s.x;
    across = std::max(across, vertical ? s.x : s.y);
    ++count;
}

Vec2 LinearLayoutGroup::SizeFor(Extent e) const {
    if (e.count > 1) {
        e.along += spacing * float(e.count - 1);
    }
    e.along = std::max(0.0f, e.along);
    if (vertical_) {
        return {e.across + padding.left + padding.right, e.along + padding.top + padding.bottom};
    }
    return {e.along + padding.left + padding.right, e.across + padding.top + padding.bottom};
}

Vec2 LinearLayoutGroup::PreferredSize(const GameObject& self) const {
    Extent e;
    for (const auto& c : self.children()) {
        if (TakesPartInLayout(*c)) {
            e.Add(PreferredSizeOf(*c), vertical_);
        }
    }
    return SizeFor(e);
}

void LinearLayoutGroup::Arrange(GameObject& self) const {
    // Each child's preferred size is asked once: the rows of a screen are short, and placing a child changes
    // nothing the others' sizes come from.
    struct Slot {
        GameObject* child;
        Vec2 size;
    };
    constexpr std::size_t kSlots = 32;
    std::array<Slot, kSlots> slots;
    std::size_t count = 0;
    Extent e;
    for (const auto& c : self.children()) {
        if (TakesPartInLayout(*c)) {
            const Vec2 s = PreferredSizeOf(*c);
            e.Add(s, vertical_);
            if (count < kSlots) {
                slots[count] = {c.get(), s};
            }
            ++count;
        }
    }
    const Vec2 own = std::as_const(self).rect().size; // a read: the pass is laying it out
    const float innerW = own.x - padding.left - padding.right;
    const float innerH = own.y - padding.top - padding.bottom;
    const Vec2 pref = SizeFor(e);
    const float contentAlong =
        vertical_ ? pref.y - padding.top - padding.bottom : pref.x - padding.left - padding.right;
    float cursor = vertical_ ? padding.top + (innerH - contentAlong) * VerticalFactor(childAlignment)
                             : padding.left + (innerW - contentAlong) * HorizontalFactor(childAlignment);
    const auto place = [&](GameObject* c, Vec2 s) {
        if (vertical_) {
            if (expandCrossAxis) {
                s.x = innerW;
            }
            const float left = padding.left + (innerW - s.x) * HorizontalFactor(childAlignment);
            PlaceChild(*c, left, cursor, s);
            cursor += s.y + spacing;
        } else {
            if (expandCrossAxis) {
                s.y = innerH;
            }
            const float top = padding.top + (innerH - s.y) * VerticalFactor(childAlignment);
            PlaceChild(*c, cursor, top, s);
            cursor += s.x + spacing;
        }
    };
    if (count <= kSlots) {
        for (std::size_t i = 0; i < count; ++i) {
            place(slots[i].child, slots[i].size);
        }
        return;
    }
    for (const auto& c : self.children()) {
        if (TakesPartInLayout(*c)) {
            place(c.get(), PreferredSizeOf(*c));
        }
    }
}

int GridLayoutGroup::ColumnsFor(const GameObject& self) const {
    if (columns > 0) {
        return columns;
    }
    const float inner = self.rect().size.x - padding.left - padding.right;
    return std::max(1, int(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::PreferredSize(const GameObject& self) const {
    const int n = int(LayoutChildren(self).size());
    const int cols = ColumnsFor(self);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int shownCols = std::min(n, cols);
    const float w = float(shownCols) * cellSize.x + float(std::max(0, shownCols - 1)) * spacing.x;
    const float h = float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(GameObject& self) const {
    const int cols = ColumnsFor(self);
    const auto kids = LayoutChildren(self);
    const float innerW = std::as_const(self).rect().size.x - padding.left - padding.right;
    const int usedCols = std::min<int>(cols, int(kids.size()));
    const float rowWidth = float(usedCols) * cellSize.x + float(std::max(0, usedCols - 1)) * spacing.x;
    const float left0 = padding.left + (innerW - rowWidth) * HorizontalFactor(childAlignment);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const int col = int(i) % cols;
        const int row = int(i) / cols;
        PlaceChild(*kids[i], left0 + float(col) * (cellSize.x + spacing.x),
                   padding.top + float(row) * (cellSize.y + spacing.y), cellSize);
    }
}

} // namespace zt
