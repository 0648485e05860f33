/*
 * Builds the leaderboard screen as a tree of panels and labels below the given object.
 * BuildLeaderboardScreen adds the shade, the controller and the box, then AddRows picks the
 * entries of the view to show and AddRow lays out each one. The close button calls back into the
 * controller, which sits on the panel itself, and the caller receives that controller.
 */
#include "services/LeaderboardScreen.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "services/LeaderboardPanel.h"
#include "shell/ShellWidgets.h"

namespace zt {

namespace {

constexpr std::size_t kShownRows = 10;
constexpr float kRowHeight = 90.0f;
constexpr float kRowWidth = 860.0f;

void AddRow(GameObject& list, std::size_t index, std::size_t rank, const LeaderboardEntry& entry, bool mine) {
    // Rows are 98 apart and hang from the list's top edge, as anchor and pivot are both set to top
    // centre below: index 0 lies at 0, index 2 at -196. An eleventh row at -980 ends at -1070,
    // still within the list's height of 1140.
    const float y = -float(index) * (kRowHeight + 8.0f);
    GameObject& row = AddPanel(list, "Row" + std::to_string(index), {0, y}, {kRowWidth, kRowHeight},
                               mine ? palette::kCrimson : palette::kPanel, 24);
    row.rect().anchorMin = row.rect().anchorMax = {0.5f, 1};
    row.rect().pivot = {0.5f, 1};
    const Color rankColor = rank <= 3 ? palette::kGold : palette::kMuted;
    AddLabel(row, "Rank", std::to_string(rank), 46, {-370, 0}, {100, kRowHeight}, rankColor).SetBold(true);
    Text& name =
        AddLabel(row, "Name", mine ? entry.name + "（あなた）" : entry.name, 40, {-40, 0}, {520, kRowHeight});
    name.SetAlignment(TextAnchor::MiddleLeft);
    name.SetWrap(false);
    name.SetBestFit(30);
    Text& floor = AddLabel(row, "Floor", std::to_string(entry.score) + "F", 44, {330, 0}, {180, kRowHeight},
                           palette::kGold);
    floor.SetAlignment(TextAnchor::MiddleRight);
    floor.SetBold(true);
}

// The order of view.ranked is the ranking: nothing is sorted here, and a rank is the position plus
// one.
void AddRows(GameObject& list, const LeaderboardView& view) {
    bool playerShown = false;
    std::size_t i = 0;
    for (; i < view.ranked.size() && i < kShownRows; ++i) {
        // The test for an empty player keeps a signed-out view from marking an entry that has no
        // name.
        const bool mine = !view.player.empty() && view.ranked[i].name == view.player;
        playerShown = playerShown || mine;
        AddRow(list, i, i + 1, view.ranked[i], mine);
    }
    if (playerShown || view.player.empty()) {
        return;
    }
    // Finds a player below the shown rows. Someone ranked 37th sits at index 36 and gets an extra
    // row marked 37; the loop runs only with more than ten entries, so i is 10 and the row goes
    // right under the tenth.
    for (std::size_t rank = kShownRows; rank < view.ranked.size(); ++rank) {
        if (view.ranked[rank].name == view.player) {
            AddRow(list, i, rank + 1, view.ranked[rank], true);
            return;
        }
    }
}

} // namespace

LeaderboardPanel& BuildLeaderboardScreen(GameObject& panel, const LeaderboardView& view) {
    panel.AddComponent<Image>().SetColor(palette::kShade);
    auto& controller = panel.AddComponent<LeaderboardPanel>();

    GameObject& box = AddPanel(panel, "Box", {0, 40}, {960, 1560}, palette::kPanelDeep, 36);
    Text& title = AddLabel(box, "Title", "ランキング", 64, {0, 690}, {900, 100}, palette::kGold);
    title.SetBold(true);
    AddLabel(box, "Subtitle", "ランキングダンジョンの到達階", 36, {0, 610}, {900, 60}, palette::kMuted);

    GameObject& list = box.CreateChild("List");
    list.rect().anchorMin = list.rect().anchorMax = {0.5f, 1};
    list.rect().pivot = {0.5f, 1};
    list.rect().anchoredPosition = {0, -200};
    list.rect().sizeDelta = {kRowWidth, 1140};
    AddRows(list, view);
    // Without a player AddRows stops at ten rows, which end 972 below the list's top, so the lower
    // part of the list is free for this note.
    if (view.player.empty()) {
        AddLabel(box, "SignedOut", "サインインしていないため、記録は送信されません", 34, {0, -520}, {900, 60},
                 palette::kMuted);
    }

    AddButton(box, "CloseButton", "閉じる", {0, -660}, {420, 130}, palette::kButton,
              [&controller] { controller.Close(); });
    return controller;
}

} // namespace zt
