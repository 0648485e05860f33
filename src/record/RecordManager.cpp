/*
 * Fills the record screen from the run log: totals, two charts and most-used cards on the summary,
 * and a paged, filterable list whose rows open a detail panel. Start looks up the shared objects,
 * fills the summary and first page of rows, then shows the summary view. The list's place is kept
 * in two counters, rows shown and runs scanned, which MoreRows advances and FilterList resets.
 * Rows remember a run's number, and OpenDetail looks the run up again by it. Without a log the
 * totals show their empty values and no rows are added.
 */
#include "record/RecordManager.h"

#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "dungeon/RatingLabels.h"
#include "platform/Button.h"
#include "platform/World.h"
#include "record/RecordCharts.h"
#include "record/RunLog.h"
#include "ui/Palette.h"

#include <algorithm>

namespace zt {

namespace {

// An unset reference is skipped, so a scene may leave out a label.
void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// Does nothing if the path finds no object or the object has no Text.
void SetLabel(GameObject& parent, const char* path, const std::string& text) {
    if (GameObject* o = parent.Find(path)) {
        if (auto* label = o->GetComponent<Text>()) {
            label->SetText(text);
        }
    }
}

// Destroys the children and leaves the area itself for refilling.
void Clear(GameObject* area) {
    if (area == nullptr) {
        return;
    }
    for (const auto& child : area->children()) {
        area->world().Destroy(*child);
    }
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string DungeonName(int kind) {
    return kind == 2 ? "今日の挑戦" : (kind == 1 ? "ランキング" : "通常");
}

std::string WeekLabel(LocalDate monday) {
    return std::to_string(monday.month) + "/" + std::to_string(monday.day);
}

} // namespace

std::string RunWhenText(const RunRecord& run) {
    return std::to_string(run.date.month) + "/" + std::to_string(run.date.day) + " " + TwoDigits(run.hour) +
           ":" + TwoDigits(run.minute);
}

// Ranked runs count floors and the others waves, so a reach of 12 reads "12F" or "ウェーブ 12".
std::string RunReachText(const RunRecord& run) {
    return run.Ranked() ? std::to_string(run.reach) + "F" : "ウェーブ " + std::to_string(run.reach);
}

void RecordManager::Awake() {
    Expose("Back", [this] { Back(); });
}

// The shared objects must be fetched before the fills that read them, and the empty notice has to
// wait for MoreRows to settle rowsShown_.
void RecordManager::Start() {
    cardDatabase = CardDatabase::instanceCDB;
    soundManager = SoundManager::instanceSM;
    runLog = RunLog::instanceRL;
    FillTotals();
    FillRunsChart();
    FillWeeksChart();
    if (runLog) {
        FillTopCards(playedArea.Get(), runLog->history().totals().plays, "回");
        FillTopCards(takenArea.Get(), runLog->history().totals().taken, "枚");
    }
    MoreRows();
    if (emptyText) {
        emptyText->gameObject().SetActive(rowsShown_ == 0);
    }
    if (detail.panel) {
        detail.panel->SetActive(false);
    }
    ShowView(false);
}

// The two views are required; the filters and tabs may be unset. Red marks the open tab.
void RecordManager::ShowView(bool list) {
    summaryView->SetActive(!list);
    listView->SetActive(list);
    if (listFilters) {
        listFilters->SetActive(list);
    }
    if (summaryTab) {
        summaryTab->SetColor(list ? ui::kPanelLight : ui::kRed);
    }
    if (listTab) {
        listTab->SetColor(list ? ui::kRed : ui::kPanelLight);
    }
}

void RecordManager::FillTotals() {
    // With no log a default RunTotals goes through the same formatting, so no separate empty case
    // is needed.
    const RunTotals totals = runLog ? runLog->history().totals() : RunTotals{};
    SetLabel(runsText, std::to_string(totals.runs) + "回");
    SetLabel(clearsText, std::to_string(totals.clears) + "回");
    SetLabel(bestScoreText, totals.bestScore > 0 ? ScoreRating::ScoreText(totals.bestScore) : "—");
    // No floor yet is no ranking run yet: told as the best score tells no clear.
    SetLabel(deepestFloorText, totals.deepestFloor > 0 ? std::to_string(totals.deepestFloor) + "F" : "—");
    SetLabel(turnsText, std::to_string(totals.turns));
    SetLabel(damageText, std::to_string(totals.damage));
    SetLabel(daysText, std::to_string(totals.daysPlayed) + "日");
}

// Draws the latest runs as bars and stars the best of each kind, so up to three bars carry a star.
void RecordManager::FillRunsChart() {
    GameObject* plot = runsPlot.Get();
    if (plot == nullptr) {
        return;
    }
    const auto latest = runLog ? runLog->history().Latest(kChartRuns) : std::vector<const RunRecord*>{};
    std::vector<ChartBar> bars;
    int highest = 0;
    // Positions in latest, which match those in bars; -1 means no run of that kind. Reaches are
    // compared within a kind because floors and waves are different measures.
    int best[3] = {-1, -1, -1};
    for (std::size_t i = 0; i < latest.size(); ++i) {
        const RunRecord& run = *latest[i];
        bars.push_back({run.reach, RunKind(run), false});
        highest = std::max(highest, run.reach);
        int& b = best[RunKind(run)];
        // The latest of equal bests, the one the player remembers.
        if (b < 0 || run.reach >= latest[std::size_t(b)]->reach) {
            b = int(i);
        }
    }
    // Stars are set after the loop, since a later run can still take the place of an earlier best.
    for (const int b : best) {
        if (b >= 0) {
            bars[std::size_t(b)].best = true;
        }
    }
    // With no runs highest stays 0 and the guides alone are drawn, up to 10.
    const ChartAxis axis = AxisFor(highest);
    ChartGuides(*plot, axis);
    ChartBars(*plot, bars, axis.top);
}

void RecordManager::FillWeeksChart() {
    GameObject* plot = weeksPlot.Get();
    if (plot == nullptr || !runLog) {
        return;
    }
    const auto weeks = runLog->history().Weekly(kChartWeeks);
    std::vector<int> normal;
    std::vector<int> ranking;
    std::vector<std::string> labels;
    int highest = 0;
    for (const WeekBest& w : weeks) {
        normal.push_back(w.normal);
        ranking.push_back(w.ranking);
        labels.push_back(WeekLabel(w.monday));
        // Both lines share one axis, so the highest covers both kinds.
        highest = std::max({highest, w.normal, w.ranking});
    }
    const ChartAxis axis = AxisFor(highest);
    ChartGuides(*plot, axis);
    if (weeks.empty()) {
        return;
    }
    // A week whose best is 0 for a kind leaves a gap in that kind's line.
    ChartLine(*plot, "Normal", normal, axis.top, DungeonColor(0));
    ChartLine(*plot, "Ranking", ranking, axis.top, DungeonColor(1));
    ChartColumnLabels(*plot, labels);
}

// The unit is put after each count: plays and copies taken are counted with different words.
void RecordManager::FillTopCards(GameObject* area, const std::map<int, int>& counts,
                                 const std::string& unit) {
    if (area == nullptr || !cardDatabase) {
        return;
    }
    Clear(area);
    for (const auto& [id, count] : TopCounts(counts, kTopCards)) {
        // The sign is tested before the cast, because a negative id would become a huge index. Ids
        // index the card list directly.
        if (id < 0 || std::size_t(id) >= cardDatabase->cards.size()) {
            continue; // a card a newer build added
        }
        GameObject& entry = world().Instantiate(topCardObj, area);
        entry.SetName("Card" + std::to_string(id));
        ShowCardFace(entry, cardDatabase->cards[std::size_t(id)]);
        SetLabel(entry, "Count", std::to_string(count) + unit);
    }
}

// Adds the next page, newest runs first, and a button row if more matching runs remain. The place
// is counted from the end of the log, so runs must not be appended between pages.
void RecordManager::MoreRows() {
    if (!runLog || !runList) {
        return;
    }
    // The old button row goes first, so the new rows follow straight on from the earlier ones and
    // a fresh button ends the list.
    if (GameObject* more = runList->Find("MoreRow")) {
        world().Destroy(*more);
    }
    const auto& runs = runLog->history().runs();
    const std::size_t end = rowsShown_ + kPageRows;
    // runsScanned_ moves past filtered-out runs too, while rowsShown_ counts those added. With 40
    // runs the scan begins at index 39, and it ends when the page is full or the log runs out.
    for (; runsScanned_ < runs.size() && rowsShown_ < end; ++runsScanned_) {
        const RunRecord& run = runs[runs.size() - 1 - runsScanned_];
        if (filter_ < 0 || RunKind(run) == filter_) {
            AddRow(run);
            ++rowsShown_;
        }
    }
    // Starts where the loop stopped and looks for another match, so no button appears when the
    // runs left over are all of other kinds.
    const bool more =
        std::any_of(runs.rbegin() + std::ptrdiff_t(runsScanned_), runs.rend(),
                    [this](const RunRecord& run) { return filter_ < 0 || RunKind(run) == filter_; });
    if (more) {
        GameObject& more = world().Instantiate(moreRowObj, runList.Get());
        more.SetName("MoreRow");
        if (auto* button = more.GetComponent<Button>()) {
            // Pressing it destroys this very row through MoreRows and adds another if runs still
            // remain.
            button->AddListener([this] { MoreRows(); });
        }
    }
}

// A negative kind shows all runs; 0 to 2 are RunKind's values.
void RecordManager::FilterList(int kind) {
    if (soundManager) {
        soundManager->Select();
    }
    filter_ = kind;
    for (std::size_t i = 0; i < filterTabs.size(); ++i) {
        if (filterTabs[i]) {
            // The first tab is for all runs, so tab i stands for kind i - 1: tab 3 lights up for
            // kind 2, the day's challenge.
            filterTabs[i]->SetColor(int(i) - 1 == kind ? ui::kRed : ui::kPanelLight);
        }
    }
    Clear(runList.Get());
    // Both counters go back together. If runsScanned_ were kept, the new filter would miss the
    // newest runs already passed.
    rowsShown_ = 0;
    runsScanned_ = 0;
    MoreRows();
    // The notice depends on the filter as well as the log: a kind with no runs shows it too.
    if (emptyText) {
        emptyText->gameObject().SetActive(rowsShown_ == 0);
    }
}

void RecordManager::AddRow(const RunRecord& run) {
    GameObject& row = world().Instantiate(runRowObj, runList.Get());
    row.SetName("Run" + std::to_string(run.number));
    SetLabel(row, "Date", RunWhenText(run));
    SetLabel(row, "Dungeon/Text", DungeonName(RunKind(run)));
    if (GameObject* badge = row.Find("Dungeon")) {
        if (auto* image = badge->GetComponent<Image>()) {
            image->SetColor(DungeonColor(RunKind(run)));
        }
    }
    SetLabel(row, "Result", EndingLabel(run.ending));
    SetLabel(row, "Reach", RunReachText(run));
    if (auto* button = row.GetComponent<Button>()) {
        // The number is captured by value instead of a reference to the run, so the listener does
        // not depend on where the log keeps its records.
        button->AddListener([this, number = run.number] { OpenDetail(number); });
    }
}

void RecordManager::ShowSummary() {
    if (soundManager) {
        soundManager->Select();
    }
    ShowView(false);
}

void RecordManager::ShowList() {
    if (soundManager) {
        soundManager->Select();
    }
    ShowView(true);
}

// An unknown number, or a scene without the panel, does nothing and makes no sound. Otherwise each
// field is filled before the panel is shown.
void RecordManager::OpenDetail(int number) {
    const RunRecord* run = runLog ? runLog->history().Find(number) : nullptr;
    if (run == nullptr || !detail.panel) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    SetLabel(detail.titleText, "#" + std::to_string(run->number) + "  " + FormatDate(run->date) + " " +
                                   TwoDigits(run->hour) + ":" + TwoDigits(run->minute));
    // Daily is tested before Ranked, in the same order as RunKind, so the heading agrees with the
    // row's badge.
    const std::string kind = run->Daily()    ? "今日の挑戦 " + FormatDate(*run->daily)
                             : run->Ranked() ? "ランキングダンジョン"
                                             : "通常ダンジョン";
    SetLabel(detail.leadText,
             kind + std::string("  ") + EndingLabel(run->ending) + "  " + RunReachText(*run));
    // A local set of labels with the score entries emptied, so the shared filler handles the other
    // figures and the score is set separately below.
    RatingLabels labels = RatingLabelsOf(detail);
    labels.scoreText = nullptr;
    labels.scoreImage = nullptr;
    FillRatingLabels(labels, scoreSprites, run->turns, run->totalDamage, run->turnDamage, run->maxChain,
                     run->maxCombo);
    // Only a clear is rated; the marks above rate the figures of any run the same way.
    SetLabel(detail.scoreText, run->score ? ScoreRating::ScoreText(*run->score) : "—");
    if (detail.scoreImage) {
        // Set both ways because the panel is reused: a picture hidden for an unfinished run must
        // return for the next clear.
        detail.scoreImage->gameObject().SetActive(run->score.has_value());
        if (run->score) {
            detail.scoreImage->SetPicture(scoreSprites.band[ScoreRating::BandSlot(*run->score)]);
        }
    }
    SetLabel(detail.clearTimeText,
             run->clearTime ? ScoreRating::ClearTimeText(run->clearTime->minute, run->clearTime->seconds)
                            : "—");
    SetLabel(detail.goldText, std::to_string(run->gold) + " G");
    SetLabel(detail.rewardCaption, "報酬カード " + std::to_string(run->rewards.size()) + "枚");
    FillDetailCards(detail.deckArea.Get(), *run, true);
    FillDetailCards(detail.rewardArea.Get(), *run, false);
    detail.panel->SetActive(true);
}

// The deck shows each card with its level; rewards pass level 0 and so appear without one.
void RecordManager::FillDetailCards(GameObject* area, const RunRecord& run, bool deck) {
    if (area == nullptr || !cardDatabase) {
        return;
    }
    Clear(area);
    int index = 0;
    const auto show = [&](int id, int level) {
        if (id < 0 || std::size_t(id) >= cardDatabase->cards.size()) {
            return;
        }
        GameObject& entry = world().Instantiate(detailCardObj, area);
        // The index advances just for cards that are shown, so the names run 0, 1, 2 without gaps
        // even when an unknown id is skipped.
        entry.SetName(std::to_string(index++));
        ShowCardFace(entry, cardDatabase->cards[std::size_t(id)]);
        // Without a level above 0 the card's "Image" child is hidden, so no level from the
        // template is left showing.
        if (level > 0) {
            ShowCardLevel(entry, level);
        } else if (GameObject* plate = entry.Find("Image")) {
            plate->SetActive(false);
        }
    };
    if (deck) {
        for (const DeckSlot& slot : run.deck) {
            show(slot.id, slot.level);
        }
    } else {
        for (const int id : run.rewards) {
            show(id, 0);
        }
    }
}

void RecordManager::CloseDetail() {
    if (soundManager) {
        soundManager->Cancel();
    }
    if (detail.panel) {
        detail.panel->SetActive(false);
    }
}

// Steps back one layer at a time: an open detail panel is closed first, and the next call leaves
// the scene.
void RecordManager::Back() {
    if (detail.panel && detail.panel->activeSelf()) {
        CloseDetail();
    } else {
        BackScene();
    }
}

void RecordManager::BackScene() {
    if (soundManager) {
        soundManager->Cancel();
    }
    world().LoadScene("Dungeon");
}

} // namespace zt
