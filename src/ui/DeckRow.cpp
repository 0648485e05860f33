/*
 * Builds the deck's panel with its two text lines and an empty area, all children of the panel, so
 * their positions are measured within it and not on the screen.
 */
#include "ui/DeckRow.h"

#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace zt::ui {

GameObject& DeckRow(GameObject& screen, Vec2 pos, Vec2 size, const PanelLine& title, const PanelLine& hint,
                    Vec2 areaPos, Vec2 areaSize) {
    GameObject& panel = Panel(screen, "DeckPanel", pos, size, kPanel);
    Label(panel, "Title", title.text, kBodySize, title.pos, title.box, kGold, TextAnchor::MiddleLeft);
    Label(panel, "Hint", hint.text, kSmallSize, hint.pos, hint.box, kTextDim, TextAnchor::MiddleRight);
    return Node(panel, "DeckArea", areaPos, areaSize);
}

} // namespace zt::ui
