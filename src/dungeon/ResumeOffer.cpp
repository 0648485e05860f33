/*
 * Offers a suspended run back to the player and keeps a new battle from starting over it. Refresh
 * reads the stored run into run_, and each action that needs a run asks Waiting first. Continuing
 * and giving up both put the run's dungeon into the game data and load the battle scene; giving up
 * marks the stored run beforehand. The builder at the end makes the panels hidden, and Start shows
 * the offer when a run was found.
 */
#include "dungeon/ResumeOffer.h"

#include "battle/BattleWidgets.h"
#include "battle/SuspendedRun.h"
#include "collection/SoundManager.h"
#include "data/DailyRewards.h"
#include "data/DungeonRules.h"
#include "data/GameData.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

// The date is tested first, so a daily run is named as one whatever its dungeonID holds.
std::string DungeonName(const RunSnapshot& run) {
    if (run.dailyDate) {
        return "今日の挑戦（" + DailyChallenge::DateLabel(*run.dailyDate) + "）";
    }
    return run.dungeonID == DungeonRules::kRankingDungeon ? "ランキングダンジョン" : "通常ダンジョン";
}

// Only the number of reward cards counts here, not which cards they are.
int RewardGold(const RunSnapshot& run) {
    return DungeonRules::RewardCardsGold(int(run.rewardCardID.size()));
}

} // namespace

// Refresh has to come before SetShown, because Waiting only reports what Refresh left in run_.
void ResumeOffer::Start() {
    gameData = GameData::instanceGD;
    soundManager = SoundManager::instanceSM;
    Refresh();
    SetShown(offerPanel, Waiting());
}

void ResumeOffer::Refresh() {
    std::string notice;
    SuspendedRun::Found found = SuspendedRun::Check(world(), notice);
    // Cleared before the status is looked at, so a run read earlier stops waiting once the check
    // no longer finds it ready.
    run_.reset();
    if (found.status == SuspendedRun::Status::Ready) {
        // EndIfStale stands first in the condition so that it runs even without a note label, and
        // ahead of the copy below, so run_ takes found.run as it is after the call.
        if (DailyAttempt::EndIfStale(world(), found.run, world().clock().JapanToday()) && noteText) {
            noteText->SetText(DailyAttempt::kStaleNote);
        }
        run_ = found.run;
        if (detailText) {
            detailText->SetText(DungeonName(*run_) + "　WAVE " + std::to_string(run_->waveCount) +
                                "　ターン " + std::to_string(run_->turnNum));
        }
    }
    // Shown whatever the status, so a notice can appear with no run to offer.
    if (!notice.empty()) {
        Notice(notice);
    }
}

void ResumeOffer::Notice(const std::string& line) {
    if (noticeText) {
        noticeText->SetText(line);
    }
    SetShown(noticePanel, true);
}

void ResumeOffer::Continue() {
    if (!Waiting()) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    if (gameData) {
        // The game data may name another dungeon by now, so the run's own is put back before the
        // scene loads.
        gameData->dungeonID = run_->dungeonID;
    }
    world().LoadScene("Battle"); // the battle takes the waiting run up by itself
}

// Hides the panel only. The run stays suspended, so StartNewBattle brings the offer back.
void ResumeOffer::CloseOffer() {
    SetShown(offerPanel, false);
}

void ResumeOffer::GiveUpOn() {
    if (!Waiting()) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    if (rewardText) {
        std::string pays = "報酬カード " + std::to_string(run_->rewardCardID.size()) + "枚で " +
                           std::to_string(RewardGold(*run_)) + " ゴールド";
        // A daily run is paid by its wave count, so this line replaces the card sum. A ranking run
        // keeps the sum and adds its floor: wave count 12 appends 記録 12F.
        if (run_->dailyDate) {
            pays = "今日の挑戦の報酬 " + std::to_string(DailyRewards::Gold(run_->waveCount)) + " ゴールド";
        } else if (run_->dungeonID == DungeonRules::kRankingDungeon) {
            pays += "　記録 " + std::to_string(run_->waveCount) + "F";
        }
        rewardText->SetText(pays);
    }
    SetShown(giveUpPanel, true);
}

// Reads the stored run again instead of relying on what Start found. The callback is called at
// once or not at all: when a run waits it is dropped, and the player has to ask for the new battle
// again.
void ResumeOffer::StartNewBattle(const std::function<void()>& start) {
    Refresh();
    if (!Waiting()) {
        start();
        return;
    }
    // One run at a time: the player is asked to continue this one or give it up first.
    if (soundManager) {
        soundManager->Select();
    }
    // Set after Refresh, so it replaces the stale note Refresh may have put here.
    if (noteText) {
        noteText->SetText("新しく始めるには、先にこのランをあきらめてください");
    }
    SetShown(offerPanel, true);
}

void ResumeOffer::GiveUpOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    SetShown(giveUpPanel, false);
}

// The run ends on the battle's own result screen, as a retirement there would: the same gold for its reward
// cards, the same floor record, the same entry in the run log. It is marked first, so closing the game
// before the result shows cannot bring it back.
void ResumeOffer::GiveUp() {
    SetShown(giveUpPanel, false);
    // The left side keeps MarkGivenUp from being called without a run. If marking fails, no scene
    // loads and run_ stays, so the player can try again.
    if (!Waiting() || !SuspendedRun::MarkGivenUp(world())) {
        return;
    }
    if (gameData) {
        gameData->dungeonID = run_->dungeonID;
    }
    world().LoadScene("Battle");
}

ResumeOffer& BuildResumeOffer(GameObject& canvas, Vec2 noticePos) {
    using namespace ui;
    GameObject& root = canvas.CreateChild("ResumeOffer");
    root.rect().StretchToParent();
    auto& offer = root.AddComponent<ResumeOffer>();

    GameObject& notice = Panel(root, "Notice", noticePos, {1000, 90}, Color::Rgb(20, 18, 30, 235), 24);
    offer.noticeText = Label(notice, "Text", "", kSmallSize, {0, 0}, {960, 80}, kGold).RefAs<Text>();
    notice.SetActive(false);
    offer.noticePanel = notice.ref();

    GameObject& panel = Popup(root, "OfferPanel", {920, 620});
    // Popup has to supply a child named Box, since the result of Find is used without a null
    // check.
    GameObject& box = *panel.Find("Box");
    Label(box, "Title", "中断したランがあります", kHeadingSize, {0, 220}, {860, 80}, kGold);
    offer.detailText = Label(box, "Detail", "", kBodySize, {0, 120}, {860, 70}, kText).RefAs<Text>();
    offer.noteText =
        Label(box, "Note", "続きは、中断したターンのはじめから", kSmallSize, {0, 50}, {860, 56}, kTextDim)
            .RefAs<Text>();
    // The buttons keep this plain pointer, so the component must live as long as they do; it sits
    // on the root that holds both popups.
    ResumeOffer* o = &offer;
    TextButton(
        box, "ContinueButton", "続きから", {-210, -90}, {380, 140}, kAccent, [o] { o->Continue(); },
        kAccentDark);
    TextButton(box, "GiveUpButton", "あきらめる", {210, -90}, {380, 140}, kRed, [o] { o->GiveUpOn(); });
    TextButton(box, "CloseButton", "あとで", {0, -250}, {320, 90}, kPanelLight, [o] { o->CloseOffer(); });
    panel.SetActive(false);
    offer.offerPanel = panel.ref();

    GameObject& confirm = Popup(root, "GiveUpPanel", {920, 640});
    GameObject& cbox = *confirm.Find("Box");
    Label(cbox, "Question", "中断したランをあきらめますか？", kHeadingSize, {0, 190}, {880, 120}, kText);
    Label(cbox, "Note", "リタイアと同じく、報酬カードのゴールドがもらえます", kSmallSize, {0, 70}, {880, 56},
          kTextDim);
    offer.rewardText = Label(cbox, "Reward", "", kBodySize, {0, -20}, {880, 120}, kGold).RefAs<Text>();
    TextButton(cbox, "YesButton", "あきらめる", {-220, -210}, {400, 130}, kRed, [o] { o->GiveUp(); });
    TextButton(cbox, "NoButton", "やめる", {220, -210}, {380, 130}, kPanelLight, [o] { o->GiveUpOff(); });
    confirm.SetActive(false);
    offer.giveUpPanel = confirm.ref();
    return offer;
}

} // namespace zt
