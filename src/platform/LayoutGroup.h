#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zt {

class GameObject;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The children that take part in a layout with the sizes they ask for, and the size the group asks for around
// them: measured once a pass, for a fitter and for the arrangement both. The rows of a screen are short; past
// kSlots children only the count is kept, and the rest are measured again as they are placed.
struct LayoutMeasure {
    static constexpr std::size_t kSlots = 32;
    struct Slot {
        GameObject* child;
        Vec2 size;
    };
    std::array<Slot, kSlots> slots;
    std::size_t count = 0;
    Vec2 preferred;
};

// Places the active children of its object; the layout pass measures and arranges them. A disabled group
// leaves them where they are. Its inputs change only through setters, which mark the object's layout stale:
// a group is laid out again exactly when one of them (or a child) changed.
class LayoutGroup : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kLayoutGroup;
    using KindClass = LayoutGroup;

    const Padding& padding() const { return padding_; }
    void SetPadding(Padding padding) { SetLayoutInput(padding_, padding); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { SetLayoutInput(childAlignment_, alignment); }

    Vec2 PreferredSize(const GameObject& self) const;
    virtual void Measure(const GameObject& self, LayoutMeasure& out) const = 0;
    // Places what Measure found in the object's rectangle as just laid out.
    virtual void Arrange(GameObject& self, const LayoutMeasure& measured) const = 0;

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// A row (or a column) of children at their preferred sizes with `spacing` between them; negative spacing
// overlaps.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetLayoutInput(spacing_, spacing); }
    // Stretch children across the other axis.
    bool expandCrossAxis() const { return expandCrossAxis_; }
    void SetExpandCrossAxis(bool expand) { SetLayoutInput(expandCrossAxis_, expand); }

    void Measure(const GameObject& self, LayoutMeasure& out) const override;
    void Arrange(GameObject& self, const LayoutMeasure& measured) const override;

private:
    // The children's sizes summed along the row and their largest across it.
    struct Extent {
        float along = 0;
        float across = 0;
        std::size_t count = 0;
        void Add(Vec2 s, bool vertical) {
            along += vertical ? s.y : s.x;
            across = std::max(across, vertical ? s.x : s.y);
            ++count;
        }
    };
    Vec2 SizeFor(Extent e) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool expandCrossAxis_ = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the upper left; `columns` per row (0: as many as fit).
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { SetLayoutInput(cellSize_, size); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { SetLayoutInput(spacing_, spacing); }
    int columns() const { return columns_; }
    void SetColumns(int columns) { SetLayoutInput(columns_, columns); }

    void Measure(const GameObject& self, LayoutMeasure& out) const override;
    void Arrange(GameObject& self, const LayoutMeasure& measured) const override;

private:
    int ColumnsFor(const GameObject& self) const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    int columns_ = 0;
};

// The size a layout gives a child: its layout element's preference, else its rectangle's own size.
Vec2 PreferredSizeOf(const GameObject& child);
bool TakesPartInLayout(const GameObject& child);

} // namespace zt
