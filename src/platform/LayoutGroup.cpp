/*
 * Sizes and places the children of a layout group, in a line or in a grid, by writing their
 * rectangles for the layout pass to work out. Measure comes first: it counts the children that
 * take part and finds the size the group asks for. Arrange then takes that same measure and the
 * owner's laid-out size, which a fitter may have changed in between. Both steps must see the same
 * children in the same order, so both go through TakesPartInLayout. Groups inside fitted children
 * are measured by recursion through PreferredSizeOf.
 */
#include "platform/LayoutGroup.h"

#include "platform/Bits.h"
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

// Bit for bit, as the child would come out of a pass that lays out everything.
bool SameBits(Vec2 a, Vec2 b) {
    // The zt:: is needed: an unqualified call would find this Vec2 overload and look no further.
    // Compared by bits, 0 and -0 differ, while an unchanged NaN counts as the same.
    return zt::SameBits(a.x, b.x) && zt::SameBits(a.y, b.y);
}

// Puts a child's upper-left corner at (left, -top) of the parent's upper-left corner. The layout pass lays
// out the children it marks right after, from these values; the others keep what the last pass gave them.
void PlaceChild(GameObject& child, float left, float top, Vec2 size) {
    RectTransform& r = child.rectForLayout();
    const Vec2 corner{0, 1};
    // The anchor is the parent's upper-left corner and y grows upwards, hence the minus. With left
    // 10, top 20, size 100 x 40 and pivot (0.5, 0.5) the position is (60, -40).
    const Vec2 position{left + r.pivot.x * size.x, -top - (1.0f - r.pivot.y) * size.y};
    // Must come before the writes below, which overwrite the old values it compares.
    if (!SameBits(r.anchorMin, corner) || !SameBits(r.anchorMax, corner) || !SameBits(r.sizeDelta, size) ||
        !SameBits(r.anchoredPosition, position)) {
        child.MarkMovedByLayoutGroup();
    }
    r.anchorMin = corner;
    r.anchorMax = corner;
    r.sizeDelta = size;
    r.anchoredPosition = position;
}

// Gathers the children that take part, with their preferred sizes when the group asks for them.
template <class Each>
void MeasureChildren(const GameObject& self, bool sized, LayoutMeasure& out, Each&& each) {
    out.count = 0;
    for (const auto& c : self.children()) {
        if (TakesPartInLayout(*c)) {
            const Vec2 s = sized ? PreferredSizeOf(*c) : Vec2{};
            each(s);
            if (out.count < LayoutMeasure::kSlots) {
                out.slots[out.count] = {c.get(), s};
            }
            // Counts on past kSlots: a larger count tells ForEachMeasured that the slots don't
            // hold everyone, and the grid needs the full number for its rows.
            ++out.count;
        }
    }
}

// Calls `place` with every measured child and its size, in order (the ones past the slots measured again).
template <class Place>
void ForEachMeasured(const GameObject& self, bool sized, const LayoutMeasure& m, Place&& place) {
    if (m.count <= LayoutMeasure::kSlots) {
        for (std::size_t i = 0; i < m.count; ++i) {
            place(m.slots[i].child, m.slots[i].size);
        }
        return;
    }
    // Here the slots go unused and the walk starts again from the first child. Each size is read
    // before `place` writes that child's rectangle.
    for (const auto& c : self.children()) {
        if (TakesPartInLayout(*c)) {
            place(c.get(), sized ? PreferredSizeOf(*c) : Vec2{});
        }
    }
}

} // namespace

// A child left out gets no cell and no spacing, and the group leaves its rectangle alone.
bool TakesPartInLayout(const GameObject& child) {
    if (!child.activeSelf() || child.destroyed()) {
        return false;
    }
    const auto* le = child.GetComponent<LayoutElement>();
    return le == nullptr || !le->ignoreLayout();
}

// Later sources win: the rectangle, then a fitter with a layout group, then LayoutElement, each
// axis on its own. A fitted group asking for 300 x 120 with a preferred width of 200 and no height
// set gives 200 x 120.
Vec2 PreferredSizeOf(const GameObject& child) {
    const RectTransform& r = child.rect();
    // With equal anchors sizeDelta is the whole size; with stretched ones it is only the
    // difference from the anchored span, so the last laid-out size is used.
    Vec2 size = (r.anchorMin == r.anchorMax) ? r.sizeDelta : child.layout().size;
    if ((child.kinds() & (kind::kFitter | kind::kLayoutElement)) == 0) {
        return size; // most children: nothing overrides the rectangle's size
    }
    if (const auto* fitter = child.GetComponent<ContentSizeFitter>()) {
        if (const auto* group = child.GetComponent<LayoutGroup>()) {
            const Vec2 pref = group->PreferredSize(child);
            if (fitter->horizontal()) {
                size.x = pref.x;
            }
            if (fitter->vertical()) {
                size.y = pref.y;
            }
        }
    }
    if (const auto* le = child.GetComponent<LayoutElement>()) {
        // Zero is a set value; only a negative one leaves the size as it was.
        if (le->preferredWidth() >= 0) {
            size.x = le->preferredWidth();
        }
        if (le->preferredHeight() >= 0) {
            size.y = le->preferredHeight();
        }
    }
    return size;
}

Vec2 LinearLayoutGroup::SizeFor(Extent e) const {
    // Three children of 40 with spacing 10 take 120 + 2 * 10 = 140 before padding.
    if (e.count > 1) {
        e.along += spacing_ * float(e.count - 1);
    }
    // A negative spacing can outweigh the children; the content then counts as 0 and only the
    // padding is left.
    e.along = std::max(0.0f, e.along);
    if (vertical_) {
        return {e.across + padding().left + padding().right, e.along + padding().top + padding().bottom};
    }
    return {e.along + padding().left + padding().right, e.across + padding().top + padding().bottom};
}

Vec2 LayoutGroup::PreferredSize(const GameObject& self) const {
    LayoutMeasure m;
    Measure(self, m);
    return m.preferred;
}

void LinearLayoutGroup::Measure(const GameObject& self, LayoutMeasure& out) const {
    Extent e;
    MeasureChildren(self, true, out, [&](Vec2 s) { e.Add(s, vertical_); });
    out.preferred = SizeFor(e);
}

void LinearLayoutGroup::Arrange(GameObject& self, const LayoutMeasure& measured) const {
    const Vec2 own = self.layout().size; // a read: the pass is laying it out
    const float innerW = own.x - padding().left - padding().right;
    const float innerH = own.y - padding().top - padding().bottom;
    const Vec2 pref = measured.preferred;
    // Takes the padding back out, leaving the children and the gaps between them.
    const float contentAlong =
        vertical_ ? pref.y - padding().top - padding().bottom : pref.x - padding().left - padding().right;
    // With 200 free inside, content of 140 and middle alignment, the first child starts 30 past
    // the padding. Content of 240 starts 20 before it, spilling over equally at both ends.
    float cursor = vertical_ ? padding().top + (innerH - contentAlong) * VerticalFactor(childAlignment())
                             : padding().left + (innerW - contentAlong) * HorizontalFactor(childAlignment());
    ForEachMeasured(self, true, measured, [&](GameObject* c, Vec2 s) {
        if (vertical_) {
            // An expanded child leaves no free space across, so the alignment has no effect on
            // that axis.
            if (expandCrossAxis_) {
                s.x = innerW;
            }
            const float left = padding().left + (innerW - s.x) * HorizontalFactor(childAlignment());
            PlaceChild(*c, left, cursor, s);
            cursor += s.y + spacing_;
        } else {
            if (expandCrossAxis_) {
                s.y = innerH;
            }
            const float top = padding().top + (innerH - s.y) * VerticalFactor(childAlignment());
            PlaceChild(*c, cursor, top, s);
            cursor += s.x + spacing_;
        }
    });
}

int GridLayoutGroup::ColumnsFor(const GameObject& self) const {
    if (columns_ > 0) {
        return columns_;
    }
    const float inner = self.layout().size.x - padding().left - padding().right;
    // One spacing is added because n columns have only n - 1 gaps: 320 inside with cells of 100
    // and spacing 10 gives 330 / 110 = 3. At least one column is kept, as the callers divide by
    // the result.
    return std::max(1, int(std::floor((inner + spacing_.x) / (cellSize_.x + spacing_.x))));
}

void GridLayoutGroup::Measure(const GameObject& self, LayoutMeasure& out) const {
    // Every cell has the same size, so the children are only counted.
    MeasureChildren(self, false, out, [](Vec2) {});
    const int n = int(out.count);
    const int cols = ColumnsFor(self);
    // Rounds up: 7 children in 3 columns make 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int shownCols = std::min(n, cols);
    const float w = float(shownCols) * cellSize_.x + float(std::max(0, shownCols - 1)) * spacing_.x;
    const float h = float(rows) * cellSize_.y + float(std::max(0, rows - 1)) * spacing_.y;
    out.preferred = {w + padding().left + padding().right, h + padding().top + padding().bottom};
}

void GridLayoutGroup::Arrange(GameObject& self, const LayoutMeasure& measured) const {
    const int cols = ColumnsFor(self); // in the rectangle the fitter may just have changed
    const float innerW = self.layout().size.x - padding().left - padding().right;
    // Fewer children than columns are aligned as a narrower block. A last row that is not full
    // still starts at the block's left edge.
    const int usedCols = std::min<int>(cols, int(measured.count));
    const float rowWidth = float(usedCols) * cellSize_.x + float(std::max(0, usedCols - 1)) * spacing_.x;
    const float left0 = padding().left + (innerW - rowWidth) * HorizontalFactor(childAlignment());
    int i = 0;
    ForEachMeasured(self, false, measured, [&](GameObject* c, Vec2) {
        const int col = i % cols;
        const int row = i / cols;
        // Rows start at the top padding whatever the vertical alignment. In 3 columns the seventh
        // child (i = 6) goes to column 0, row 2.
        PlaceChild(*c, left0 + float(col) * (cellSize_.x + spacing_.x),
                   padding().top + float(row) * (cellSize_.y + spacing_.y), cellSize_);
        ++i;
    });
}

} // namespace zt
