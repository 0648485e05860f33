/*
 * Wraps the shared ui widgets for the shell's screens; labels and panels pass straight through,
 * while buttons also get their text restyled.
 */
#include "shell/ShellWidgets.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/Widgets.h"

#include <algorithm>

namespace zt {

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
               Vec2 box, Color color) {
    return ui::Label(parent, name, text, size, pos, box, color);
}

GameObject& AddPanel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                     float radius) {
    return ui::Panel(parent, name, pos, size, color, radius);
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size,
                  Color color, std::function<void()> onClick) {
    Button& button = ui::TextButton(parent, name, label, pos, size, color, std::move(onClick));
    if (auto* text = button.gameObject().GetComponentInChildren<Text>()) {
        // The text is 36% of the button's height, held between 34 and 44: a height of 110 gives
        // 39.6, 140 would give 50.4 and gets 44, and 72 would give 25.9 and gets 34.
        text->SetFontSize(std::clamp(size.y * 0.36f, 34.0f, 44.0f));
        text->SetBold(true);
    }
    return button;
}

} // namespace zt
