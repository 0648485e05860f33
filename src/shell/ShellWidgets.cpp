#include "shell/ShellWidgets.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace zt {

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
               Color color) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = box;
    auto& label = o.AddComponent<Text>(text, size);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

GameObject& AddPanel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    auto& image = o.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return o;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size,
                  Color color, std::function<void()> onClick) {
    GameObject& o = AddPanel(parent, name, pos, size, color, size.y * 0.5f);
    AddLabel(o, "Text", label, size.y >= 110.0f ? 44.0f : 36.0f, {0, 0}, {size.x - 16.0f, size.y}).SetBold(true);
    auto& button = o.AddComponent<Button>();
    button.AddListener(std::move(onClick));
    return button;
}

GameObject& AddShade(GameObject& parent, const std::string& name, Color color) {
    GameObject& o = parent.CreateChild(name);
    o.rect().StretchToParent();
    o.AddComponent<Image>().SetColor(color);
    return o;
}

} // namespace zt
