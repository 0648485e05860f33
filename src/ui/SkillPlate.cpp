#include "ui/SkillPlate.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <utility>

namespace zt::ui {

namespace {

constexpr Color kPlateColor = Color::Rgb(14, 12, 22, 242);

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

Text* TextAt(GameObject& plate, const char* name) {
    GameObject* o = plate.Find(name);
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

void FitName(Text& name, const std::string& text) {
    const Vec2 box = std::as_const(name.gameObject()).rect().sizeDelta;
    const float twoLines = box.y / (2.0f * ApproximateLineHeight(1.0f) * name.lineSpacing());
    name.SetText(text);
    name.SetWrap(false);
    name.SetBestFit(std::min(name.fontSize(), twoLines * kOneLineSlack));
    const Text::Shaped& shaped = name.Shape(box.x, box.y);
    if (!shaped.widths.empty() && shaped.widths.front() > box.x + 0.5f) {
        // Japanese line breaks with their rules, and as small as it takes: the whole name stays in view.
        name.SetWrap(true);
        name.SetBestFit(1.0f);
    }
}

} // namespace

float BuildSkillPlate(GameObject& face) {
    const Vec2 size = std::as_const(face).rect().sizeDelta;
    const Vec2 plateSize{size.x * kPlateWidth, size.y * kPlateHeight};
    const float bottom = -size.y * 0.5f + size.y * kPlateLift;
    GameObject& plate =
        Panel(face, "SkillPlate", {0, bottom + plateSize.y * 0.5f}, plateSize, kPlateColor, size.x * 0.07f);
    plate.GetComponent<Image>()->SetRaycastTarget(false);

    const float pad = size.y * kPad;
    const float headerHeight = size.y * kHeaderHeight;
    const float headerY = plateSize.y * 0.5f - pad - headerHeight * 0.5f;
    const float mark = size.x * kMarkSize;
    GameObject& kind = Node(plate, "Kind", {-plateSize.x * 0.5f + pad + mark * 0.5f, headerY}, {mark, mark});
    auto& image = kind.AddComponent<Image>(KindMarkPicture(SkillKind::Attack));
    image.SetFit(Image::Fit::PreserveAspect);
    image.SetRaycastTarget(false);

    const Vec2 levelBox{plateSize.x * 0.6f, headerHeight};
    Text& level = Label(plate, "Level", LevelLabel(1), size.x * kLevelSize,
                        {plateSize.x * 0.5f - pad - levelBox.x * 0.5f, headerY}, levelBox, kGold,
                        TextAnchor::MiddleRight);
    level.SetWrap(false);
    level.SetBold(true);
    level.SetBestFit(1.0f);

    const float nameTop = headerY - headerHeight * 0.5f;
    const float nameBottom = -plateSize.y * 0.5f + pad;
    Text& name = Label(plate, "SkillName", "", size.x * kNameSize, {0, (nameTop + nameBottom) * 0.5f},
                       {plateSize.x - pad, nameTop - nameBottom}, kText);
    name.SetLineSpacing(0.92f);
    FitName(name, "");
    return bottom + plateSize.y;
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
