/*
 * Builds the daily missions scene from a table with one entry per mission. Each entry becomes a
 * row carrying two components: a mission, which pays the reward when the button is tapped, and a
 * progress line, which describes the profile's counters for today. The kind of an entry selects
 * its badge, its progress text and its mission component, so those three choices have to agree.
 * The manager is added to the screen before the rows.
 */
#include "dungeon/MissionScreen.h"

#include "collection/HeaderView.h"
#include "data/GameData.h"
#include "dungeon/MissionManager.h"
#include "dungeon/Missions.h"
#include "platform/World.h"
#include "shell/MenuBar.h"
#include "ui/ScrollingColumn.h"
#include "ui/Widgets.h"

#include <string>

namespace zt {

namespace {

using namespace ui;

// A new kind needs a case in LookOf, Progress and AddMission. Without one it would get an empty
// badge, an empty progress line and the play mission's component.
enum class Kind { Play, Update, Floor, Chain, Clear, Combo };

// For the floor, chain and combo kinds, conditionsNum is one less than the number in the title: 9
// goes with wave 10, and 17 with 18 chains. AddMission ignores it for the other kinds, where it is
// 0.
struct MissionRow {
    int missionID;
    Kind kind;
    int conditionsNum;
    int rewardGold;
    const char* title;
};

// Easy rows for a player's first days, harder ones that need a levelled deck. Mission 4 pays a copy of the
// strongest card instead of gold, so it asks for the hardest thing: a full clear.
const MissionRow kMissions[] = {
    {0, Kind::Play, 0, 300, "ダンジョンに1回挑戦する"},
    {1, Kind::Update, 0, 500, "カードを1回レベルアップする"},
    {2, Kind::Floor, 9, 500, "ウェーブ10に到達する"},
    {3, Kind::Chain, 10, 800, "11チェインをつなぐ"},
    {4, Kind::Clear, 0, 0, "通常ダンジョンを踏破する"},
    {5, Kind::Combo, 9, 800, "10コンボを決める"},
    {6, Kind::Floor, 24, 1500, "ウェーブ25に到達する"},
    {7, Kind::Chain, 17, 1500, "18チェインをつなぐ"},
    {8, Kind::Combo, 14, 1500, "15コンボを決める"},
};

struct KindLook {
    const char* badge;
    Color color;
};

KindLook LookOf(Kind kind) {
    switch (kind) {
    case Kind::Play:
        return {"挑戦", Color::Rgb(70, 118, 200)};
    case Kind::Update:
        return {"強化", Color::Rgb(70, 160, 96)};
    case Kind::Floor:
        return {"到達", Color::Rgb(150, 96, 200)};
    case Kind::Chain:
        return {"チェイン", Color::Rgb(200, 120, 40)};
    case Kind::Clear:
        return {"踏破", Color::Rgb(196, 64, 64)};
    case Kind::Combo:
        return {"コンボ", Color::Rgb(200, 80, 140)};
    }
    return {"", kPanel};
}

// The text depends on the kind alone, so rows of one kind read the same: with a best wave of 12
// today, missions 2 and 6 both show "今日の最高: ウェーブ12".
std::string Progress(Kind kind, const GameData& p) {
    switch (kind) {
    case Kind::Play:
        return "今日の挑戦: " + std::to_string(p.dailyPlayNum) + "回";
    case Kind::Update:
        return "今日のレベルアップ: " + std::to_string(p.dailyUpdateCount) + "回";
    case Kind::Floor:
        return "今日の最高: ウェーブ" + std::to_string(p.dailyMaxFloor);
    case Kind::Chain:
        return "今日の最長: " + std::to_string(p.dailyMaxChain) + "チェイン";
    case Kind::Clear:
        return "★5ドラゴンのカード / 今日の踏破: " + std::to_string(p.dailyClearCount) + "回";
    case Kind::Combo:
        return "今日の最大: " + std::to_string(p.dailyMaxCombo) + "コンボ";
    }
    return "";
}

// T must be a mission type with a conditionsNum member; the result is returned as the base so that
// BuildRow can treat the kinds alike.
template <class T> MissonObj& WithThreshold(GameObject& row, int conditionsNum) {
    auto& mission = row.AddComponent<T>();
    mission.conditionsNum = conditionsNum;
    return mission;
}

MissonObj& AddMission(GameObject& row, const MissionRow& m) {
    switch (m.kind) {
    case Kind::Chain:
        return WithThreshold<ChainMission>(row, m.conditionsNum);
    case Kind::Combo:
        return WithThreshold<ComboMission>(row, m.conditionsNum);
    case Kind::Floor:
        return WithThreshold<FloorMission>(row, m.conditionsNum);
    case Kind::Clear:
        return row.AddComponent<ClearMission>();
    case Kind::Play:
        return row.AddComponent<PlayMission>();
    case Kind::Update:
        return row.AddComponent<UpdateMission>();
    }
    return row.AddComponent<PlayMission>();
}

std::string RewardLabel(const MissionRow& m) {
    // The card mission has a rewardGold of 0 and would otherwise be labelled "0 G"; mission 0
    // reads "300 G".
    return m.missionID == MissonObj::kCardRewardMission ? "終焉竜ラグナ ×1"
                                                        : std::to_string(m.rewardGold) + " G";
}

void BuildRow(GameObject& list, const MissionRow& m) {
    // Each row is created at {0, 0}, as its place is left to the column that holds it. The id goes
    // into the object's name, so ids should stay unique in the table.
    GameObject& row =
        Panel(list, "Mission" + std::to_string(m.missionID), {0, 0}, {1000, 128}, kPanelLight, 24);
    MissonObj& mission = AddMission(row, m);
    mission.missionID = m.missionID;
    mission.rewardGold = m.rewardGold;

    const KindLook look = LookOf(m.kind);
    GameObject& badge = Panel(row, "Badge", {-420, 0}, {130, 96}, look.color, 20);
    badge.GetComponent<Image>()->SetRaycastTarget(false);
    Text& badgeText = Label(badge, "Text", look.badge, 34, {0, 0}, {124, 90}, kText);
    badgeText.SetWrap(false);
    badgeText.SetBestFit(kMinTextSize);
    Text& title = Label(row, "Title", m.title, 40, {-40, 24}, {620, 60}, kText, TextAnchor::MiddleLeft);
    title.SetBestFit(kMinTextSize);
    // The box ends at -40 + 310 = 270, exactly where the receive button begins (380 - 110), so
    // widening either makes them overlap.
    Text& progress =
        Label(row, "Progress", "", kMinTextSize + 1, {-40, -32}, {620, 46}, kTextDim, TextAnchor::MiddleLeft);
    progress.SetWrap(false);
    progress.SetBestFit(kMinTextSize);
    auto& line = row.AddComponent<MissionProgress>();
    line.text = progress.RefAs<Text>();
    // The kind is captured by value, so the line does not depend on the table entry after the row
    // is built.
    line.describe = [kind = m.kind](const GameData& p) { return Progress(kind, p); };
    Label(row, "Reward", RewardLabel(m), 34, {350, 32}, {280, 50}, kGold, TextAnchor::MiddleRight)
        .SetBestFit(kMinTextSize);
    Button& collect = TextButton(
        row, "ReceiveButton", "受け取る", {380, -28}, {220, 64}, kAccent,
        [&mission] { mission.ReceiveReward(); }, kAccentDark);
    // The button starts disabled and is handed to the mission through receiveButton, so a fresh
    // row cannot be collected before its condition has been checked.
    collect.SetInteractable(false);
    mission.receiveButton = collect.RefAs<Button>();
}

void BuildTitle(GameObject& screen) {
    GameObject& panel = Panel(screen, "TitlePanel", {0, 700}, {1040, 200}, kPanel);
    Label(panel, "Title", "デイリーミッション", kHeadingSize, {-250, 58}, {500, 70}, kGold,
          TextAnchor::MiddleLeft);
    Label(panel, "Lead", "条件を満たすと報酬を受け取れます。日付が変わるとリセットされます。", kMinBodySize,
          {0, -36}, {980, 112}, kTextDim, TextAnchor::MiddleLeft);
}

void BuildList(GameObject& screen) {
    // The view reaches from -650 up to 560, which leaves a gap of 40 below the title panel, whose
    // lower edge is at 600. Rows appear in the order of the table.
    GameObject& content =
        ScrollingColumn(screen, "MissionView", {0, -45}, {1040, 1210}, "MissionList", {20, 20, 16, 16});
    for (const MissionRow& m : kMissions) {
        BuildRow(content, m);
    }
}

} // namespace

void BuildMissionScene(World& world) {
    GameObject& canvas = ScreenCanvas(world);

    GameObject& screen = ScreenLayer(canvas, "MissionManager");
    // Added ahead of the rows because its daily check has to empty yesterday's counters and
    // collected missions before a row judges itself by them.
    screen.AddComponent<MissionManager>();
    BuildTitle(screen);
    BuildList(screen);

    BuildMenuBar(canvas);
    BuildHeader(canvas);
    FitToScreen(canvas);
}

} // namespace zt
