#include "battle/BattleTemplates.h"

#include "battle/AttackEffectScript.h"
#include "battle/BattleCardObj.h"
#include "battle/CardDrag.h"
#include "battle/DamageTextScript.h"
#include "battle/HealEffectScript.h"
#include "battle/OneShotEffect.h"
#include "battle/ResultText.h"
#include "dungeon/RewardCardObj.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/LayoutElement.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "shell/SelfScript.h"
#include "ui/SkillCardFace.h"
#include "ui/Widgets.h"

#include <memory>
#include <string>
#include <utility>

namespace zt {

namespace {

constexpr Vec2 kCardSize{200, 280};
// How far the next card lies over a card in the fullest hand, whose spacing is -30.
constexpr float kHandOverlap = 30;
// The enemy's damage number from the middle of the player's HP bar: over its right part, between the figure
// and the guard.
constexpr Vec2 kEnemyDamageAt{250, 0};
constexpr float kEnemyDamageRise = 12; // what the bar's band leaves it

// Whether the effects and marks below build what only shows (World::cosmeticEffects). Leaving it out changes
// no rule: every call an effect makes (the played card leaving the field, the check of the enemy or of the
// player, the effect's removal) is on its root's clip, and its root, its scripts and every one of its clips
// are built either way. Even the burst keeps its node and clip, because the frame clock lands on the end of
// every clip that plays, and one clip fewer would cut the frames another way. What goes is what no step, no
// bot and no later screen reads: pictures that take no clicks, the numbers, which only show the damage
// already dealt, the critical mark, the guess marks' words and the drawn cards' faces and numbers.
bool BuildsCosmetics(const GameObject& root) {
    return root.world().cosmeticEffects();
}

// A card of the size and frame a face has, for a run no one watches: taps and drags land on the frame, and
// the hand's layout takes its size from the card's LayoutElement.
void BuildBareCard(GameObject& root, Vec2 size) {
    root.rect().sizeDelta = size;
    root.AddComponent<Image>("CardFrame/1");
}

// The face and the number only show the card's record and the number the battle drew, so an unwatched run
// builds neither (see BuildsCosmetics).
void BuildDrawnCard(GameObject& root) {
    if (BuildsCosmetics(root)) {
        ui::BuildSkillCardFace(root, kCardSize, kHandOverlap);
    } else {
        BuildBareCard(root, kCardSize);
    }
    auto& element = root.AddComponent<LayoutElement>();
    element.SetPreferredWidth(kCardSize.x);
    element.SetPreferredHeight(kCardSize.y);
    root.AddComponent<CanvasGroup>();
    root.AddComponent<BattleCardObj>();
    root.AddComponent<CardDrag>();
    if (!BuildsCosmetics(root)) {
        return;
    }
    GameObject& number = ui::Panel(root, "Text", {-62, 104}, {76, 76}, Color::Rgb(250, 246, 236), 38);
    number.GetComponent<Image>()->SetRaycastTarget(false);
    auto& label = number.AddComponent<Text>("2", 48);
    label.SetColor(Color::Rgb(30, 24, 20));
    label.SetBold(true);
    label.SetRaycastTarget(false);
}

using SharedClip = std::shared_ptr<const AnimationClip>;

// Templates made for every guess and every played card share their clips, which are made once, with the
// template.
SharedClip GuessMarkClip() {
    AnimationClip clip;
    clip.name = "GuessMark";
    clip.length = 0.9f;
    clip.Track(AnimTrack::Scale, {{0, 0.4f}, {0.15f, 1.15f}, {0.3f, 1.0f}})
        .Track(AnimTrack::Opacity, {{0, 1}, {0.6f, 1}, {0.9f, 0}});
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// A mark that pops up over the draw row for a moment. Its picture and word only show the guess the battle
// already judged; its lifetime and its clip are kept either way (see BuildsCosmetics).
void BuildGuessMark(GameObject& root, const std::string& picture, const std::string& text, Color color,
                    const SharedClip& clip) {
    root.rect().sizeDelta = {260, 260};
    if (BuildsCosmetics(root)) {
        auto& image = root.AddComponent<Image>(picture);
        image.SetRaycastTarget(false);
        ui::Label(root, "Label", text, 64, {0, -150}, {400, 80}, color).SetOutline(3, Color::Black());
    }
    root.AddComponent<ResultText>();
    root.AddComponent<Animator>(clip);
}

struct EffectLook {
    Color color;
    float spin;
};

// Colours by effect id: slash, strike, fire, water, rock, wind, poison, spark, shield, heal, weakness, bleed,
// delay, holy, dark, multi-hit; later ids repeat the family with a twist.
EffectLook LookOf(int id) {
    static const EffectLook kLooks[] = {
        {Color::Rgb(240, 240, 255), 40},  {Color::Rgb(255, 170, 70), 0},   {Color::Rgb(255, 90, 40), 20},
        {Color::Rgb(80, 150, 255), -20},  {Color::Rgb(170, 130, 80), 0},   {Color::Rgb(120, 230, 140), 90},
        {Color::Rgb(170, 80, 210), 10},   {Color::Rgb(255, 240, 90), 60},  {Color::Rgb(110, 220, 255), 0},
        {Color::Rgb(140, 255, 170), 0},   {Color::Rgb(150, 150, 170), 0},  {Color::Rgb(200, 30, 50), 30},
        {Color::Rgb(190, 140, 255), -90}, {Color::Rgb(255, 230, 150), 45}, {Color::Rgb(110, 60, 150), -45},
        {Color::Rgb(255, 255, 255), 120},
    };
    return kLooks[std::size_t(id) % std::size(kLooks)];
}

struct EffectClips {
    SharedClip burst;
    SharedClip effect;
};

EffectClips SkillEffectClips(int id) {
    AnimationClip burst;
    burst.name = "Burst";
    burst.length = 0.5f;
    burst.Track(AnimTrack::Scale, {{0, 0.3f}, {0.25f, 1.2f}, {0.5f, 1.35f}})
        .Track(AnimTrack::Opacity, {{0, 0.2f}, {0.1f, 1}, {0.5f, 0}})
        .Track(AnimTrack::Rotation, {{0, 0}, {0.5f, LookOf(id).spin}});
    AnimationClip effect;
    effect.name = "SkillEffect" + std::to_string(id);
    effect.length = 0.8f;
    effect.Track(AnimTrack::Opacity, {{0, 1}, {0.6f, 1}, {0.8f, 0}})
        .Event(0.3f, "AttackedCard")
        .Event(0.55f, "NextAttack")
        .Event(0.8f, "ThisDestroy");
    return {std::make_shared<const AnimationClip>(std::move(burst)),
            std::make_shared<const AnimationClip>(std::move(effect))};
}

// A skill effect: a burst over its parent, the number rising, the critical mark, and the calls that move the
// battle on: the played card leaves the field, then the battle checks the enemy.
void BuildSkillEffect(GameObject& root, int id, const EffectClips& clips) {
    root.rect().sizeDelta = {420, 420};
    auto& script = root.AddComponent<AttackEffectScript>();
    root.AddComponent<SelfScript>();
    root.AddComponent<OneShotEffect>();

    GameObject& burst = ui::Node(root, "Burst", {0, 0}, {360, 360});
    if (BuildsCosmetics(root)) {
        auto& image = burst.AddComponent<Image>("Effects/" + std::to_string(id));
        image.SetColor(LookOf(id).color);
        image.SetRaycastTarget(false);
    }
    burst.AddComponent<Animator>(clips.burst);

    if (BuildsCosmetics(root)) {
        GameObject& number = ui::Node(root, "Damage", {0, 0}, {420, 120});
        Text& damage = ui::Label(number, "Text", "0", 96, {0, 0}, {420, 120}, Color::White());
        damage.SetOutline(5, Color{0, 0, 0, 0.9f});
        damage.SetBold(true);
        number.AddComponent<DamageTextScript>();
        script.damageText = damage.RefAs<Text>();

        Text& critical =
            ui::Label(root, "Critical", "CRITICAL!", 60, {0, -110}, {420, 80}, Color::Rgb(255, 220, 80));
        critical.SetOutline(4, Color::Rgb(120, 20, 60));
        critical.gameObject().SetActive(false);
        script.criticalText = critical.gameObject().ref();
    }
    root.AddComponent<Animator>(clips.effect);
}

void BuildEnemyAttack(GameObject& root) {
    root.rect().sizeDelta = {600, 300};
    auto& script = root.AddComponent<AttackEffectScript>();
    root.AddComponent<SelfScript>();
    root.AddComponent<OneShotEffect>();
    // Laid into the player's HP bar beneath its figure (BattleManager::EnemyAttack), so the HP and the guard
    // read through the slash. The number stays on the bar, right of the figure: risen like a card's damage
    // it would cover the enemy's stat boxes just above.
    if (BuildsCosmetics(root)) { // the slash and the number only show the guard and HP already lost
        GameObject& slash = ui::Node(root, "Slash", {0, 0}, {560, 120});
        auto& image = slash.AddComponent<Image>("Effects/EnemyAttack");
        image.SetColor(Color::Rgb(255, 80, 70));
        image.SetRaycastTarget(false);
        Text& damage = ui::Label(root, "Damage", "0", 72, kEnemyDamageAt - Vec2{0, kEnemyDamageRise},
                                 {220, 100}, Color::Rgb(255, 110, 100));
        damage.SetOutline(5, Color::Black());
        damage.SetBold(true);
        damage.SetWrap(false);
        damage.SetBestFit(36); // a deep floor's attack shrinks into the box instead of reaching the guard
        damage.gameObject().AddComponent<DamageTextScript>(kEnemyDamageRise);
        script.damageText = damage.RefAs<Text>();
    }
    AnimationClip clip;
    clip.name = "EnemyAttack";
    clip.length = 0.7f;
    clip.Track(AnimTrack::PositionX, {{0, -40}, {0.1f, 20}, {0.2f, -10}, {0.3f, 0}})
        .Track(AnimTrack::Opacity, {{0, 1}, {0.5f, 1}, {0.7f, 0}})
        .Event(0.7f, "ThisDestroy");
    root.AddComponent<Animator>(clip);
}

void BuildEnemyHeal(GameObject& root) {
    root.rect().sizeDelta = {400, 400};
    root.AddComponent<HealEffectScript>();
    root.AddComponent<SelfScript>();
    root.AddComponent<OneShotEffect>();
    if (BuildsCosmetics(root)) { // the glow only shows the heal already made; the call is on the root's clip
        GameObject& glow = ui::Node(root, "Glow", {0, 0}, {360, 360});
        auto& image = glow.AddComponent<Image>("Effects/9");
        image.SetColor(Color::Rgb(140, 255, 170));
        image.SetRaycastTarget(false);
    }
    AnimationClip clip;
    clip.name = "EnemyHeal";
    clip.length = 0.6f;
    clip.Track(AnimTrack::Scale, {{0, 0.5f}, {0.6f, 1.2f}}).Track(AnimTrack::Opacity, {{0, 1}, {0.6f, 0}});
    clip.Event(0.55f, "TurnCheck").Event(0.6f, "ThisDestroy");
    root.AddComponent<Animator>(clip);
}

void BuildResultCard(GameObject& root) {
    ui::BuildFramedCardFace(root, {150, 210});
    root.GetComponent<Image>()->SetRaycastTarget(false);
}

void BuildRewardCandidate(GameObject& root) {
    if (BuildsCosmetics(root)) { // the face only shows the card's record, which the choice reads directly
        ui::BuildSkillCardFace(root, {260, 364});
    } else {
        BuildBareCard(root, {260, 364});
    }
    auto& element = root.AddComponent<LayoutElement>();
    element.SetPreferredWidth(260);
    element.SetPreferredHeight(364);
    root.AddComponent<RewardCardObj>();
    GameObject& marker = ui::Panel(root, "New", {80, 160}, {110, 56}, Color::Rgb(230, 60, 60), 28);
    marker.GetComponent<Image>()->SetRaycastTarget(false);
    ui::Label(marker, "Text", "New", 36, {0, 0}, {110, 56}, Color::White());
    marker.SetActive(false);
}

void BuildDeckEntry(GameObject& root) {
    ui::BuildFramedCardFace(root, {130, 182});
    root.GetComponent<Image>()->SetRaycastTarget(false);
}

void BuildStar(GameObject& root) {
    root.rect().sizeDelta = {52, 52};
    root.AddComponent<Image>("UI/Star").SetColor(Color::Rgb(255, 214, 90));
}

} // namespace

void RegisterBattleTemplates(Resources& resources) {
    resources.RegisterPrefab("Battle/Card", {"Card", BuildDrawnCard});
    const SharedClip mark = GuessMarkClip();
    resources.RegisterPrefab("Battle/SuccessMark", {"Success", [mark](GameObject& r) {
                                                        BuildGuessMark(r, "UI/GuessSuccess", "正解！",
                                                                       Color::Rgb(120, 240, 150), mark);
                                                    }});
    resources.RegisterPrefab("Battle/FailureMark", {"Failure", [mark](GameObject& r) {
                                                        BuildGuessMark(r, "UI/GuessFailure", "ハズレ",
                                                                       Color::Rgb(255, 110, 100), mark);
                                                    }});
    resources.RegisterPrefab("Battle/PerfectMark", {"Perfect", [mark](GameObject& r) {
                                                        BuildGuessMark(r, "UI/GuessSuccess", "パーフェクト！",
                                                                       Color::Rgb(255, 220, 90), mark);
                                                    }});
    resources.RegisterPrefab("Battle/ResultCard", {"ResultCard", BuildResultCard});
    resources.RegisterPrefab("Battle/EnemyAttack", {"EnemyAttack", BuildEnemyAttack});
    resources.RegisterPrefab("Battle/EnemyHeal", {"EnemyHeal", BuildEnemyHeal});
    resources.RegisterPrefab("Reward/Candidate", {"Candidate", BuildRewardCandidate});
    resources.RegisterPrefab("Reward/DeckEntry", {"DeckEntry", BuildDeckEntry});
    resources.RegisterPrefab("Reward/Star", {"Star", BuildStar});
    for (int id = 0; id < kEffectTemplateCount; ++id) {
        resources.RegisterPrefab(
            "AttackEffects/" + std::to_string(id),
            {"Effect" + std::to_string(id),
             [id, clips = SkillEffectClips(id)](GameObject& r) { BuildSkillEffect(r, id, clips); }});
    }
}

} // namespace zt
