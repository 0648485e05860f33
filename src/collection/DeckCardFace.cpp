/*
 * Lays out the card face used outside battle and the body of the detail panels, and fills faces
 * with a card's data. The Build functions create named child nodes and the Show functions find
 * them again by path ("Mask/Image", "Image/Text"), so the names on both sides have to change
 * together. A face node that is absent is passed over, which lets entries without a level plate
 * share the code. The face is measured in fractions of its size, so one layout serves small and
 * large entries.
 */
#include "collection/DeckCardFace.h"

#include "collection/StackGauge.h"
#include "data/MonsterCard.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/SkillCardFace.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <utility>

namespace zt {

void BuildCardFace(GameObject& root, Vec2 size, bool levelPlate) {
    root.rect().sizeDelta = size;
    root.AddComponent<Image>("CardFrame/1");
    GameObject& window = ui::Node(root, "Mask", {0, size.y * 0.08f}, {size.x * 0.86f, size.y * 0.66f});
    window.AddComponent<Mask>();
    GameObject& picture = ui::Node(window, "Image", {0, 0}, std::as_const(window).rect().sizeDelta);
    picture.AddComponent<Image>("Monster/0").SetRaycastTarget(false);
    if (!levelPlate) {
        return;
    }
    const CardFoot foot = CardFootOf(size);
    GameObject& plate = ui::Panel(root, "Image", foot.platePos, foot.plateSize, Color::Rgb(14, 12, 22, 215),
                                  foot.plateSize.y * 0.5f);
    plate.GetComponent<Image>()->SetRaycastTarget(false);
    Text& level =
        ui::Label(plate, "Text", ui::LevelLabel(1), foot.fontSize, {0, 0}, foot.plateSize, ui::kText);
    level.SetWrap(false);
    level.SetBestFit(ui::kMinTextSize);
}

// Coordinates are from the face's centre. For 140 x 196 the foot starts at -98 + 4.9 = -93.1, the
// gauge is 126 wide, and the plate sits 2 above the gauge with its left edge at -70 + 5.6 = -64.4.
// Heights have a floor taken from kMinTextSize, so on a small card the gauge and plate can take a
// larger share of the face.
CardFoot CardFootOf(Vec2 size) {
    constexpr float kRoom = 6.0f; // above and below the smallest text
    CardFoot foot;
    foot.fontSize = std::max(ui::kMinTextSize, size.y * 0.1f);
    foot.gaugeSize = {size.x * 0.9f, std::max(size.y * 0.1f, ui::kMinTextSize + kRoom)};
    const float bottom = -size.y * 0.5f + size.y * 0.025f;
    foot.gaugePos = {0, bottom + foot.gaugeSize.y * 0.5f};
    // Wide enough for "Lv 10" at the smallest text, short of the right-hand corner.
    foot.plateSize = {std::max(size.x * 0.56f, std::min(size.x * 0.86f, ui::kMinTextSize * 2.7f)),
                      std::max(size.y * 0.14f, ui::kMinTextSize + kRoom + 2.0f)};
    // The width cap of 86% plus the 4% inset leaves at least 10% of the card free on the right.
    foot.platePos = {-size.x * 0.5f + size.x * 0.04f + foot.plateSize.x * 0.5f,
                     bottom + foot.gaugeSize.y + 2.0f + foot.plateSize.y * 0.5f};
    return foot;
}

Slider& BuildCardGauge(GameObject& root, Vec2 size) {
    const CardFoot foot = CardFootOf(size);
    return BuildStackGauge(root, foot.gaugePos, foot.gaugeSize, foot.fontSize);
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

// The native size has to be set first, since the fit is worked out from it. A 600 x 400 picture in
// a 380 x 330 window gets min(0.633, 0.825) = 0.633 and shows as 380 x 253, whole and undistorted.
// The scale is assigned, not multiplied, so the next card starts afresh. Without a parent or with
// an empty size the scale stays as it was, which also avoids a division by zero.
void ShowCardPicture(Image& picture, int cardID) {
    picture.SetPicture("Monster/" + std::to_string(cardID));
    picture.SetNativeSize();
    GameObject& o = picture.gameObject();
    const Vec2 own = std::as_const(o).rect().sizeDelta;
    const GameObject* window = o.parent();
    if (window == nullptr || own.x <= 0 || own.y <= 0) {
        return;
    }
    const Vec2 box = window->rect().sizeDelta;
    const float fit = std::min(box.x / own.x, box.y / own.y);
    o.rect().scale = {fit, fit};
}

void ShowCardLevel(GameObject& entry, int level) {
    if (GameObject* label = entry.Find("Image/Text")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->SetText(ui::LevelLabel(level));
        }
    }
}

Prefab RarityMark(float size) {
    // The size is captured by value because the template runs after this call has returned.
    return {"RarityMark", [size](GameObject& root) {
                root.rect().sizeDelta = {size, size};
                auto& star = root.AddComponent<Image>("UI/Star");
                star.SetColor(Color::Rgb(255, 214, 90));
                star.SetRaycastTarget(false);
            }};
}

// The row is rebuilt from nothing, so marks do not pile up when another card is shown; a rarity of
// 0 leaves it empty.
void ShowRarity(GameObject& area, const Prefab& mark, int rarity) {
    World& world = area.world();
    for (const auto& old : area.children()) {
        world.Destroy(*old);
    }
    for (int i = 0; i < rarity; ++i) {
        world.Instantiate(mark, &area);
    }
}

CardSheet BuildCardSheet(GameObject& box, const std::string& goldCaption) {
    using namespace ui;
    CardSheet sheet;
    Text& name = Label(box, "CardName", "", 56, {0, 590}, {880, 80}, kText);
    name.SetBestFit(kBodySize);
    sheet.name = name.RefAs<Text>();
    GameObject& stars = Node(box, "RarityArea", {0, 520}, {600, 50});
    auto& row = stars.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(6);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    sheet.rarityArea = stars.ref();
    GameObject& window = Panel(box, "Picture", {0, 320}, {380, 330}, Color{0, 0, 0, 0.3f}, 20);
    window.AddComponent<Mask>();
    auto& picture = Node(window, "MonsterImage", {0, 0}, {380, 330}).AddComponent<Image>("Monster/0");
    picture.SetRaycastTarget(false);
    sheet.picture = picture.RefAs<Image>();
    Label(box, "LevelCaption", "レベル", kSmallSize, {-90, 112}, {200, 60}, kTextDim);
    sheet.level = Label(box, "LevelText", "1", 60, {70, 112}, {160, 80}, kGold).RefAs<Text>();
    sheet.skillName = Label(box, "SkillName", "", 46, {0, 32}, {880, 64}, kGold).RefAs<Text>();
    Text& detail =
        Label(box, "SkillDetail", "", kMinBodySize, {0, -86}, {860, 170}, kText, TextAnchor::UpperLeft);
    sheet.skillDetail = detail.RefAs<Text>();
    Label(box, "StackCaption", "所持枚数 / 次のレベルに必要な枚数", kSmallSize, {0, -200}, {860, 50},
          kTextDim);
    Slider& gauge = BuildStackGauge(box, {0, -250}, {760, 50}, 36);
    sheet.gauge = gauge.RefAs<Slider>();
    // The panel holds the gauge's number as a field of its own, so the label is looked up inside
    // the gauge; the path must match the nodes BuildStackGauge makes.
    sheet.gaugeText = gauge.gameObject().Find("Fill Area/Text")->GetComponent<Text>()->RefAs<Text>();
    Label(box, "GoldCaption", goldCaption, kSmallSize, {-160, -330}, {300, 60}, kTextDim);
    sheet.gold = Label(box, "GoldValue", "0", 52, {130, -330}, {300, 70}, kGold).RefAs<Text>();
    return sheet;
}

} // namespace zt
