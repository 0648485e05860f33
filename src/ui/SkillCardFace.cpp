#include "ui/SkillCardFace.h"

#include "data/MonsterCard.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "platform/World.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <utility>

namespace zt::ui {

namespace {

constexpr Color kPlateColor = Color::Rgb(16, 14, 24);

// Shares of the face's height (H) and width (W). The sizes are the smallest that still read on a phone held
// upright, where the canvas shows at about a third of its size.
constexpr float kPlateHeight = 0.36f;   // H
constexpr float kPlateLift = 0.03f;     // H, the frame's rim below the plate
constexpr float kPlateWidth = 0.92f;    // W
constexpr float kPad = 0.02f;           // H
constexpr float kHeaderHeight = 0.135f; // H: the row of the mark and the level
constexpr float kMarkSize = 0.19f;      // W
constexpr float kLevelSize = 0.14f;     // W
constexpr float kNameSize = 0.16f;      // W
// A name stays on one line while that line is no more than this much smaller than two lines would be.
constexpr float kOneLineSlack = 0.9f;
constexpr float kNameLineSpacing = 0.92f;
// The tallest monster picture a card is given, in UI units, so a picture above the plate fits.
constexpr float kPictureHeight = 190;

Text* TextAt(GameObject& plate, const char* name) {
    GameObject* o = plate.Find(name);
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

void FitName(Text& name, const std::string& text) {
    const Vec2 box = std::as_const(name.gameObject()).rect().sizeDelta;
    const float twoLines = box.y / (2.0f * ApproximateLineHeight(1.0f) * name.lineSpacing());
    name.SetText(text);
    name.SetWrap(false);
    const float smallest = std::max(kMinTextSize, std::min(name.fontSize(), twoLines * kOneLineSlack));
    name.SetBestFit(smallest);
    // Its width on one line at the smallest size it may shrink to there.
    const float oneLine = text.empty() ? 0.0f : name.gameObject().world().MeasureText(text, smallest);
    if (oneLine > box.x + 0.5f && twoLines >= kMinTextSize) {
        // Japanese line breaks with their rules, and no smaller than a phone reads. Where two lines do not
        // fit at that size the name stays on one and is cut short instead.
        name.SetWrap(true);
        name.SetBestFit(kMinTextSize);
    }
}

// The plate over the foot of the face; returns its top edge in the face's units. Its texts start at the left
// and keep out of the `covered` width at the right, where the next card of a tight row lies over this one.
float BuildSkillPlate(GameObject& face, float covered) {
    const Vec2 size = std::as_const(face).rect().sizeDelta;
    // Tall enough for a name on two lines at the smallest text a phone reads, on a small card too.
    const float twoNameLines = 2.0f * ApproximateLineHeight(kMinTextSize) * kNameLineSpacing;
    const float plateHeight =
        std::max(size.y * kPlateHeight, twoNameLines + size.y * (kHeaderHeight + 2.0f * kPad) + 1.0f);
    const Vec2 plateSize{size.x * kPlateWidth, plateHeight};
    const float bottom = -size.y * 0.5f + size.y * kPlateLift;
    GameObject& plate =
        Panel(face, "SkillPlate", {0, bottom + plateSize.y * 0.5f}, plateSize, kPlateColor, size.x * 0.07f);
    plate.GetComponent<Image>()->SetRaycastTarget(false);

    const float pad = size.y * kPad;
    const float left = -plateSize.x * 0.5f + pad;
    const float right = std::min(plateSize.x * 0.5f - pad, size.x * 0.5f - covered - pad * 0.5f);
    const float headerHeight = size.y * kHeaderHeight;
    const float headerY = plateSize.y * 0.5f - pad - headerHeight * 0.5f;
    const float mark = size.x * kMarkSize;
    GameObject& kind = Node(plate, "Kind", {left + mark * 0.5f, headerY}, {mark, mark});
    auto& image = kind.AddComponent<Image>(KindMarkPicture(SkillKind::Attack));
    image.SetFit(Image::Fit::PreserveAspect);
    image.SetRaycastTarget(false);

    const float levelLeft = left + mark + pad;
    Text& level = Label(plate, "Level", LevelLabel(1), std::max(kMinTextSize, size.x * kLevelSize),
                        {(levelLeft + right) * 0.5f, headerY}, {right - levelLeft, headerHeight}, kGold,
                        TextAnchor::MiddleLeft);
    level.SetWrap(false);
    level.SetBold(true);
    level.SetBestFit(kMinTextSize);

    const float nameTop = headerY - headerHeight * 0.5f;
    const float nameBottom = -plateSize.y * 0.5f + pad;
    // The name takes the plate's whole width but the covered part: a five-letter name stays on one line.
    const float nameLeft = left - pad * 0.5f;
    Text& name = Label(plate, "SkillName", "", std::max(kMinTextSize, size.x * kNameSize),
                       {(nameLeft + right) * 0.5f, (nameTop + nameBottom) * 0.5f},
                       {right - nameLeft, nameTop - nameBottom}, kText, TextAnchor::MiddleLeft);
    name.SetLineSpacing(kNameLineSpacing);
    FitName(name, "");
    return bottom + plateSize.y;
}

} // namespace

void BuildFramedCardFace(GameObject& root, Vec2 size) {
    root.rect().sizeDelta = size;
    root.AddComponent<Image>("CardFrame/1");
    GameObject& mask = Node(root, "Mask", {0, size.y * 0.04f}, {size.x * 0.86f, size.y * 0.78f});
    mask.AddComponent<Mask>();
    GameObject& picture = Node(mask, "Image", {0, 0}, {size.x * 0.8f, size.y * 0.7f});
    auto& image = picture.AddComponent<Image>("Monster/0");
    image.SetRaycastTarget(false);
    image.SetFit(Image::Fit::PreserveAspect);
}

void BuildSkillCardFace(GameObject& root, Vec2 size, float covered) {
    BuildFramedCardFace(root, size);
    const float plateTop = BuildSkillPlate(root, covered);
    GameObject& mask = *root.Find("Mask");
    const RectTransform& window = std::as_const(mask).rect();
    const float windowTop = window.anchoredPosition.y + window.sizeDelta.y * 0.5f;
    const float fit = std::min(1.0f, (windowTop - plateTop) / kPictureHeight);
    RectTransform& picture = mask.Find("Image")->rect();
    picture.anchoredPosition = {0, (plateTop + windowTop) * 0.5f - window.anchoredPosition.y};
    picture.scale = {fit, fit};
}

void ShowSkillCardFace(GameObject& face, const MonsterCard& card, const Skill* skill, int level) {
    if (auto* frame = face.GetComponent<Image>()) {
        frame->SetPicture("CardFrame/" + std::to_string(card.rarity));
    }
    if (GameObject* picture = face.Find("Mask/Image")) {
        if (auto* image = picture->GetComponent<Image>()) {
            image->SetPicture("Monster/" + std::to_string(card.id));
        }
        picture->rect().sizeDelta = {card.scaleX, card.scaleY};
    }
    ShowSkillPlate(face, skill, level);
}

void ShowSkillPlate(GameObject& face, const Skill* skill, int level) {
    GameObject* plate = face.Find("SkillPlate");
    if (plate == nullptr) {
        return;
    }
    if (Text* name = TextAt(*plate, "SkillName")) {
        FitName(*name, skill != nullptr ? skill->skillName : std::string());
    }
    if (GameObject* kind = plate->Find("Kind")) {
        kind->SetActive(skill != nullptr);
        if (auto* image = kind->GetComponent<Image>(); image != nullptr && skill != nullptr) {
            image->SetPicture(KindMarkPicture(KindOf(*skill)));
        }
    }
    if (Text* label = TextAt(*plate, "Level")) {
        label->SetText(LevelLabel(level));
    }
}

std::string KindMarkPicture(SkillKind kind) {
    switch (kind) {
    case SkillKind::Attack:
        return "UI/KindAttack";
    case SkillKind::Buff:
        return "UI/KindBuff";
    case SkillKind::Debuff:
        return "UI/KindDebuff";
    }
    return "UI/KindDebuff";
}

std::string LevelLabel(int level) {
    return "Lv " + std::to_string(level);
}

} // namespace zt::ui
