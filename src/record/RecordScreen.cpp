/*
 * Builds the whole record screen in code: a title bar with two tabs, the summary's totals, charts
 * and card rows, the filtered list of runs, and a popup for one run. BuildRecordScene adds the
 * RecordManager first and hands it to one builder after another, each of which creates its objects
 * and stores the references and prefabs in the manager. No run data is read here, so values start
 * empty or as placeholders. Buttons call the manager through a captured reference, so it must
 * outlive them. Positions are offsets from the parent's centre, with y growing upwards.
 */
#include "record/RecordScreen.h"

#include "collection/DeckCardFace.h"
#include "collection/HeaderView.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/World.h"
#include "record/RecordCharts.h"
#include "record/RecordManager.h"
#include "shell/MenuBar.h"
#include "ui/RatingRows.h"
#include "ui/ScrollingColumn.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

// Both sizes are fitted to what holds them: five top cards take 5 * 86 + 4 * 12 = 478 of a 500
// wide row, and nine detail cards take 9 * 100 + 8 * 6 = 948 of the 960 wide areas.
constexpr Vec2 kTopCardSize{86, 120};
constexpr Vec2 kDetailCardSize{100, 140};
constexpr float kRowHeight = ui::kMinTarget; // a row is a target

void BuildTitle(GameObject& screen, RecordManager& rm) {
    GameObject& panel = Panel(screen, "TitlePanel", {0, 735}, {1040, 120}, kPanel);
    Label(panel, "Title", "記録", kHeadingSize, {-380, 0}, {220, 80}, kGold, TextAnchor::MiddleLeft);
    // The tab's background image is kept rather than its button, so that the manager can recolour
    // it. The summary tab starts red, as the open one.
    rm.summaryTab =
        TextButton(panel, "SummaryTab", "まとめ", {-90, 0}, {260, 88}, kRed, [&rm] { rm.ShowSummary(); })
            .gameObject()
            .GetComponent<Image>()
            ->RefAs<Image>();
    rm.listTab =
        TextButton(panel, "ListTab", "戦績一覧", {192, 0}, {260, 88}, kPanelLight, [&rm] { rm.ShowList(); })
            .gameObject()
            .GetComponent<Image>()
            ->RefAs<Image>();
    TextButton(panel, "BackButton", "戻る", {440, 0}, {150, 88}, kPanelLight, [&rm] { rm.BackScene(); });
}

// One figure of the totals: a caption over its value.
Ref<Text> TotalCell(GameObject& panel, const std::string& name, const std::string& caption, Vec2 pos) {
    // At 250 wide, cells in the upper row's step of 260 stay 10 apart. Best fit shrinks a long
    // number instead of letting it run into the next cell.
    GameObject& cell = Node(panel, name, pos, {250, 100});
    Label(cell, "Caption", caption, 32, {0, 26}, {250, 44}, kTextDim).SetBestFit(kMinTextSize);
    Text& value = Label(cell, "Value", "0", 44, {0, -22}, {250, 56}, kText);
    value.SetBestFit(kMinTextSize);
    return value.RefAs<Text>();
}

void BuildTotals(GameObject& summary, RecordManager& rm) {
    GameObject& panel = Panel(summary, "Totals", {0, 560}, {1040, 230}, kPanel);
    rm.runsText = TotalCell(panel, "Runs", "挑戦回数", {-390, 55});
    rm.clearsText = TotalCell(panel, "Clears", "踏破回数", {-130, 55});
    rm.bestScoreText = TotalCell(panel, "BestScore", "ベストスコア", {130, 55});
    rm.deepestFloorText = TotalCell(panel, "DeepestFloor", "最深フロア", {390, 55});
    rm.turnsText = TotalCell(panel, "Turns", "総ターン", {-390, -55});
    rm.damageText = TotalCell(panel, "Damage", "総ダメージ", {-60, -55});
    rm.daysText = TotalCell(panel, "Days", "プレイ日数", {300, -55});
    rm.bestScoreText->SetColor(kGold);
    rm.deepestFloorText->SetColor(kGold);
}

// `color` applies to the square mark only; a star is gold whatever is passed.
void LegendEntry(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Color color,
                 bool star = false) {
    GameObject& entry = Node(parent, name, pos, {200, 44});
    if (star) {
        auto& mark = Node(entry, "Mark", {-70, 0}, {38, 38}).AddComponent<Image>("UI/Star");
        mark.SetColor(kGold);
        mark.SetRaycastTarget(false);
    } else {
        Panel(entry, "Mark", {-70, 0}, {32, 32}, color, 6).GetComponent<Image>()->SetRaycastTarget(false);
    }
    Text& label = Label(entry, "Text", text, 32, {35, 0}, {170, 44}, kTextDim, TextAnchor::MiddleLeft);
    label.SetWrap(false);
    label.SetBestFit(kMinTextSize);
}

GameObject& ChartPanel(GameObject& summary, const std::string& name, const std::string& title, Vec2 pos,
                       Vec2 size, Vec2 plotPos, Vec2 plotSize) {
    GameObject& panel = Panel(summary, name, pos, size, kPanel);
    Label(panel, "Title", title, 36, {-250, size.y * 0.5f - 36}, {500, 52}, kGold, TextAnchor::MiddleLeft);
    LegendEntry(panel, "LegendNormal", "通常", {-130, size.y * 0.5f - 36}, DungeonColor(0));
    LegendEntry(panel, "LegendRanking", "ランキング", {40, size.y * 0.5f - 36}, DungeonColor(1));
    return Node(panel, "Plot", plotPos, plotSize);
}

void BuildCharts(GameObject& summary, RecordManager& rm) {
    // The 30 in the title is plain text and has to be kept equal to RecordManager::kChartRuns.
    GameObject& runs =
        ChartPanel(summary, "RunsChart", "最近30回の到達", {0, 250}, {1040, 370}, {40, -30}, {900, 250});
    // The day's challenge has an entry in this chart alone, because RunHistory::Weekly leaves
    // those runs out. The 185 is half this panel's height and must change with it, or these
    // entries leave the line ChartPanel uses.
    LegendEntry(*runs.parent(), "LegendDaily", "今日の挑戦", {222, 185 - 36}, DungeonColor(2));
    LegendEntry(*runs.parent(), "LegendBest", "ベスト", {410, 185 - 36}, kGold, true);
    rm.runsPlot = runs.ref();
    GameObject& weeks =
        ChartPanel(summary, "WeeksChart", "週ごとの最高到達", {0, -95}, {1040, 300}, {40, -10}, {900, 160});
    rm.weeksPlot = weeks.ref();
}

// The count hangs below the card, at y = -60 - 22 = -82. Its width of 96 is just under the 86 + 12
// = 98 step between cards, so neighbouring counts do not meet.
void BuildTopCard(GameObject& root) {
    BuildCardFace(root, kTopCardSize, false);
    root.GetComponent<Image>()->SetRaycastTarget(false);
    Label(root, "Count", "0", kMinTextSize, {0, -kTopCardSize.y * 0.5f - 22}, {kTopCardSize.x + 10, 40},
          kText)
        .SetBestFit(kMinTextSize);
}

// `x` is the centre of one half of the panel: at -260 and 260, two rows 500 wide leave 20 between
// them.
GameObject& TopCardRow(GameObject& panel, const std::string& name, const std::string& title, float x) {
    Label(panel, name + "Title", title, 34, {x, 140}, {500, 50}, kGold);
    GameObject& area = Node(panel, name, {x, 30}, {500, 180});
    auto& row = area.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(12);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    return area;
}

void BuildTopCards(GameObject& summary, RecordManager& rm) {
    GameObject& panel = Panel(summary, "TopCards", {0, -450}, {1040, 400}, kPanel);
    rm.playedArea = TopCardRow(panel, "Played", "よく使ったカード", -260).ref();
    rm.takenArea = TopCardRow(panel, "Taken", "よく選んだ報酬", 260).ref();
    Label(panel, "Note", "これまでの全挑戦から", kMinTextSize, {0, -150}, {900, 40}, kTextDim);
    rm.topCardObj = {"TopCard", BuildTopCard};
}

// The columns, measured from the row's centre: date -480 to -180, badge -160 to 40, result 50 to
// 230, reach 240 to 480. Widening one means moving its neighbours. No references are kept, so the
// child names are what a row's texts can be found by afterwards.
void BuildRunRow(GameObject& root) {
    root.rect().sizeDelta = {1000, kRowHeight};
    auto& back = root.AddComponent<Image>();
    back.SetColor(kPanelLight);
    back.SetCornerRadius(22);
    root.AddComponent<Button>();
    Label(root, "Date", "", 38, {-330, 0}, {300, 70}, kText, TextAnchor::MiddleLeft).SetBestFit(kMinTextSize);
    GameObject& badge = Panel(root, "Dungeon", {-60, 0}, {200, 70}, kAccent, 20);
    // The badge covers part of the row's button, so it is left out of raycasts and the tap goes to
    // the row.
    badge.GetComponent<Image>()->SetRaycastTarget(false);
    Label(badge, "Text", "", 34, {0, 0}, {190, 64}, kText).SetBestFit(kMinTextSize);
    Label(root, "Result", "", 38, {140, 0}, {180, 70}, kText).SetBestFit(kMinTextSize);
    Label(root, "Reach", "", 40, {360, 0}, {240, 70}, kGold, TextAnchor::MiddleRight)
        .SetBestFit(kMinTextSize);
}

void BuildMoreRow(GameObject& root) {
    root.rect().sizeDelta = {1000, kRowHeight};
    auto& back = root.AddComponent<Image>();
    back.SetColor(kPanel);
    back.SetCornerRadius(22);
    root.AddComponent<Button>();
    Label(root, "Text", "さらに表示", 36, {0, 0}, {600, 70}, kTextDim);
}

// The filters hang on the screen beside the list, not inside it, so hiding the list view does not
// hide them. They have their own reference for that, and start hidden because the summary tab
// starts open.
void BuildListFilters(GameObject& screen, RecordManager& rm) {
    GameObject& row = Node(screen, "ListFilters", {0, 591}, {1040, 84});
    const char* const names[] = {"すべて", "通常", "ランキング", "今日の挑戦"};
    for (int i = 0; i < 4; ++i) {
        // Button i asks for kind i - 1: button 0 passes -1 for every run, button 3 passes 2 for
        // the day's challenge. `i` is captured by value because the loop is long over when the
        // button is pressed.
        Button& tab =
            TextButton(row, "Filter" + std::to_string(i), names[i], {-390.0f + 260.0f * float(i), 0},
                       {238, 80}, i == 0 ? kRed : kPanelLight, [&rm, i] { rm.FilterList(i - 1); });
        rm.filterTabs[std::size_t(i)] = tab.gameObject().GetComponent<Image>()->RefAs<Image>();
    }
    row.SetActive(false);
    rm.listFilters = row.ref();
}

void BuildList(GameObject& screen, RecordManager& rm) {
    BuildListFilters(screen, rm);
    // Under the filters, a thumb's gap below their targets.
    GameObject& content =
        ScrollingColumn(screen, "List", {0, -74}, {1040, 1162}, "RunList", {20, 20, 12, 12});
    // The message goes on the view rather than the content, so it is neither laid out among the
    // rows nor scrolled with them.
    GameObject& view = *content.parent();
    rm.emptyText = Label(view, "EmptyText", "まだ記録がありません。\nダンジョンに挑戦しよう。", kBodySize,
                         {0, 200}, {900, 200}, kTextDim)
                       .RefAs<Text>();
    rm.listView = view.ref();
    rm.runList = content.ref();
    rm.runRowObj = {"RunRow", BuildRunRow};
    rm.moreRowObj = {"MoreRow", BuildMoreRow};
}

void BuildDetailFigures(GameObject& box, RecordManager& rm) {
    RunDetailView& d = rm.detail;
    // The rating rows start at 540, and the height returned is where the gold row goes, so the
    // gold follows if the rows above it change.
    const float y =
        RatingRows(box, d, 540, {kSmallSize, {-300, 320}, {70, 260}, {250, 60}, rm.scoreSprites.rank[0], 80});
    Label(box, "GoldCaption", "獲得ゴールド", kSmallSize, {-300, y}, {320, 60}, kTextDim,
          TextAnchor::MiddleLeft);
    d.goldText =
        Label(box, "GoldText", "0 G", 40, {70, y}, {260, 60}, kGold, TextAnchor::MiddleRight).RefAs<Text>();
    // The score column right of the divider is narrow: its 170 wide texts, centred at 405, begin
    // at 320, and the box ends at 500.
    Panel(box, "Divider", {310, 380}, {4, 380}, kPanelLight, 2);
    Label(box, "ScoreCaption", "スコア", kSmallSize, {405, 545}, {170, 50}, kTextDim);
    d.scoreText = Label(box, "ScoreText", "—", 64, {405, 480}, {170, 80}, kGold).RefAs<Text>();
    d.scoreImage = Mark(box, "ScoreImage", {405, 375}, 110, rm.scoreSprites.band[0]).RefAs<Image>();
    Text& clearTimeCaption =
        Label(box, "ClearTimeCaption", "クリアタイム", 32, {400, 280}, {190, 44}, kTextDim);
    clearTimeCaption.SetWrap(false);
    clearTimeCaption.SetBestFit(kMinTextSize);
    Text& clearTime = Label(box, "ClearTimeText", "—", 40, {405, 230}, {170, 56}, kText);
    clearTime.SetBestFit(kMinTextSize); // up to the longest time a run log is read with, "9999:59"
    d.clearTimeText = clearTime.RefAs<Text>();
}

void BuildDetailCard(GameObject& root) {
    BuildCardFace(root, kDetailCardSize, true);
    root.GetComponent<Image>()->SetRaycastTarget(false);
}

// The popup is a child of the canvas, not of the manager's screen, yet its close button uses the
// manager too. It relies on Popup naming its inner object "Box".
void BuildDetail(GameObject& canvas, RecordManager& rm) {
    GameObject& shade = Popup(canvas, "RunDetailPanel", {1000, 1580});
    GameObject& box = *shade.Find("Box");
    RunDetailView& d = rm.detail;
    d.panel = shade.ref();
    d.titleText = Label(box, "TitleText", "", 44, {0, 715}, {940, 64}, kGold).RefAs<Text>();
    d.leadText = Label(box, "LeadText", "", 36, {0, 645}, {940, 56}, kText).RefAs<Text>();
    BuildDetailFigures(box, rm);

    Label(box, "DeckCaption", "出撃デッキ", kSmallSize, {-300, 80}, {320, 50}, kGold, TextAnchor::MiddleLeft);
    // A fixed area without scrolling: 150 high holds one row of 140 high cards, so up to nine.
    GameObject& deck = Node(box, "DeckArea", {0, -30}, {960, 150});
    auto& grid = deck.AddComponent<GridLayoutGroup>();
    grid.SetCellSize(kDetailCardSize);
    grid.SetSpacing({6, 6});
    grid.SetColumns(9);
    grid.SetChildAlignment(TextAnchor::MiddleCenter);
    d.deckArea = deck.ref();

    d.rewardCaption = Label(box, "RewardCaption", "報酬カード", kSmallSize, {-300, -150}, {320, 50}, kGold,
                            TextAnchor::MiddleLeft)
                          .RefAs<Text>();
    // Rewards may need more room than there is, so this view clips and scrolls. Two rows take 2 *
    // 140 + 6 = 286 of its 430; three would take 432, so the third is already slightly cut.
    GameObject& view = Node(box, "RewardView", {0, -395}, {960, 430});
    view.AddComponent<Mask>();
    view.AddComponent<Image>().SetColor(Color{0, 0, 0, 0});
    GridLayoutGroup& rewards = ScrollingGrid(view, "RewardArea", kDetailCardSize, {6, 6}, 9, {0, 0, 4, 4});
    rewards.SetChildAlignment(TextAnchor::UpperCenter);
    d.rewardArea = rewards.gameObject().ref();
    rm.detailCardObj = {"DetailCard", BuildDetailCard};

    TextButton(box, "CloseButton", "閉じる", {0, -700}, {600, 110}, kPanelLight, [&rm] { rm.CloseDetail(); });
    shade.SetActive(false);
}

} // namespace

void BuildRecordScene(World& world) {
    GameObject& canvas = ScreenCanvas(world);

    GameObject& screen = ScreenLayer(canvas, "RecordManager");
    // Added before anything is built, since the builders write into it and bind their buttons to
    // it.
    auto& rm = screen.AddComponent<RecordManager>();
    BuildTitle(screen, rm);
    GameObject& summary = ScreenLayer(screen, "Summary");
    rm.summaryView = summary.ref();
    BuildTotals(summary, rm);
    BuildCharts(summary, rm);
    BuildTopCards(summary, rm);
    BuildList(screen, rm);

    BuildMenuBar(canvas);
    BuildHeader(canvas);
    // Comes after the menu bar and the header so that the popup is a later child of the canvas
    // than both and can lie over them.
    BuildDetail(canvas, rm);
    FitToScreen(canvas);
}

} // namespace zt
