/*
 * Assembles the dungeon select scene and connects it to one DungeonManager, whose refs the
 * builders fill and whose methods the buttons call. The panels that replace one another are built
 * at the same position, with just the default one active, and the manager switches them at run
 * time. Later siblings draw over earlier ones, so the order of the calls also sets the layering.
 */
#include "dungeon/DungeonScreen.h"

#include "collection/DeckCardFace.h"
#include "collection/HeaderView.h"
#include "dungeon/DailyScreen.h"
#include "dungeon/DungeonManager.h"
#include "dungeon/ResumeOffer.h"
#include "platform/LayoutGroup.h"
#include "platform/World.h"
#include "shell/MenuBar.h"
#include "shell/ServiceButtons.h"
#include "ui/DeckRow.h"
#include "ui/RatingRows.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

constexpr Vec2 kDeckCardSize{120, 168};
constexpr float kRecordY = -370.0f;

// The face is built on the root itself, because DeckLoad passes the whole entry to ShowCardFace;
// the daily card differs in having a separate "Face" child.
void BuildDeckEntry(GameObject& root) {
    BuildCardFace(root, kDeckCardSize, true);
    root.GetComponent<Image>()->SetRaycastTarget(false);
}

void BuildDeckRow(GameObject& screen, DungeonManager& dm) {
    GameObject& area =
        DeckRow(screen, {0, 660}, {1040, 270}, {"出撃デッキ", {-340, 105}, {320, 50}},
                {"デッキの入れ替えは「デッキ」から", {150, 105}, {700, 50}}, {0, -22}, {1020, 180});
    // Eight cards need 8 * 120 + 7 * 6 = 1002 of the 1020 width, so a larger card or gap would
    // overflow the row.
    auto& row = area.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(6);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    dm.deckArea = area.ref();
    dm.deckObj = {"DeckCard", BuildDeckEntry};
}

// The tabs are 320 wide and 348 apart, which leaves gaps of 28 and a total of 1016 within the 1040
// wide panels below.
void BuildTabs(GameObject& screen, DungeonManager& dm) {
    TextButton(screen, "NormalTab", "通常ダンジョン", {-348, 470}, {320, 90}, kPanelLight,
               [&dm] { dm.ChangeDungeon(1); });
    Button& ranking = TextButton(screen, "RankingDungeonButton", "ランキング", {0, 470}, {320, 90},
                                 kPanelLight, [&dm] { dm.ChangeDungeon(0); });
    // Open from the first day: it plays with a deck of its own, so it needs nothing of the player's.
    TextButton(screen, "DailyTab", "今日の挑戦", {348, 470}, {320, 90}, kPanelLight,
               [&dm] { dm.ChangeDaily(); });
    // Stays hidden until DungeonManager::Start finds the normal dungeon cleared; its place between
    // the other two tabs is empty until then.
    ranking.gameObject().SetActive(false);
    dm.rankingDungeonButton = ranking.gameObject().ref();
}

// The frame shared by the normal and the ranking dungeon. Its position and size match those of the
// day's panel, so a change here has to be made in BuildDailyPanel too. The accent bar covers 222
// to 230, the top edge of a panel 460 high.
GameObject& DungeonPanel(GameObject& screen, const std::string& name, const std::string& title,
                         const std::string& lead, Color accent) {
    GameObject& panel = Panel(screen, name, {0, 180}, {1040, 460}, kPanel);
    Panel(panel, "Accent", {0, 226}, {1000, 8}, accent, 4);
    Label(panel, "Title", title, 60, {0, 172}, {960, 84}, kGold).SetOutline(3, Color{0, 0, 0, 0.6f});
    // Up to three lines of running text between the title and the buttons.
    Label(panel, "Lead", lead, kMinBodySize, {0, 38}, {980, 168}, kText);
    return panel;
}

void BuildDungeonPanels(GameObject& screen, DungeonManager& dm) {
    GameObject& normal = DungeonPanel(screen, "NormalDungeon", "通常ダンジョン",
                                      "5つのマップ、全41ウェーブ。最後のボスを倒せば踏破。\n"
                                      "敵を倒すたびに報酬カードを1枚選べます。",
                                      kAccent);
    TextButton(normal, "StartButton", "出発する", {-150, -130}, {560, 140}, kRed, [&dm] { dm.DungeonGo(0); });
    TextButton(normal, "TutorialButton", "チュートリアル", {330, -130}, {320, 110}, kPanelLight,
               [&dm] { dm.TutorialGo(); });
    dm.normalDungeon = normal.ref();

    GameObject& ranking = DungeonPanel(screen, "RankingDungeon", "ランキングダンジョン",
                                       "終わりのないダンジョン。どこまで深く潜れるか挑もう。\n"
                                       "最深記録はランキングに登録されます。",
                                       kBlue);
    TextButton(ranking, "StartButton", "挑戦する", {-150, -130}, {560, 140}, kBlue,
               [&dm] { dm.DungeonGo(1); });
    Button& board = BuildLeaderboardButton(ranking);
    board.gameObject().rect().anchoredPosition = {330, -130};
    board.gameObject().rect().sizeDelta = {320, kMinTarget}; // drawn 110 high inside its target
    // The normal dungeon is left active and so is the panel first seen.
    ranking.SetActive(false);
    dm.rankingDungeon = ranking.ref();
}

// The five statistics down the left, the score, its band and the ranking floor on the right.
void BuildRecord(GameObject& screen, DungeonManager& dm) {
    // The notice and the score area below have the same position and size. The notice starts
    // active and the area inactive, and DungeonManager::Start swaps them after a first clear.
    GameObject& locked = Panel(screen, "LockedNotice", {0, kRecordY}, {1040, 560}, kPanel);
    Label(locked, "Title", "ベスト記録", kHeadingSize, {0, 150}, {900, 80}, kTextDim);
    Text& lock = Label(locked, "Text", "通常ダンジョンを踏破すると\nベスト記録とランキングが開放されます。",
                       kBodySize, {0, -20}, {940, 200}, kText);
    lock.SetLineSpacing(1.3f);
    dm.lockedNotice = locked.ref();

    GameObject& area = Panel(screen, "ScoreArea", {0, kRecordY}, {1040, 560}, kPanel);
    Label(area, "Title", "ベスト記録", 48, {-330, 228}, {340, 70}, kGold, TextAnchor::MiddleLeft);
    Label(area, "ClearTimeCaption", "クリアタイム", kSmallSize, {10, 228}, {240, 60}, kTextDim,
          TextAnchor::MiddleRight);
    // The texts given here and below, such as "00:00" and "0F", are placeholders that
    // ShowBestRecord replaces.
    dm.clearTimeText =
        Label(area, "ClearTimeText", "00:00", 44, {200, 228}, {160, 60}, kText, TextAnchor::MiddleRight)
            .RefAs<Text>();
    RatingRows(area, dm, 130, {kSmallSize, {-330, 320}, {50, 260}, {230, 64}, dm.scoreSprites.rank[0], 86});
    // The divider ends at 302 and the right column, 200 wide around 410, begins at 310 and ends at
    // 510, just inside the panel's edge at 520.
    Panel(area, "Divider", {300, -30}, {4, 440}, kPanelLight, 2);
    Label(area, "ScoreCaption", "スコア", kSmallSize, {410, 150}, {200, 56}, kTextDim);
    dm.scoreText = Label(area, "ScoreText", "0", 80, {410, 80}, {200, 100}, kGold).RefAs<Text>();
    dm.scoreImage = Mark(area, "ScoreImage", {410, -50}, 140, dm.scoreSprites.band[0]).RefAs<Image>();
    Label(area, "FloorCaption", "最深記録", kSmallSize, {410, -160}, {200, 56}, kTextDim);
    dm.rankingFloorText =
        Label(area, "RankingFloorText", "0F", 52, {410, -220}, {200, 70}, kText).RefAs<Text>();
    area.SetActive(false);
    dm.scoreArea = area.ref();
}

// Over both record panels, so the run log is a tap away before the first clear too.
void BuildRecordButton(GameObject& screen, DungeonManager& dm) {
    // Adding 228 to the panels' centre puts the button level with the record's title. It begins at
    // x 310, clear of the time text, which ends at 280.
    TextButton(
        screen, "RecordButton", "記録", {410, kRecordY + 228}, {200, 76}, kAccent,
        [&dm] { dm.RecordScene(); }, kAccentDark);
}

} // namespace

void BuildDungeonScene(World& world) {
    GameObject& canvas = ScreenCanvas(world);

    GameObject& screen = ScreenLayer(canvas, "DungeonManager");
    // The manager is created first because the builders store their refs in it; they must all have
    // run before its Start, which reads them.
    auto& dm = screen.AddComponent<DungeonManager>();
    BuildDeckRow(screen, dm);
    BuildTabs(screen, dm);
    BuildDungeonPanels(screen, dm);
    BuildDailyPanel(screen, dm);
    BuildRecord(screen, dm);
    BuildRecordButton(screen, dm);

    BuildMenuBar(canvas);
    BuildHeader(canvas);
    // Built after the menu bar and the header so that the popups cover both. FitToScreen comes
    // last, when the canvas has all its children.
    BuildDailyPopups(canvas, dm);
    dm.resumeOffer = BuildResumeOffer(canvas, {0, 735}).RefAs<ResumeOffer>();
    FitToScreen(canvas);
}

} // namespace zt
