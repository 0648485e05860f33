#pragma once

#include "platform/GameObject.h"
#include "platform/Geometry.h"

#include <string>

namespace zt::ui {

// A line of text on a panel: what it says, where, in what box.
struct PanelLine {
    std::string text;
    Vec2 pos;
    Vec2 box;
};

// Where a screen shows the deck: a panel "DeckPanel" at `pos`, its "Title" on the left and "Hint" on the
// right of its top line, and under them "DeckArea", which is returned for the screen to give it the row or
// grid its cards sit in.
GameObject& DeckRow(GameObject& screen, Vec2 pos, Vec2 size, const PanelLine& title, const PanelLine& hint,
                    Vec2 areaPos, Vec2 areaSize);

} // namespace zt::ui
