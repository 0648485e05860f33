/*
 * Lays out one canvas of labels, a counted button, a bar, draggable cards and a drop zone, then
 * clones a sliding banner onto it. RegisterDemoTemplates has to run before BuildDemoScene, which
 * asks for the banner by its path. A drag passes through two components: DemoDrag notes where the
 * card came from, DemoZone may overwrite that note on a drop, and the end of the drag puts the
 * card wherever the note then points.
 */
#include "app/DemoScene.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"

#include <string>

namespace zt {

namespace {

// Counts presses of its button and shows them.
class DemoCounter : public Component {
public:
    explicit DemoCounter(Text& label) : label_(label.RefAs<Text>()) {}
    void Increment() {
        // The press is counted before the label is checked, so the total stays right even with no
        // label to show it.
        ++count_;
        if (label_) {
            label_->SetText("押した回数: " + std::to_string(count_));
        }
    }

private:
    Ref<Text> label_;
    int count_ = 0;
};

// A card that follows the pointer and goes back to its row unless a zone takes it.
class DemoDrag : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Where the card goes when the drag ends: its parent at the start, or the zone once
    // DemoZone::OnDrop has written it. The drop therefore has to come before OnEndDrag.
    Ref<GameObject> returnTo;

    void OnBeginDrag(PointerEventData&) override {
        // Parent and index are read before SetParent; afterwards they would describe the canvas,
        // and the card could not find its row again.
        returnTo = gameObject().parent()->ref();
        index_ = gameObject().siblingIndex();
        gameObject().SetParent(world().Find("Canvas"));
        // The dragged card stays under the pointer, so it must let raycasts through or it would
        // hide the zone from the drop.
        gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    }
    void OnDrag(PointerEventData& e) override {
        gameObject().rect().anchoredPosition = gameObject().rect().anchoredPosition + e.delta;
    }
    void OnEndDrag(PointerEventData&) override {
        GameObject* target = returnTo.Get();
        if (target != nullptr) {
            // Only a parent with a horizontal layout gets the old index: Card1 let go outside the
            // zone returns to index 1 of the row. The zone has no such layout, so it is passed -1.
            gameObject().SetParent(target, target->GetComponent<HorizontalLayoutGroup>() ? index_ : -1);
        }
        gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    }

private:
    int index_ = 0;
};

// Takes a dropped card and says so.
class DemoZone : public Component, public IDropHandler {
public:
    explicit DemoZone(Text& label) : label_(label.RefAs<Text>()) {}
    void OnDrop(PointerEventData& e) override {
        if (e.pointerDrag == nullptr) {
            return;
        }
        if (auto* drag = e.pointerDrag->GetComponent<DemoDrag>()) {
            // The card is not moved here; its own OnEndDrag reads this and does the move.
            drag->returnTo = gameObject().ref();
            if (label_) {
                label_->SetText("置いた: " + e.pointerDrag->name());
            }
        }
    }

private:
    Ref<Text> label_;
};

// The banner's relay: its animation calls these at set times.
class DemoBanner : public Component {
public:
    void Awake() override {
        // Both names must match the events of the clip in RegisterDemoTemplates, which reach these
        // callbacks by name.
        Expose("Shown", [this] { ++shown; });
        Expose("Hide", [this] { gameObject().SetActive(false); });
    }
    int shown = 0;
};

GameObject& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
                  Vec2 box) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = box;
    auto& t = o.AddComponent<Text>(text, size);
    t.SetColor(Color::Rgb(250, 246, 235));
    // Labels sit on top of buttons and cards; as raycast targets they would take the press meant
    // for what is beneath.
    t.SetRaycastTarget(false);
    return o;
}

GameObject& Panel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    auto& image = o.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(24);
    return o;
}

void BuildCards(GameObject& canvas) {
    GameObject& row = canvas.CreateChild("Row");
    row.rect().anchoredPosition = {0, -260};
    row.rect().sizeDelta = {900, 260};
    // The four cards take 4 * 170 + 3 * 22 = 746 of the row's 900 units, which leaves 77 on each
    // side when centred.
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(22); // a thumb's gap between the cards
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    static const char* const kNames[] = {"Card0", "Card1", "Card2", "Card3"};
    static const Color kColors[] = {Color::Rgb(196, 72, 60), Color::Rgb(64, 112, 196),
                                    Color::Rgb(150, 120, 70), Color::Rgb(70, 150, 90)};
    for (int i = 0; i < 4; ++i) {
        GameObject& card = Panel(row, kNames[i], {0, 0}, {170, 240}, kColors[i]);
        // DemoDrag uses the CanvasGroup without a null check, so a card needs both components.
        card.AddComponent<CanvasGroup>();
        card.AddComponent<DemoDrag>();
        Label(card, "Text", std::to_string(i + 2), 64, {0, 0}, {160, 100});
    }
    GameObject& zone = Panel(canvas, "Zone", {0, -620}, {700, 260}, Color::Rgb(40, 44, 64));
    GameObject& zoneText = Label(zone, "Text", "ここにカードを置く", 44, {0, 0}, {680, 80});
    zone.AddComponent<DemoZone>(*zoneText.GetComponent<Text>());
}

} // namespace

void RegisterDemoTemplates(Resources& resources) {
    resources.RegisterPrefab(
        "Demo/Banner", {"Banner", [](GameObject& root) {
                            root.rect().sizeDelta = {1080, 200};
                            root.AddComponent<Image>().SetColor(Color::Rgb(200, 40, 60, 230));
                            Label(root, "Text", "デモ開始！", 90, {0, 0}, {1000, 160});
                            root.AddComponent<DemoBanner>();
                            AnimationClip clip;
                            clip.name = "DemoBanner";
                            clip.length = 1.2f;
                            // The banner starts one full width (1080) to the side, reaches the
                            // middle at 0.3 s, rests there until 0.9 s and is a full width off the
                            // other side at 1.2 s. Hide falls on the clip's last moment, so the
                            // slide out is seen whole.
                            clip.Track(AnimTrack::PositionX, {{0, 1080}, {0.3f, 0}, {0.9f, 0}, {1.2f, -1080}})
                                .Event(0.3f, "Shown")
                                .Event(1.2f, "Hide");
                            root.AddComponent<Animator>(clip);
                        }});
}

void BuildDemoScene(World& world) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    canvas.AddComponent<Image>().SetColor(Color::Rgb(24, 26, 38));

    Label(canvas, "Title", "ザルトゥーガ エンジンデモ", 72, {0, 780}, {1000, 120});
    Label(canvas, "Body",
          "これはエンジンの動作確認用の画面です。ボタンを押す、カードをドラッグする、アニメーションを見る。",
          40, {0, 620}, {940, 160});

    GameObject& picture = canvas.CreateChild("Picture");
    picture.rect().anchoredPosition = {-300, 330};
    picture.rect().sizeDelta = {240, 240};
    picture.AddComponent<Image>("Monster/0").SetColor(Color::White());

    GameObject& counterText = Label(canvas, "Counter", "押した回数: 0", 48, {180, 400}, {560, 80});
    GameObject& button = Panel(canvas, "Button", {180, 270}, {420, 130}, Color::Rgb(230, 160, 40));
    Label(button, "Text", "押す", 56, {0, 0}, {400, 110})
        .GetComponent<Text>()
        ->SetColor(Color::Rgb(40, 24, 8));
    auto& counter = button.AddComponent<DemoCounter>(*counterText.GetComponent<Text>());
    // The reference stays good because the counter sits on the same object as the button that
    // calls it.
    button.AddComponent<Button>().AddListener([&counter] { counter.Increment(); });

    GameObject& bar = Panel(canvas, "Bar", {0, 80}, {800, 50}, Color::Rgb(60, 20, 20));
    GameObject& fill = Panel(bar, "Fill", {0, 0}, {0, 0}, Color::Rgb(220, 60, 60));
    auto& slider = bar.AddComponent<Slider>();
    slider.SetFill(fill);
    slider.SetMaxValue(500);
    // 350 of 500 is 70 % of the bar. The label below is fixed text and does not follow the slider.
    slider.SetValue(350);
    Label(bar, "Text", "350 / 500", 36, {0, 0}, {780, 50});

    BuildCards(canvas);
    world.Instantiate("Demo/Banner", &canvas);
}

} // namespace zt
