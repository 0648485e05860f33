/*
 * Builds the widgets of the day's challenge and hands their refs to the DungeonManager, which
 * fills and shows them later. The panel goes on the dungeon select screen, while the confirmation
 * and the refusal go on the canvas as popups; all three start inactive. The button handlers hold
 * the manager by reference and do nothing but call it, so the rules on starting an attempt stay
 * there.
 */
#include "dungeon/DailyScreen.h"

#include "collection/DeckCardFace.h"
#include "data/DailyRewards.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"
#include "dungeon/DungeonManager.h"
#include "platform/LayoutGroup.h"
#include "shell/ServiceButtons.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

constexpr Vec2 kCardSize{150, 210};
constexpr Vec2 kCellSize{200, 262};

// DailyConfirmOn finds the children by the names "Face" and "Name", so renaming either leaves the
// cards without picture or caption. The face spans 24 - 105 = -81 up to 129 in a cell reaching 131
// each way, which leaves the strip below it for the name.
void BuildDailyCard(GameObject& root) {
    root.rect().sizeDelta = kCellSize;
    GameObject& face = Node(root, "Face", {0, 24}, kCardSize);
    BuildCardFace(face, kCardSize, true);
    face.GetComponent<Image>()->SetRaycastTarget(false);
    Label(root, "Name", "", 31, {0, -112}, {kCellSize.x, 40}, kText).SetBestFit(24);
}

// The maximum is read from the last band, so the bands must end with the one paying the most gold,
// and there must be at least one.
std::string RewardLine() {
    return "報酬 参加で " + std::to_string(DailyRewards::kTakingPart) + "G、到達階に応じて最大 +" +
           std::to_string(DailyRewards::kBands.back().gold) + "G";
}

} // namespace

void BuildDailyPanel(GameObject& screen, DungeonManager& dm) {
    GameObject& panel = Panel(screen, "DailyDungeon", {0, 180}, {1040, 460}, kPanel);
    Panel(panel, "Accent", {0, 226}, {1000, 8}, kGreen, 4);
    Label(panel, "Title", "今日の挑戦", 60, {0, 172}, {960, 84}, kGold).SetOutline(3, Color{0, 0, 0, 0.6f});
    // Up to three lines of running text between the title and the day's figures.
    Label(panel, "Lead",
          "全員が同じデッキと乱数で挑むランキングダンジョン。\n挑戦は1日1回、日付は日本時間で変わります。",
          kMinBodySize, {0, 50}, {980, 146}, kText);
    dm.dailyDateText =
        Label(panel, "DateText", "", kBodySize, {-250, -50}, {420, 60}, kGold, TextAnchor::MiddleLeft)
            .RefAs<Text>();
    dm.dailyResultText =
        Label(panel, "ResultText", "", kBodySize, {250, -50}, {420, 60}, kText, TextAnchor::MiddleRight)
            .RefAs<Text>();
    // ShowDaily looks up "StartButton" and its "Text" child by name to recolour and relabel them
    // as the attempt advances.
    TextButton(panel, "StartButton", "挑戦する", {-150, -150}, {560, 120}, kGreen,
               [&dm] { dm.DailyConfirmOn(); });
    Button& board = BuildLeaderboardButton(panel);
    board.gameObject().rect().anchoredPosition = {330, -150};
    board.gameObject().rect().sizeDelta = {320, kMinTarget}; // drawn 110 high inside its target
    panel.SetActive(false);
    dm.dailyDungeon = panel.ref();
}

void BuildDailyPopups(GameObject& canvas, DungeonManager& dm) {
    GameObject& confirm = Popup(canvas, "DailyConfirmPanel", {1000, 1200});
    // The child is dereferenced unchecked: Popup has to provide one named "Box".
    GameObject& box = *confirm.Find("Box");
    dm.dailyConfirmTitle =
        Label(box, "Title", "今日の挑戦", kHeadingSize, {0, 530}, {940, 80}, kGold).RefAs<Text>();
    Label(box, "DeckCaption", "今日のデッキ", kBodySize, {0, 450}, {940, 60}, kText);
    GameObject& deck = Node(box, "DeckArea", {0, 160}, {900, 540});
    // Four columns take 4 * 200 + 3 * 12 = 836 of the 900 width, and two rows take 2 * 262 + 12 =
    // 536 of the 540 height, so the area holds eight cards.
    auto& grid = deck.AddComponent<GridLayoutGroup>();
    grid.SetCellSize(kCellSize);
    grid.SetSpacing({12, 12});
    grid.SetColumns(4);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    dm.dailyDeckArea = deck.ref();
    dm.dailyCardObj = {"DailyCard", BuildDailyCard};
    Label(box, "CriRatio",
          "クリティカル +" + std::to_string(int(DailyChallenge::kCriRatio)) +
              "%　手持ちのカードとレベルは使いません",
          kSmallSize, {0, -150}, {940, 56}, kTextDim)
        .SetBestFit(31);
    Label(box, "Reward", RewardLine(), kSmallSize, {0, -215}, {940, 56}, kTextDim).SetBestFit(31);
    Label(box, "Once", "一度始めると、今日はもう挑戦し直せません", kSmallSize, {0, -280}, {940, 56}, kGold)
        .SetBestFit(31);
    TextButton(box, "GoButton", "出発する", {-220, -440}, {420, 140}, kGreen, [&dm] { dm.DailyGo(); });
    TextButton(box, "CancelButton", "やめる", {220, -440}, {380, 140}, kPanelLight,
               [&dm] { dm.DailyConfirmOff(); });
    confirm.SetActive(false);
    dm.dailyConfirmPanel = confirm.ref();

    GameObject& refused = Popup(canvas, "DailyRefusedPanel", {920, 480});
    GameObject& rbox = *refused.Find("Box");
    Text& line = Label(rbox, "Text", DailyAttempt::kRefusedNotice, kBodySize, {0, 80}, {860, 160}, kText);
    line.SetLineSpacing(1.2f);
    TextButton(rbox, "CloseButton", "閉じる", {0, -120}, {420, 120}, kPanelLight,
               [&dm] { dm.DailyRefusedOff(); });
    refused.SetActive(false);
    dm.dailyRefusedPanel = refused.ref();
}

} // namespace zt
