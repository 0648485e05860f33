#include "collection/DeckCardFace.h"

#include "data/MonsterCard.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/Widgets.h"

#include <algorithm>

namespace zt {

void BuildCardFace(GameObject& root, Vec2 size, bool levelPlate) {
    root.rect().sizeDelta = size;
    root.AddComponent<Image>("CardFrame/1");
    GameObject& window = ui::Node(root, "Mask", {0, size.y * 0.08f}, {size.x * 0.86f, size.y * 0.66f});
    window.AddComponent<Mask>();
    GameObject& picture = ui::Node(window, "Image", {0, 0}, window.rect().sizeDelta);
    picture.AddComponent<Image>("Monster/0").SetRaycastTarget(false);
    if (!levelPlate) {
        return;
    }
    const Vec2 plateSize{size.x * 0.56f, size.y * 0.14f};
    GameObject& plate = ui::Panel(root, "Image", {-size.x * 0.18f, -size.y * 0.31f}, plateSize,
                                  Color::Rgb(14, 12, 22, 215), plateSize.y * 0.5f);
    plate.GetComponent<Image>()->SetRaycastTarget(false);
    Text& level = ui::Label(plate, "Text", LevelLabel(1), plateSize.y * 0.72f, {0, 0}, plateSize, ui::kText);
    level.SetWrap(false);
}

void ShowCardFace(GameObject& entry, const MonsterCard& card) {
    if (auto* frame = entry.GetComponent<Image>()) {
        frame->SetPicture("CardFrame/" + std::to_string(card.rarity));
    }
    if (GameObject* picture = entry.Find("Mask/Image")) {
        if (auto* image = picture->GetComponent<Image>()) {
            ShowCardPicture(*image, card.id);
        }
    }
}

void ShowCardPicture(Image& picture, int cardID) {
    picture.SetPicture("Monster/" + std::to_string(cardID));
    picture.SetNativeSize();
    GameObject& o = picture.gameObject();
    const Vec2 own = o.rect().sizeDelta;
    const GameObject* window = o.parent();
    if (window == nullptr || own.x <= 0 || own.y <= 0) {
        return;
    }
    const Vec2 box = window->rect().sizeDelta;
    const float fit = std::min(box.x / own.x, box.y / own.y);
    o.rect().scale = {fit, fit};
    o.MarkLayoutDirty();
}

void ShowCardLevel(GameObject& entry, int level) {
    if (GameObject* label = entry.Find("Image/Text")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->SetText(LevelLabel(level));
        }
    }
}

std::string LevelLabel(int level) { return "Lv " + std::to_string(level); }

Prefab RarityMark(float size) {
    return {"RarityMark", [size](GameObject& root) {
                root.rect().sizeDelta = {size, size};
                auto& star = root.AddComponent<Image>("UI/Star");
                star.SetColor(Color::Rgb(255, 214, 90));
                star.SetRaycastTarget(false);
            }};
}

void ShowRarity(GameObject& area, const Prefab& mark, int rarity) {
    World& world = area.world();
    for (const auto& old : area.children()) {
        world.Destroy(*old);
    }
    for (int i = 0; i < rarity; ++i) {
        world.Instantiate(mark, &area);
    }
}

} // namespace zt
