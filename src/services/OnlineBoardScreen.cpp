/*
 * Lays out the online leaderboard and ties its widgets to the controller component.
 * BuildOnlineBoardScreen adds the controller first, because BuildTabs and BuildList store
 * references in it and the buttons call it. The list is left empty here; the controller fills it
 * later through AddOnlineBoardRow and repaints the tabs through MarkBoardTab. The button callbacks
 * hold the controller by reference, which relies on both living under the same panel object.
 */
#include "services/OnlineBoardScreen.h"

#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "services/OnlineBoardPanel.h"
#include "shell/ShellWidgets.h"

namespace zt {

namespace {

constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 110.0f;
constexpr Vec2 kTabSize = {236, 130};
constexpr Vec2 kWideButton = {420, 130};
// Paired by index with OnlineBoardPanel::kPeriods, so the two have to keep the same order and
// length.
constexpr const char* kTabLabels[] = {"全期間", "今週", "今日", "今日の挑戦"};

void BuildTabs(GameObject& box, OnlineBoardPanel& panel) {
    for (std::size_t i = 0; i < OnlineBoardPanel::kPeriods.size(); ++i) {
        const BoardPeriod period = OnlineBoardPanel::kPeriods[i];
        // 1.5 is the middle of the indices 0 to 3, which centres the row: a step of 252 puts the
        // tabs at -378, -126, 126 and 378. Together they take 992 of the box's 1000, so a fifth
        // tab would not fit at this size.
        const float x = (float(i) - 1.5f) * (kTabSize.x + 16.0f);
        // The callback copies period, which ends with this loop pass, but refers to the panel,
        // which does not.
        Button& tab = AddButton(box, "Tab" + std::string(BoardPathOf(period)), kTabLabels[i], {x, 600},
                                kTabSize, palette::kButton, [&panel, period] { panel.ShowTab(period); });
        panel.tabButtons[i] = tab.RefAs<Button>();
    }
}

void BuildList(GameObject& box, OnlineBoardPanel& panel) {
    GameObject& view = box.CreateChild("List");
    view.rect().anchoredPosition = {0, -70};
    // The extra 40 is the column's side padding of 20 on each side, so a row fits exactly.
    view.rect().sizeDelta = {kRowWidth + 40.0f, 1010};
    view.AddComponent<Mask>();
    view.AddComponent<Image>().SetColor(Color{0, 0, 0, 0.22f});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = view.CreateChild("Content");
    scroll.SetContent(content);
    // The height starts at zero because the fitter below sets it from the rows. Three rows come to
    // 3 * 110 + 2 * 8 + 2 * 12 = 370.
    content.rect().sizeDelta = {kRowWidth + 40.0f, 0};
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(8);
    column.SetPadding({20, 20, 12, 12});
    column.SetChildAlignment(TextAnchor::UpperCenter);
    content.AddComponent<ContentSizeFitter>().SetVertical(true);
    panel.listView = scroll.RefAs<ScrollRect>();
    panel.listContent = content.ref();
}

} // namespace

OnlineBoardPanel& BuildOnlineBoardScreen(GameObject& panel, OnlineGameServices& services) {
    panel.AddComponent<Image>().SetColor(palette::kShade);
    auto& controller = panel.AddComponent<OnlineBoardPanel>();
    // A plain pointer without ownership: the services have to outlive the panel.
    controller.services = &services;

    GameObject& box = AddPanel(panel, "Box", {0, 0}, {1000, 1760}, palette::kPanelDeep, 36);
    AddLabel(box, "Title", "ランキング", 64, {0, 800}, {900, 100}, palette::kGold).SetBold(true);
    AddLabel(box, "Subtitle", "ランキングダンジョンの到達階", 34, {0, 725}, {900, 50}, palette::kMuted);
    BuildTabs(box, controller);
    Text& rank = AddLabel(box, "RankLine", "", 50, {0, 490}, {900, 80}, palette::kGold);
    rank.SetBold(true);
    rank.SetBestFit(32);
    controller.rankText = rank.RefAs<Text>();
    BuildList(box, controller);

    // The message and the retry button share the list's area, which spans y from -575 to 435. They
    // do not cover rows because the controller clears the list before it shows either.
    Text& status = AddLabel(box, "Status", "ランキングを読み込んでいます…", 38, {0, 40}, {860, 300},
                            palette::kParchment);
    status.SetWrap(true);
    controller.statusText = status.RefAs<Text>();
    Button& retry = AddButton(box, "RetryButton", "再読み込み", {0, -220}, kWideButton, palette::kCrimson,
                              [&controller] { controller.Retry(); });
    retry.gameObject().SetActive(false); // only when a board could not be had
    controller.retryButton = retry.RefAs<Button>();

    AddButton(box, "CloseButton", "閉じる", {0, -740}, kWideButton, palette::kButton,
              [&controller] { controller.Close(); });
    return controller;
}

// The index only goes into the row's name. The place comes from the layout group, so rows appear
// in the order they are added and the position given here is zero.
GameObject& AddOnlineBoardRow(GameObject& content, std::size_t index, const BoardRecord& record, bool mine) {
    GameObject& row = AddPanel(content, "Row" + std::to_string(index), {0, 0}, {kRowWidth, kRowHeight},
                               mine ? palette::kCrimson : palette::kPanel, 24);
    // The column and its fitter take the row's size from these preferred values.
    auto& size = row.AddComponent<LayoutElement>();
    size.SetPreferredWidth(kRowWidth);
    size.SetPreferredHeight(kRowHeight);
    // The top three stay gold even on the player's own highlighted row; below that, the own row
    // gets the lighter colour to stand out on crimson.
    const Color rankColor = record.rank <= 3 ? palette::kGold : mine ? palette::kParchment : palette::kMuted;
    Text& rank =
        AddLabel(row, "Rank", std::to_string(record.rank), 44, {-385, 0}, {120, kRowHeight}, rankColor);
    rank.SetBold(true);
    rank.SetBestFit(31);
    Text& name = AddLabel(row, "Name", mine ? record.name + "（あなた）" : record.name, 40, {-105, 0},
                          {430, kRowHeight});
    name.SetAlignment(TextAnchor::MiddleLeft);
    name.SetWrap(false);
    name.SetBestFit(31);
    // Without the mark its column stays blank, so names and floors line up across all rows.
    if (record.offline) {
        Text& offline =
            AddLabel(row, "Offline", "オフライン", 31, {200, 0}, {160, kRowHeight}, palette::kMuted);
        offline.SetWrap(false);
        offline.SetBestFit(24);
    }
    Text& floor = AddLabel(row, "Floor", std::to_string(record.floor) + "F", 44, {360, 0}, {160, kRowHeight},
                           palette::kGold);
    floor.SetAlignment(TextAnchor::MiddleRight);
    floor.SetBold(true);
    floor.SetBestFit(31);
    return row;
}

void MarkBoardTab(Button& tab, bool chosen) {
    // Both states set their colours outright, because ShowTab calls this for each tab and the one
    // chosen before has to return to the plain look.
    if (auto* back = tab.gameObject().GetComponent<Image>()) {
        back->SetColor(chosen ? palette::kCrimson : palette::kButton);
    }
    if (auto* label = tab.gameObject().GetComponentInChildren<Text>()) {
        label->SetColor(chosen ? palette::kGold : palette::kParchment);
    }
}

} // namespace zt
