/*
 * Builds the battle screen's object tree in code and links it to its controller. BuildScreen
 * creates the canvas and the BattleManager first, then runs one builder per area; each builder
 * stores the parts the controller needs in its fields and points the buttons at its methods. Parts
 * that appear only at certain moments are built in full and then switched off, so the controller
 * just has to activate them. The banners do more than show text: their animation events drive the
 * steps of a turn. Builder order matters where one reads another's result, as the score panel does
 * with the timer.
 */
#include "battle/BattleScreen.h"

#include "battle/BattleKeys.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "battle/CardAreaSpaceAdjustment.h"
#include "battle/DragZone.h"
#include "battle/HolderZone.h"
#include "battle/PlayerTurnText.h"
#include "battle/TimerScript.h"
#include "battle/TutorialHints.h"
#include "battle/WaveText.h"
#include "collection/MusicManager.h"
#include "data/GameData.h"
#include "dungeon/ClearPanel.h"
#include "dungeon/RetirePanel.h"
#include "dungeon/ScorePanel.h"
#include "dungeon/TmpRewardPanel.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/Resources.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"
#include "shell/SelfScript.h"
#include "shell/ServiceButtons.h"
#include "shell/VideoNotice.h"
#include "ui/RatingRows.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

// The guard shield is drawn this tall (a square picture), and its face across the middle, where the figure
// goes, is about two thirds of that.
constexpr float kShieldSide = 120.0f;
constexpr float kShieldFace = 80.0f;

// Everything the builders below need to link the screen to its controller.
struct Screen {
    // These references last only while BuildScreen runs, but the button callbacks live as long as
    // the screen. The builders therefore take a local reference to the controller or the world and
    // capture that, never the Screen itself.
    World& world;
    GameObject& canvas;
    BattleManager& bm;
};

// Both layers stretch over the whole canvas. The picture starts as Map/0 and is kept in stageImage
// so the controller can change it; the dark layer over it, at 35% opacity, keeps the text readable
// on a bright map.
void BuildBackground(Screen& s) {
    GameObject& bg = Node(s.canvas, "Stage", {0, 0}, {0, 0});
    bg.rect().StretchToParent();
    auto& image = bg.AddComponent<Image>("Map/0");
    // A full-screen image that took touches would compete with the controls for them, so neither
    // layer is a raycast target.
    image.SetRaycastTarget(false);
    s.bm.stageImage = image.RefAs<Image>();
    GameObject& dim = Node(bg, "Dim", {0, 0}, {0, 0});
    dim.rect().StretchToParent();
    dim.AddComponent<Image>().SetColor(Color{0.05f, 0.04f, 0.1f, 0.35f});
    dim.GetComponent<Image>()->SetRaycastTarget(false);
}

void BuildTopBar(Screen& s) {
    GameObject& bar = Panel(s.canvas, "TopBar", {0, 0}, {0, 110}, Color::Rgb(16, 14, 26, 210), 0);
    // Anchored to both top corners with its pivot on the top edge, the bar takes its width from
    // the canvas (the 0 in its size adds nothing) and hangs 110 down from the top.
    bar.rect().anchorMin = {0, 1};
    bar.rect().anchorMax = {1, 1};
    bar.rect().pivot = {0.5f, 1};
    s.bm.waveText = Label(bar, "WaveText", "WAVE 1", 52, {-330, 0}, {380, 90}, kGold, TextAnchor::MiddleLeft)
                        .RefAs<Text>();
    // The clock's label and its TimerScript sit under one object, so a single SetActive shows or
    // hides the whole clock. The controller keeps that object, and BuildScorePanel later takes the
    // TimerScript from it.
    GameObject& timer = Node(bar, "TimeText", {80, 0}, {260, 90});
    Text& timeLabel = Label(timer, "Text", "00:00", 46, {0, 0}, {260, 90}, kText);
    auto& ts = timer.AddComponent<TimerScript>();
    ts.timerText = timeLabel.RefAs<Text>();
    timer.SetActive(false);
    s.bm.timeText = timer.ref();
    BattleManager& bm = s.bm;
    TextButton(bar, "RetireButton", "リタイア", {400, 0}, {220, 90}, Color::Rgb(90, 40, 50),
               [&bm] { bm.RetirePanelOn(); });
}

// Builds one figure box and returns only its value text, the part that changes during play. The
// box is 204 wide and the callers place them 220 apart (-330, -110, 110, 330), which leaves a gap
// of 16. Inside, the icon ends at x -41 and the figure starts at -31, so a long number, aligned
// right, stays clear of the icon.
Text& StatLabel(GameObject& parent, const std::string& name, const std::string& icon,
                const std::string& caption, Vec2 pos, Color color) {
    // The caption under the figure, across the box, at the smallest size a phone reads.
    GameObject& box = Panel(parent, name, {pos.x, pos.y - 8}, {204, 100}, Color::Rgb(20, 18, 30, 200), 20);
    GameObject& iconObj = Node(box, "Icon", {-66, 18}, {50, 50});
    iconObj.AddComponent<Image>("UI/" + icon).SetColor(color);
    Label(box, "Caption", caption, kMinTextSize, {0, -30}, {196, 36}, kTextDim);
    return Label(box, "Value", "0", 44, {32, 16}, {126, 60}, kText, TextAnchor::MiddleRight);
}

// Builds the enemy's object and hands its labels, bar and pictures to the BattleMonster component,
// which redraws them itself. The controller gets the view, the component and the picture area, and
// the view stays hidden until it is activated.
void BuildEnemy(Screen& s) {
    GameObject& view = Node(s.canvas, "EnemyView", {0, 430}, {1040, 720});
    s.bm.enemyView = view.ref();
    GameObject& enemy = Node(view, "BattleMonster", {0, 0}, {1040, 720});
    auto& m = enemy.AddComponent<BattleMonster>();
    s.bm.battleMonster = m.RefAs<BattleMonster>();
    // BattleMonster picks the badge with the same index as its element table, so this order has to
    // match that table, with the no-element picture last.
    m.elementSprits = {"Element/0", "Element/1", "Element/2", "Element/3", "Element/4"};

    GameObject& pictureArea = Node(enemy, "MonsterImage", {0, 40}, {520, 460});
    s.bm.monsterImage = pictureArea.ref();
    GameObject& sprite = Node(pictureArea, "Sprite", {0, 0}, {420, 420});
    auto& spriteImage = sprite.AddComponent<Image>("Monster/0");
    spriteImage.SetFit(Image::Fit::PreserveAspect);
    m.monsterSprite = spriteImage.RefAs<Image>();

    Text& name = Label(enemy, "Name", "", 48, {0, 320}, {800, 70}, kText);
    name.SetOutline(3, Color{0, 0, 0, 0.85f});
    m.monsterNameText = name.RefAs<Text>();

    GameObject& badge = Node(enemy, "Element", {-380, 320}, {72, 72});
    m.elementIcon = badge.AddComponent<Image>("Element/4").RefAs<Image>();
    Text& state = Label(enemy, "StateText", "無属性", 38, {380, 320}, {220, 60}, kText);
    state.SetOutline(3, Color{0, 0, 0, 0.85f});
    m.stateText = state.RefAs<Text>();

    Slider& hp = Bar(enemy, "HpSlider", {0, -220}, {760, 48}, kHp, kHpBack);
    m.hpSlider = hp.RefAs<Slider>();
    // Relies on Bar giving the slider a child named Text that holds a Text component; the result
    // is used without a check, so the two have to change together.
    m.hpText = hp.gameObject().Find("Text")->GetComponent<Text>()->RefAs<Text>();

    m.attackText =
        StatLabel(enemy, "Attack", "Attack", "攻撃", {-330, -310}, Color::Rgb(255, 120, 100)).RefAs<Text>();
    m.guardText =
        StatLabel(enemy, "Guard", "Guard", "防御", {-110, -310}, Color::Rgb(140, 190, 255)).RefAs<Text>();
    m.healText =
        StatLabel(enemy, "Heal", "Heal", "回復", {110, -310}, Color::Rgb(140, 240, 160)).RefAs<Text>();
    m.turnText = StatLabel(enemy, "Turn", "Countdown", "行動まで", {330, -310}, kGold).RefAs<Text>();
    view.SetActive(false);
}

// Lays out the player's HP bar, the guard shield and the short heal notice above them, and gives
// the controller the parts it updates.
void BuildPlayer(Screen& s) {
    GameObject& hpView = Panel(s.canvas, "HPView", {0, -20}, {1040, 116}, Color::Rgb(20, 18, 30, 200), 30);
    s.bm.HPView = hpView.ref();
    Label(hpView, "Caption", "HP", 40, {-470, 0}, {80, 80}, kGold);
    Slider& hp = Bar(hpView, "PlayerHpSlider", {-40, 0}, {720, 52}, Color::Rgb(90, 200, 120), kHpBack);
    s.bm.playerHpSlider = hp.RefAs<Slider>();
    s.bm.playerHpText = hp.gameObject().Find("Text")->GetComponent<Text>()->RefAs<Text>();
    GameObject& guard = Node(hpView, "Guard", {420, 0}, {170, kShieldSide});
    auto& guardIcon = guard.AddComponent<Image>("UI/Guard");
    guardIcon.SetColor(Color::Rgb(140, 190, 255, 120));
    guardIcon.SetFit(Image::Fit::PreserveAspect);
    // Inside the shield: a guard of three or four figures shrinks to fit it, down to the smallest text.
    Text& guardText = Label(guard, "Text", "0", 44, {0, 0}, {kShieldFace, 60}, kText);
    guardText.SetOutline(3, Color::Black());
    // Without wrapping, a long number stays on one line, and best fit shrinks it instead of
    // breaking it in two.
    guardText.SetWrap(false);
    guardText.SetBestFit(kMinTextSize);
    s.bm.playerGuardText = guardText.RefAs<Text>();
    Text& heal = Label(hpView, "HealText", "回復！", 52, {0, 100}, {400, 80}, Color::Rgb(140, 255, 170));
    heal.SetOutline(3, Color::Black());
    AnimationClip clip;
    clip.name = "HealNotice";
    clip.length = 0.9f;
    // The notice rises 40 units over its 0.9 seconds, stays opaque until 0.6 and fades in the last
    // 0.3. The event that hides it sits at the full length; any earlier, it would cut the fade
    // short.
    clip.Track(AnimTrack::PositionY, {{0, 0}, {0.9f, 40}})
        .Track(AnimTrack::Opacity, {{0, 1}, {0.6f, 1}, {0.9f, 0}});
    clip.Event(0.9f, "ThisNonActive");
    heal.gameObject().AddComponent<Animator>(clip);
    heal.gameObject().AddComponent<SelfScript>();
    heal.gameObject().SetActive(false);
    s.bm.healText = heal.gameObject().ref();
}

// A card laid into a zone sits in its middle.
void CenterCards(GameObject& zone) {
    auto& row = zone.AddComponent<HorizontalLayoutGroup>();
    row.SetChildAlignment(TextAnchor::MiddleCenter);
}

// Combo, AP left and the field where a dropped card is played.
void BuildPlayArea(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& combo =
        Panel(s.canvas, "ComboArea", {-380, -130}, {240, 76}, Color::Rgb(120, 40, 40, 230), 43);
    bm.comboText = Label(combo, "Text", "x 0", 48, {0, 0}, {240, 76}, kGold).RefAs<Text>();
    combo.SetActive(false);
    bm.comboArea = combo.ref();

    GameObject& ap = Panel(s.canvas, "ApArea", {360, -130}, {300, 76}, Color::Rgb(40, 70, 130, 230), 43);
    bm.apText = Label(ap, "Text", "残りAP 0", 42, {0, 0}, {300, 76}, kText).RefAs<Text>();
    ap.SetActive(false);
    bm.apArea = ap.ref();

    GameObject& field =
        Panel(s.canvas, "FieldCardArea", {-90, -320}, {560, 280}, Color::Rgb(255, 255, 255, 28), 30);
    // The zone needs the controller because a drop ends in PlayOnField, the same steps a replayed
    // choice takes.
    auto& zone = field.AddComponent<DragZone>();
    zone.battleManager = bm.RefAs<BattleManager>();
    CenterCards(field);
    // The hint is a child of the zone, whose layout group would otherwise give it a place in the
    // row and push a dropped card off centre. The holder's hint opts out for the same reason.
    Label(field, "Hint", "ここにドロップで使う", 34, {0, 0}, {520, 60}, Color{1, 1, 1, 0.45f})
        .gameObject()
        .AddComponent<LayoutElement>()
        .SetIgnoreLayout(true);
    bm.fieldArea = field.ref();

    // The holder is as tall as the field beside it, and its HolderZone passes a dropped hand card
    // on to the controller.
    GameObject& holder =
        Panel(s.canvas, "Holder", {370, -320}, {240, 280}, Color::Rgb(255, 214, 120, 40), 30);
    bm.holderArea = holder.ref();
    auto& hz = holder.AddComponent<HolderZone>();
    hz.battleManager = bm.RefAs<BattleManager>();
    CenterCards(holder);
    Label(holder, "Hint", "ホルダー", 34, {0, -115}, {220, 44}, Color{1, 0.9f, 0.7f, 0.6f})
        .gameObject()
        .AddComponent<LayoutElement>()
        .SetIgnoreLayout(true);

    // The click goes to TurnEndButton, not TurnEnd: ending the turn by hand is a player's choice
    // that has to enter the journal, or a replay would lack it. The button takes nearly the same
    // spot as ApArea (x 160 to 500 against 210 to 510), and both start hidden.
    Button& end = TextButton(
        s.canvas, "TurnEndButton", "ターン終了", {330, -130}, {340, 80}, kAccent,
        [&bm] { bm.TurnEndButton(); }, kAccentDark);
    end.gameObject().SetActive(false);
    bm.turnEndButton = end.RefAs<Button>();
}

void BuildHand(Screen& s) {
    // The hand is a fixed window with a mask and a wider row inside it that scrolls sideways.
    // Cards go into the row, so handArea refers to Content and not to the window.
    GameObject& view = Panel(s.canvas, "HandArea", {0, -630}, {1060, 310}, Color::Rgb(10, 8, 18, 150), 24);
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& content = view.CreateChild("Content");
    content.rect().sizeDelta = {1060, 300};
    auto& row = content.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(5);
    row.SetPadding({20, 20, 10, 10});
    row.SetChildAlignment(TextAnchor::MiddleLeft);
    // The row's width follows its cards; once they need more than the window's 1060, there is
    // something to scroll.
    auto& fit = content.AddComponent<ContentSizeFitter>();
    fit.SetHorizontal(true);
    scroll.SetContent(content);
    // Set again after the fitter and the scroll are attached, so the empty row begins at the
    // window's full width whatever they did to it.
    content.rect().sizeDelta = {1060, 300};
    auto& adjust = content.AddComponent<CardAreaSpaceAdjustment>();
    adjust.layoutGroup = row.RefAs<HorizontalLayoutGroup>();
    s.bm.handArea = content.ref();
    s.bm.handAreaAdjuster = adjust.RefAs<CardAreaSpaceAdjustment>();
}

// Builds the panel for guessing the next card: the row of drawn cards, a layer for the marks, the
// AP earned by the chain and the two guess buttons. It starts hidden, as does the chain figure
// inside it.
void BuildDrawPanel(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& draw = Panel(s.canvas, "DrawPanel", {0, -420}, {1080, 700}, Color::Rgb(14, 12, 24, 235), 0);
    bm.drawPanel = draw.ref();
    Label(draw, "Title", "次のカードは？", 46, {0, 290}, {600, 70}, kText);

    GameObject& row = Node(draw, "CardArea", {0, 100}, {1040, 300});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    // A negative spacing makes neighbouring cards overlap by 80. The adjuster below holds this
    // layout group so that it can change the spacing as the row fills.
    layout.SetSpacing(-80);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    auto& adjust = row.AddComponent<CardAreaSpaceAdjustment>();
    adjust.layoutGroup = layout.RefAs<HorizontalLayoutGroup>();
    bm.cardArea = row.ref();
    bm.cardAreaAdjuster = adjust.RefAs<CardAreaSpaceAdjustment>();

    GameObject& marks = Node(draw, "Panel", {0, 120}, {400, 300});
    bm.panel = marks.ref();

    GameObject& chain = Panel(draw, "ChainArea", {0, -110}, {260, 80}, Color::Rgb(40, 70, 130, 230), 40);
    bm.chainText = Label(chain, "Text", "AP 0", 46, {0, 0}, {260, 80}, kText).RefAs<Text>();
    chain.SetActive(false);
    bm.chainArea = chain.ref();

    Button& high = TextButton(draw, "HighButton", "▲ 大きい", {-250, -240}, {420, 150},
                              Color::Rgb(200, 80, 70), [&bm] { bm.UpCheckResult(); });
    Button& low = TextButton(draw, "LowButton", "▼ 小さい", {250, -240}, {420, 150}, Color::Rgb(60, 110, 200),
                             [&bm] { bm.DownCheckResult(); });
    // The order is high, low and then an empty slot, so code that walks these has to allow for a
    // null reference.
    bm.buttons = {high.RefAs<Button>(), low.RefAs<Button>(), nullptr};
    draw.SetActive(false);
}

// A banner that slides in, calls its relay's operations at set points and hides itself.
Animator& BannerAnimation(GameObject& banner, const std::string& name, float length,
                          std::initializer_list<std::pair<float, const char*>> events) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    // The banner slides in during the first 0.18 seconds, rests in the middle and slides out
    // during the last 0.18. A 0.75 second banner rests from 0.18 to 0.57; a length of 0.36 or less
    // would leave no rest and put the keys out of order.
    clip.Track(AnimTrack::PositionX, {{0, 1080}, {0.18f, 0}, {length - 0.18f, 0}, {length, -1080}})
        .Track(AnimTrack::Opacity, {{0, 0.6f}, {0.15f, 1}});
    for (const auto& [t, op] : events) {
        clip.Event(t, op);
    }
    // Hiding comes at the very end, so every event a caller passes needs a time before length.
    clip.Event(length, "ThisNonActive");
    banner.AddComponent<SelfScript>();
    return banner.AddComponent<Animator>(clip);
}

// Builds the wave, player turn and enemy turn banners. Each carries a relay component that holds
// the controller, and the clip's events name the operations to run, so these times set the pace of
// the battle as well as of the picture. A misspelt event name would leave its step of the turn
// undone.
void BuildBanners(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& wave = Panel(s.canvas, "WavePanel", {0, 250}, {1080, 220}, Color::Rgb(150, 30, 40, 235), 0);
    auto& relay = wave.AddComponent<WaveText>();
    relay.battleManager = bm.RefAs<BattleManager>();
    relay.audioSource = wave.AddComponent<AudioSource>(false).RefAs<AudioSource>();
    Text& waveLabel = Label(wave, "Text", "WAVE 1", 110, {0, 0}, {1000, 180}, kText);
    waveLabel.SetOutline(5, Color::Rgb(60, 10, 10));
    relay.waveCountText = waveLabel.RefAs<Text>();
    // The enemy appears at 0.45 and the turn starts at 1.3, just before the banner begins to leave
    // at 1.32, so the enemy is in place before the first turn.
    BannerAnimation(wave, "WaveBanner", 1.5f, {{0.45f, "MonsterAppear"}, {1.3f, "TurnStart"}});
    wave.SetActive(false);
    bm.wavePanel = wave.ref();
    bm.waveTextScript = relay.RefAs<WaveText>();

    GameObject& player =
        Panel(s.canvas, "PlayerTurnText", {0, 250}, {1080, 180}, Color::Rgb(40, 90, 170, 235), 0);
    player.AddComponent<PlayerTurnText>().battleManager = bm.RefAs<BattleManager>();
    Label(player, "Text", "PLAYER TURN", 96, {0, 0}, {1000, 160}, kText)
        .SetOutline(5, Color::Rgb(10, 20, 60));
    BannerAnimation(player, "PlayerTurn", 0.75f, {{0.4f, "PlayerTurnStart"}});
    player.SetActive(false);
    bm.playerTrunText = player.ref();

    GameObject& enemy =
        Panel(s.canvas, "EnemyTurnText", {0, 250}, {1080, 180}, Color::Rgb(120, 30, 90, 235), 0);
    // Both turn banners use the same relay class; the event names given to each clip decide what
    // it triggers.
    enemy.AddComponent<PlayerTurnText>().battleManager = bm.RefAs<BattleManager>();
    Label(enemy, "Text", "ENEMY TURN", 96, {0, 0}, {1000, 160}, kText).SetOutline(5, Color::Rgb(50, 10, 30));
    // The attack comes before the heal, and both fall while the banner rests in the middle, which
    // it leaves at 0.87.
    BannerAnimation(enemy, "EnemyTurn", 1.05f, {{0.35f, "EnemyAttack"}, {0.8f, "EnemyHeal"}});
    enemy.SetActive(false);
    bm.enemyTurnText = enemy.ref();
}

// Builds two popups: a light strip that explains a skill and a full dialog for a card, with
// buttons to play it or close it.
void BuildDetailPopups(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& skill =
        Panel(s.canvas, "SkillDetailPanel", {0, 80}, {1000, 200}, Color::Rgb(20, 18, 34, 235), 28);
    // The strip only shows text, so touches are not meant to stop at it.
    skill.GetComponent<Image>()->SetRaycastTarget(false);
    bm.skillName = Label(skill, "SkillName", "", 44, {0, 50}, {940, 64}, kGold).RefAs<Text>();
    bm.skillDetail = Label(skill, "SkillDetail", "", kMinBodySize, {0, -35}, {940, 116}, kText).RefAs<Text>();
    skill.SetActive(false);
    bm.skillDetailPanel = skill.ref();

    GameObject& card = Popup(s.canvas, "CardDetailPanel", {920, 760});
    // Popup puts its content into a child named Box. The other dialogs look it up in the same way,
    // and BattleManager uses the name in its own paths, such as Box/Score.
    GameObject& box = *card.Find("Box");
    bm.cardName = Label(box, "CardName", "", 56, {0, 300}, {860, 80}, kText).RefAs<Text>();
    bm.cardSkillName = Label(box, "CardSkillName", "", 46, {0, 180}, {860, 70}, kGold).RefAs<Text>();
    bm.cardSkillDetail =
        Label(box, "CardSkillDetail", "", 40, {0, 10}, {840, 240}, kText, TextAnchor::UpperLeft)
            .RefAs<Text>();
    // This is the way to play a card without dragging it: the decide button and the drop zone
    // share the same steps in the controller.
    bm.decisionButton = TextButton(
                            box, "DecisionButton", "使う", {-210, -280}, {360, 130}, kAccent,
                            [&bm] { bm.CardDecision(); }, kAccentDark)
                            .RefAs<Button>();
    TextButton(box, "CloseButton", "閉じる", {210, -280}, {360, 130}, kPanelLight, [&bm] { bm.DetailOff(); });
    card.SetActive(false);
    bm.cardDetailPanel = card.ref();
}

// Builds the screen for every ending but a clear. Result fills in the heading, the cards and the
// gold, and the daily challenge hides the parts it doesn't use.
void BuildResult(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& result = Popup(s.canvas, "ResultPanel", {960, 1300});
    GameObject& box = *result.Find("Box");
    bm.battleResultText =
        Label(box, "BattleResultText", "STAGE FAILED", 80, {0, 520}, {900, 120}, kRed).RefAs<Text>();
    bm.battleResultText->SetOutline(4, Color::Black());
    GameObject& record = Panel(box, "NewRecord", {330, 420}, {240, 80}, Color::Rgb(230, 60, 60), 40);
    Label(record, "Text", "NEW RECORD", 34, {0, 0}, {240, 80}, Color::White());
    record.SetActive(false);
    bm.newRecordObj = record.ref();
    // DailyResult finds this caption by the path Box/CardsCaption, and the share button by
    // Box/ShareButton, so renaming either would leave the day's result without its changes.
    Label(box, "CardsCaption", "手に入れたカード", 40, {0, 380}, {800, 60}, kTextDim);
    GameObject& cards = Node(box, "GetCardsArea", {0, 130}, {880, 440});
    auto& grid = cards.AddComponent<GridLayoutGroup>();
    // Five cells of 150 with four gaps of 12 take 798 of the 880 width, and two rows take 432 of
    // the 440 height, so ten cards fit. Result puts the children in id order, which is the order
    // the grid shows.
    grid.SetCellSize({150, 210});
    grid.SetSpacing({12, 12});
    grid.SetColumns(5);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    bm.getCardsArea = cards.ref();
    Label(box, "GoldCaption", "報酬ゴールド", 40, {-200, -150}, {360, 60}, kTextDim);
    bm.rewardGoldText = Label(box, "RewardGoldText", "0", 72, {170, -150}, {360, 90}, kGold).RefAs<Text>();
    bm.rewardButton = TextButton(box, "RewardButton", "広告を見て報酬2倍", {0, -270}, {720, 120},
                                 Color::Rgb(70, 150, 90), [&bm] { bm.AddShow(); })
                          .RefAs<Button>();
    // The notice has the reward button's exact position and size, because it takes the button's
    // place when there is no video to show. Move both together.
    bm.videoNotice = BuildVideoNotice(box, {0, -270}, {720, 120}).ref();
    BuildLeaderboardButton(box).gameObject().rect().anchoredPosition = {-200, -418};
    BuildShareButton(box).gameObject().rect().anchoredPosition = {200, -418};
    // The callback outlives s, so it captures the world through this reference. Inside it the save
    // comes before LoadScene, which leaves the battle behind.
    World& w = s.world;
    TextButton(
        box, "BackButton", "ダンジョン選択へ", {0, -563}, {720, 120}, kAccent,
        [&w] {
            // Leaving saves the run's gold and cards, as the clear panel does.
            if (GameData::instanceGD) {
                GameData::instanceGD->DataSave();
            }
            if (MusicManager::instanceMM) {
                MusicManager::instanceMM->MenuMusic();
            }
            w.LoadScene("Dungeon");
        },
        kAccentDark);
    result.SetActive(false);
    bm.resultPanel = result.ref();
}

// The rating lines of the retire and score panels, and the score under them.
template <class PanelT> void RatingRows(GameObject& parent, PanelT& p, float top) {
    // The panel type needs scoreText and scoreImage besides the members ui::RatingRows fills. That
    // call returns the height it reached, and the caption, the score and its band line up 30 below
    // it, so they follow when the number or height of the rows changes.
    const float y = ui::RatingRows(parent, p, top, {36, {-250, 380}, {120, 300}, {340, 70}, "Rating/1", 84});
    Label(parent, "ScoreCaption", "スコア", 44, {-250, y - 30}, {300, 80}, kGold, TextAnchor::MiddleLeft);
    p.scoreText = Label(parent, "ScoreText", "0", 72, {80, y - 30}, {260, 100}, kGold).RefAs<Text>();
    GameObject& band = Node(parent, "ScoreImage", {320, y - 30}, {130, 130});
    p.scoreImage = band.AddComponent<Image>("ScoreBand/0").template RefAs<Image>();
}

// Asks the player to confirm giving up. Yes calls Retire, which closes this panel itself before
// ending the run; No only closes it.
void BuildRetire(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& retire = Popup(s.canvas, "RetirePanel", {960, 1180});
    GameObject& box = *retire.Find("Box");
    Label(box, "Question", "リタイアしますか？", 60, {0, 480}, {880, 100}, kText);
    Label(box, "Note", "ここまでの報酬カードでゴールドがもらえます", 34, {0, 400}, {880, 60}, kTextDim);
    auto& panel = retire.AddComponent<RetirePanel>();
    panel.battleManager = bm.RefAs<BattleManager>();
    // All rating rows sit under this one node so that they can be hidden together. RetirePanelOn
    // looks it up as Box/Score and shows it only in the normal dungeon, once clearFlag is 1;
    // otherwise just the question and the note remain.
    GameObject& score = Node(box, "Score", {0, 0}, {900, 700});
    RatingRows(score, panel, 280);
    TextButton(box, "YesButton", "リタイアする", {-220, -480}, {380, 130}, kRed, [&bm] { bm.Retire(); });
    TextButton(box, "NoButton", "続ける", {220, -480}, {380, 130}, kPanelLight,
               [&bm] { bm.RetirePanelOff(); });
    retire.SetActive(false);
    bm.retirePanel = retire.ref();
}

// Builds the panel for a cleared run: the clear time, the rating rows, the score and the gold,
// with two ways back to the menus.
void BuildScorePanel(Screen& s) {
    BattleManager& bm = s.bm;
    GameObject& scorePanel = Popup(s.canvas, "ScorePanel", {960, 1500});
    GameObject& box = *scorePanel.Find("Box");
    Label(box, "Title", "ダンジョン踏破！", 80, {0, 640}, {900, 120}, kGold)
        .SetOutline(4, Color::Rgb(80, 40, 0));
    auto& panel = scorePanel.AddComponent<ScorePanel>();
    panel.battleManager = bm.RefAs<BattleManager>();
    // Needs BuildTopBar to have run, since timeText is set there. The clock object is inactive by
    // now, but its TimerScript can still be fetched; without the object, the panel's timer would
    // stay unset.
    if (GameObject* timer = bm.timeText.Get()) {
        panel.timer = timer->GetComponent<TimerScript>()->RefAs<TimerScript>();
    }
    Label(box, "ClearTimeCaption", "クリアタイム", 36, {-250, 520}, {380, 60}, kTextDim,
          TextAnchor::MiddleLeft);
    panel.clearTimeText =
        Label(box, "ClearTimeText", "00:00", 44, {120, 520}, {300, 60}, kText, TextAnchor::MiddleRight)
            .RefAs<Text>();
    RatingRows(box, panel, 430);
    Label(box, "GoldCaption", "獲得ゴールド", 40, {-200, -330}, {360, 60}, kTextDim);
    panel.goldText = Label(box, "GoldText", "0", 64, {170, -330}, {360, 90}, kGold).RefAs<Text>();
    // The two callbacks hold a reference to this component, which sits on the same panel as their
    // buttons.
    auto& clear = scorePanel.AddComponent<ClearPanel>();
    TextButton(
        box, "TopButton", "ダンジョン選択へ", {0, -480}, {720, 120}, kAccent, [&clear] { clear.TopScene(); },
        kAccentDark);
    TextButton(box, "AdTopButton", "そのまま戻る", {0, -628}, {720, 100}, kPanelLight,
               [&clear] { clear.AdTopScene(); });
    scorePanel.SetActive(false);
    bm.scorePanel = scorePanel.ref();
}

// Builds the choice of a reward card in three layers: the row of candidates, the detail of a
// tapped card and the list of the current deck. TmpRewardPanel runs all three, so most references
// go to it, while the controller only gets the outer panel.
void BuildRewardPanel(Screen& s) {
    BattleManager& bm = s.bm;
    Resources& res = s.world.resources();
    GameObject& reward = Popup(s.canvas, "TmpRewardPanel", {1000, 900});
    auto& panel = reward.AddComponent<TmpRewardPanel>();
    panel.battleManager = bm.RefAs<BattleManager>();
    panel.rewardCardObj = res.GetPrefab("Reward/Candidate");
    panel.rarityObj = res.GetPrefab("Reward/Star");
    panel.deckObj = res.GetPrefab("Reward/DeckEntry");
    GameObject& box = *reward.Find("Box");
    Label(box, "Title", "報酬カードを1枚選ぼう", 52, {0, 360}, {900, 80}, kGold);
    GameObject& area = Node(box, "RewardCardArea", {0, 40}, {940, 400});
    auto& row = area.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(40);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    panel.rewardCardArea = area.ref();
    Label(box, "Hint", "カードをタップして詳しく見る", 34, {0, -210}, {900, 60}, kTextDim);
    // The callbacks copy this pointer, so they don't depend on any local variable once the builder
    // returns.
    TmpRewardPanel* p = &panel;
    TextButton(box, "ShowDeckButton", "デッキを見る", {0, -340}, {520, 110}, kPanelLight,
               [p] { p->ShowDeck(); });

    // The detail and the deck list are children of the reward panel, so switching that off hides
    // them as well. Each starts inactive on its own, or it would show as soon as the reward panel
    // opened.
    GameObject& detail = Popup(reward, "RewardDetail", {920, 1200});
    GameObject& dbox = *detail.Find("Box");
    panel.monsterNameText = Label(dbox, "MonsterName", "", 56, {0, 500}, {860, 80}, kText).RefAs<Text>();
    GameObject& stars = Node(dbox, "RarityArea", {0, 420}, {600, 60});
    auto& starRow = stars.AddComponent<HorizontalLayoutGroup>();
    starRow.SetSpacing(6);
    starRow.SetChildAlignment(TextAnchor::MiddleCenter);
    panel.rarityArea = stars.ref();
    GameObject& picture = Node(dbox, "MonsterImage", {0, 170}, {400, 400});
    auto& pictureImage = picture.AddComponent<Image>("Monster/0");
    pictureImage.SetFit(Image::Fit::PreserveAspect);
    panel.monsterImage = pictureImage.RefAs<Image>();
    Label(dbox, "LevelCaption", "レベル", 36, {-120, -60}, {200, 60}, kTextDim);
    panel.levelText = Label(dbox, "LevelText", "1", 48, {60, -60}, {160, 60}, kText).RefAs<Text>();
    panel.skillNameText = Label(dbox, "SkillName", "", 46, {0, -140}, {860, 70}, kGold).RefAs<Text>();
    panel.skillDetailText =
        Label(dbox, "SkillDetail", "", 40, {0, -270}, {840, 180}, kText, TextAnchor::UpperLeft).RefAs<Text>();
    TextButton(
        dbox, "DeckInButton", "デッキに入れる", {-210, -500}, {380, 130}, kAccent, [p] { p->DeckIn(); },
        kAccentDark);
    TextButton(dbox, "BackButton", "戻る", {210, -500}, {380, 130}, kPanelLight, [p] { p->CloseDetail(); });
    detail.SetActive(false);
    panel.rewardDetail = detail.ref();

    GameObject& list = Popup(reward, "DeckListPanel", {1000, 1400});
    GameObject& lbox = *list.Find("Box");
    Label(lbox, "Title", "いまのデッキ", 52, {0, 620}, {900, 80}, kGold);
    GameObject& view = Node(lbox, "View", {0, 20}, {940, 1060});
    view.AddComponent<Mask>();
    view.AddComponent<Image>().SetColor(Color{0, 0, 0, 0.2f});
    // Six cells of 130, five gaps of 14 and 20 of padding on each side take 890, which fits the
    // view's 940. The height is open: longer decks scroll, and the mask on the view cuts off what
    // lies outside.
    panel.deckList =
        ScrollingGrid(view, "DeckList", {130, 182}, {14, 14}, 6, {20, 20, 20, 20}).gameObject().ref();
    TextButton(lbox, "CloseButton", "閉じる", {0, -610}, {420, 110}, kPanelLight,
               [p] { p->CloseDeckList(); });
    list.SetActive(false);
    panel.deckListPanel = list.ref();

    reward.SetActive(false);
    bm.tmpRewardPanel = reward.ref();
}

// Creates the controller before any area, because every builder writes into it. The same function
// serves the real battle and the tutorial, which differ only in the hints added near the end.
void BuildScreen(World& world, bool tutorial) {
    GameObject& canvas = ScreenCanvas(world);
    GameObject& controller = ScreenLayer(canvas, "BattleManager");
    auto& bm = controller.AddComponent<BattleManager>();
    Resources& res = world.resources();
    bm.cardObj = res.GetPrefab("Battle/Card");
    // The marks are kept by position: success, failure, perfect. Code that picks one by index
    // depends on this order.
    bm.resultText = {res.GetPrefab("Battle/SuccessMark"), res.GetPrefab("Battle/FailureMark"),
                     res.GetPrefab("Battle/PerfectMark")};
    bm.enemyAttackObj = res.GetPrefab("Battle/EnemyAttack");
    bm.healObj = res.GetPrefab("Battle/EnemyHeal");
    // ShowResultCard clones this once for each card it adds to the result screen.
    bm.getCardObj = res.GetPrefab("Battle/ResultCard");

    Screen s{world, canvas, bm};
    BuildBackground(s);
    BuildTopBar(s);
    BuildEnemy(s);
    BuildPlayer(s);
    BuildPlayArea(s);
    BuildHand(s);
    BuildDrawPanel(s);
    BuildDetailPopups(s);
    BuildBanners(s);
    BuildRewardPanel(s);
    BuildResult(s);
    BuildRetire(s);
    BuildScorePanel(s);
    canvas.AddComponent<BattleKeys>().battleManager = bm.RefAs<BattleManager>();
    if (tutorial) {
        BuildTutorialHints(canvas);
    }
    // Runs after everything is in place, so that it fits the complete screen, with the tutorial's
    // hints if there are any.
    FitToScreen(canvas);
}

} // namespace

void BuildBattleScene(World& world) {
    BuildScreen(world, false);
}

// Nothing here tells the controller that this is practice. LogRun goes by the active scene's name,
// and any name but Battle keeps the run out of the run log.
void BuildTutorialBattleScene(World& world) {
    BuildScreen(world, true);
}

} // namespace zt
