#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

namespace zt {

class GameObject;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object; the layout pass calls Arrange. A disabled group leaves them where
// they are.
class LayoutGroup : public Component {
public:
    static constexpr std::uint32_t kKinds = kind::kLayoutGroup;
    using KindClass = LayoutGroup;
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual Vec2 PreferredSize(const GameObject& self) const = 0;
    virtual void Arrange(GameObject& self) const = 0;
};

// A row (or a column) of children at their preferred sizes with `spacing` between them; negative spacing
// overlaps.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    float spacing = 0.0f;
    // Stretch children across the other axis.
    bool expandCrossAxis = false;

    Vec2 PreferredSize(const GameObject& self) const override;
    void Arrange(GameObject& self) const override;

private:
    // The children's sizes summed along the row and their largest across it.
    struct Extent {
        float along = 0;
        float across = 0;
        std::size_t count = 0;
        void Add(Vec2 size, bool vertical);
    };
    Vec2 SizeFor(Extent e) const;

    bool vertical_;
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
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;

    Vec2 PreferredSize(const GameObject& self) const override;
    void Arrange(GameObject& self) const override;

private:
    int ColumnsFor(const GameObject& self) const;
};

// The size a layout gives a child: its layout element's preference, else its rectangle's own size.
Vec2 PreferredSizeOf(const GameObject& child);
bool TakesPartInLayout(const GameObject& child);

} // namespace zt
