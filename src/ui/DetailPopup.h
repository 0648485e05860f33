#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Geometry.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

#include <string>

namespace zt::ui {

// The button a detail popup does its business with (a level-up, a purchase).
struct PopupAction {
    std::string name;
    std::string text;
    Vec2 pos;
    Vec2 size;
};

inline constexpr Vec2 kDetailPopupBox{960, 1320};

// A card's detail popup `name` over `parent`: the shade with the box, the panel component that runs it on the
// shade, what `fill` builds into the box (the card's sheet, linked to the panel), then the action button,
// which calls `act` on the panel and which the panel keeps as `levelUpButton`. The popup's other buttons go
// into the box after it.
template <class PanelT, class Fill>
PanelT& DetailPopup(GameObject& parent, const std::string& name, Fill&& fill, const PopupAction& action,
                    void (PanelT::*act)()) {
    GameObject& popup = Popup(parent, name, kDetailPopupBox);
    auto& panel = popup.template AddComponent<PanelT>();
    GameObject& box = *popup.Find("Box");
    fill(box, panel);
    PanelT* p = &panel;
    panel.levelUpButton = TextButton(
                              box, action.name, action.text, action.pos, action.size, kAccent,
                              [p, act] { (p->*act)(); }, kAccentDark)
                              .template RefAs<Button>();
    return panel;
}

} // namespace zt::ui
