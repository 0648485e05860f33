#pragma once

#include "platform/GameObject.h"
#include "platform/Geometry.h"
#include "platform/LayoutGroup.h"

#include <string>

namespace zt::ui {

// A list that scrolls up and down: a masked view `viewName` that takes the drags, and inside it
// `contentName`, a column as wide as the view that grows with its rows, centred, a thumb's gap between rows
// so their buttons stay apart. Returns the column, which the rows are built into.
GameObject& ScrollingColumn(GameObject& parent, const std::string& viewName, Vec2 pos, Vec2 size,
                            const std::string& contentName, Padding padding);

} // namespace zt::ui
