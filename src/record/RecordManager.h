#pragma once

#include "dungeon/ScoreRating.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Text.h"

#include <array>
#include <map>
#include <string>

namespace zt {

class CardDatabase;
class RunLog;
class SoundManager;
struct RunRecord;

// The run detail popup: the figures with their rating marks (named as on every rating screen), the deck the
// run took in and the reward cards it took.
struct RunDetailView {
    Ref<GameObject> panel;
    Ref<Text> titleText;
    Ref<Text> leadText;
    Ref<Text> scoreText;
    Ref<Text> clearTurnText;
    Ref<Text> totalDamageText;
    Ref<Text> turnDamageText;
    Ref<Text> maxChainText;
    Ref<Text> maxComboText;
    Ref<Text> clearTimeText;
    Ref<Text> goldText;
    Ref<Image> clearTurnScoreImage;
    Ref<Image> totalDamageScoreImage;
    Ref<Image> turnDamageScoreImage;
    Ref<Image> maxChainScoreImage;
    Ref<Image> maxComboScoreImage;
    Ref<Image> scoreImage;
    Ref<GameObject> deckArea;
    Ref<GameObject> rewardArea;
    Ref<Text> rewardCaption;
};

// The record screen ("Record"): lifetime totals, a chart of the latest runs and one of the best per week, the
// cards most played and most taken, and the list of runs (newest first) whose rows open a run's detail.
class RecordManager : public Component {
public:
    static constexpr std::size_t kChartRuns = 30;
    static constexpr std::size_t kChartWeeks = 8;
    static constexpr std::size_t kTopCards = 5;
    // Rows are added a page at a time, so a long history costs nothing until it is asked for.
    static constexpr std::size_t kPageRows = 50;

    Ref<CardDatabase> cardDatabase;
    Ref<SoundManager> soundManager;
    Ref<RunLog> runLog;

    Ref<GameObject> summaryView;
    Ref<GameObject> listView;
    // The two tabs, the open one lit.
    Ref<Image> summaryTab;
    Ref<Image> listTab;
    Ref<Text> runsText;
    Ref<Text> clearsText;
    Ref<Text> bestScoreText;
    Ref<Text> deepestFloorText;
    Ref<Text> turnsText;
    Ref<Text> damageText;
    Ref<Text> daysText;
    Ref<GameObject> runsPlot;
    Ref<GameObject> weeksPlot;
    Ref<GameObject> playedArea;
    Ref<GameObject> takenArea;
    Prefab topCardObj;
    Ref<GameObject> runList;
    // The list's filter: every run, or one kind (RunKind) only; the chosen one lit.
    Ref<GameObject> listFilters;
    std::array<Ref<Image>, 4> filterTabs; // all, normal, ranking, the day's challenge
    Prefab runRowObj;
    Prefab moreRowObj;
    Ref<Text> emptyText;
    RunDetailView detail;
    Prefab detailCardObj;
    ScoreSprites scoreSprites;

    void Awake() override;
    void Start() override;

    void ShowSummary();
    void ShowList();
    // Adds the next page of rows to the list.
    void MoreRows();
    // Lists only runs of `kind` (RunKind), or every run for -1.
    void FilterList(int kind);
    void OpenDetail(int number);
    void CloseDetail();
    void BackScene();
    // Escape and the back key: closes the detail, else leaves for dungeon select.
    void Back();

    std::size_t rowsShown() const { return rowsShown_; }

private:
    void ShowView(bool list);
    void FillTotals();
    void FillRunsChart();
    void FillWeeksChart();
    void FillTopCards(GameObject* area, const std::map<int, int>& counts, const std::string& unit);
    void AddRow(const RunRecord& run);
    void FillDetailCards(GameObject* area, const RunRecord& run, bool deck);

    std::size_t rowsShown_ = 0;
    std::size_t runsScanned_ = 0; // newest first, the rows shown and those the filter left out
    int filter_ = -1;
};

// "12/22 19:40"
std::string RunWhenText(const RunRecord& run);
// "ウェーブ 23" in the normal dungeon, "23F" in the ranking dungeon and the day's challenge.
std::string RunReachText(const RunRecord& run);

} // namespace zt
