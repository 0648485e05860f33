// A run that survives the game being closed: the snapshot taken at each player turn's start, the
// suspended-run file written from it (and again when the game goes to the background or closes), and the
// battle rebuilt from it at the start of that turn.
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "battle/CardAreaSpaceAdjustment.h"
#include "battle/SuspendedRun.h"
#include "battle/TimerScript.h"
#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/CsvText.h"
#include "data/DungeonRules.h"
#include "data/GameData.h"
#include "data/MonsterDatabase.h"
#include "data/RunSetup.h"
#include "dungeon/DailyChallenge.h"
#include "platform/AppendFile.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

namespace {

std::vector<int> CardIDsIn(const Ref<GameObject>& container) {
    std::vector<int> ids;
    if (container) {
        for (const auto& c : container->children()) {
            const auto* obj = c->destroyed() ? nullptr : c->GetComponent<BattleCardObj>();
            if (obj != nullptr && obj->monster != nullptr) {
                ids.push_back(obj->monster->id);
            }
        }
    }
    return ids;
}

TimerScript* TimerOf(const Ref<GameObject>& timeText) {
    return timeText ? timeText->GetComponent<TimerScript>() : nullptr;
}

} // namespace

bool BattleManager::Suspends() const {
    // The tutorial is practice: it neither writes nor takes a suspended run.
    return world().suspendStore() != nullptr && world().activeSceneName() == "Battle";
}

RunSnapshot BattleManager::Capture() const {
    RunSnapshot r;
    static_cast<RunState&>(r) = *this;
    if (battleMonster) {
        r.enemy = battleMonster->Stats();
    }
    for (const MonsterCard& card : battleDeck) {
        r.deck.push_back(card.id);
        r.deckLevels.push_back(card.level);
    }
    r.hand = CardIDsIn(handArea);
    const std::vector<int> held = CardIDsIn(holderArea);
    r.held = held.empty() ? -1 : held.front();
    if (const TimerScript* timer = TimerOf(timeText)) {
        r.timerMinute = timer->minute;
        r.timerSeconds = timer->seconds;
        r.timerOldSeconds = timer->oldSeconds;
    }
    r.random = world().random().State();
    r.runID = runID_;
    r.mark = int(journal_.choices.size());
    r.runLevels = journal_.levels;
    r.dailyDate = dailyDate_;
    return r;
}

void BattleManager::BeginJournal(const RunSetup& setup, const RunJournal* from) {
    if (from != nullptr) {
        journal_ = *from;
        journal_.choices.clear();
        world().random().Seed(journal_.seed);
        return;
    }
    journal_ = {};
    // The run's own sequence: from here every draw of the run follows from this seed and the choices.
    journal_.seed = setup.seed ? *setup.seed : world().random().Next();
    world().random().Seed(journal_.seed);
    const bool issued = setup.seed && !setup.issuedRun.empty();
    journal_.offline = !issued;
    journal_.content = CsvReader::instanceCSVR && !CsvReader::instanceCSVR->contentVersion().empty()
                           ? CsvReader::instanceCSVR->contentVersion()
                           : ContentVersion("", "", "");
    journal_.dungeon = setup.dungeonID;
    journal_.criRatio = runCriRatio;
    journal_.daily = setup.dailyDate;
    journal_.deck = setup.deck;
    // Every card's level as the run takes it: the player's own, or in the day's challenge the same for
    // everyone; the deck's cards at the levels they came in with.
    if (cardDatabase) {
        const auto& cards = cardDatabase->cards;
        journal_.levels.assign(cards.size(), 1);
        for (std::size_t id = 0; id < cards.size(); ++id) {
            if (setup.Daily()) {
                journal_.levels[id] = DailyChallenge::RewardLevel(cards[id].rarity);
            } else if (gameData && id < gameData->cardLevel.size()) {
                journal_.levels[id] = gameData->cardLevel[id];
            }
        }
        for (const DeckSlot& slot : setup.deck) {
            if (slot.id >= 0 && std::size_t(slot.id) < cards.size()) {
                journal_.levels[std::size_t(slot.id)] = slot.level;
            }
        }
    }
    // Only the real battle is one of the player's runs; the tutorial is practice.
    if (gameData && world().activeSceneName() == "Battle") {
        runID_ = gameData->lastRunID + 1;
        gameData->lastRunID = runID_;
        gameData->runID = runID_;
        gameData->runMark = 0;
    }
    // A seed the leaderboard handed out belongs to the run it issued it for; the run goes by that id there.
    journal_.run = issued ? setup.issuedRun : std::to_string(runID_);
}

// The run's journal file, begun with the run's first turn: before it the player has seen nothing of the run,
// so a battle left that early keeps nothing (as ever), and from it on every choice has a line to go to.
void BattleManager::BeginJournalFile() {
    if (choiceFile_ || !Suspends()) {
        return;
    }
    SaveStore& store = *world().suspendStore();
    const std::string path = SuspendedRun::ChoicesPath(store.FilePath());
    choiceFile_ = AppendFile::Create(
        path, SuspendedRun::HeaderLine(journal_, runID_, SuspendedRun::FolderName(world().dataFolder())),
        store.writer());
    if (!choiceFile_) {
        world().log().Error("ランの記録を始められない: " + path);
        return;
    }
    // Whatever came before the first turn (nothing but a retirement can) goes in behind the start.
    for (const RunChoice& c : journal_.choices) {
        choiceFile_->Append(c.Text());
    }
}

void BattleManager::ContinueRun(const SuspendedRun::Found& found) {
    runID_ = found.runID;
    const auto& all = found.journal.choices;
    std::vector<RunChoice> pending(all.begin() + std::ptrdiff_t(std::min(found.mark, all.size())), all.end());
    if (found.fromStart) {
        OpenNewRun(&found.journal);
    } else {
        journal_ = found.journal;
        journal_.choices.resize(found.mark);
        ResumeRun(found.run);
    }
    if (gameData) {
        gameData->runID = runID_;
        gameData->lastRunID = std::max(gameData->lastRunID, runID_);
    }
    SaveStore& store = *world().suspendStore();
    choiceFile_ = AppendFile::Open(SuspendedRun::ChoicesPath(store.FilePath()), store.writer());
    retireAfterReplay_ = found.run.givenUp;
    world().log().Info("中断したランを再開: ラン " + std::to_string(runID_) + " 選択 " +
                       std::to_string(journal_.choices.size()) + " + " + std::to_string(pending.size()));
    Replay(std::move(pending));
}

// The turn has started and nothing of it is drawn yet: the run is kept as it stands, and the profile with
// it, so the reward cards' copies and the run that holds them always reach the files together.
void BattleManager::SuspendAtTurnStart() {
    if (!Suspends()) {
        return;
    }
    BeginJournalFile();
    turnStart_ = Capture();
    SuspendedRun::Write(*world().suspendStore(), *turnStart_);
    if (gameData) {
        // How far the run got, so a copy of it from before this turn is never taken for it.
        gameData->runID = runID_;
        gameData->runMark = turnStart_->mark;
        gameData->DataSave();
    }
}

// Closing goes back to the start of the turn: the file is written again from that turn's snapshot, and the
// profile as it was saved with it (what the turn changed since is played again after the resume). A run that
// is over has no file left; its gold and cards are in the profile, which is saved.
void BattleManager::KeepForClosing() {
    if (!Suspends()) {
        return;
    }
    if (runOver_) {
        if (gameData) {
            gameData->DataSave();
        }
        return;
    }
    if (turnStart_) {
        SuspendedRun::Write(*world().suspendStore(), *turnStart_);
        world().saveStore().Save();
    }
}

void BattleManager::OnApplicationPause() {
    KeepForClosing();
}

void BattleManager::OnApplicationQuit() {
    KeepForClosing();
}

void BattleManager::EndSuspendedRun() {
    turnStart_.reset();
    choiceFile_.reset();
    if (Suspends()) {
        SuspendedRun::Discard(world());
    }
}

void BattleManager::ResumeRun(const RunSnapshot& r) {
    static_cast<RunState&>(*this) = r;
    dailyDate_ = r.dailyDate;
    // The battle was counted when it began; only the profile's notion of the chosen dungeon follows it.
    if (gameData) {
        gameData->dungeonID = dungeonID;
    }
    std::vector<DeckSlot> deck;
    for (std::size_t i = 0; i < r.deck.size(); ++i) {
        deck.push_back({r.deck[i], r.deckLevels[i]});
    }
    // The deck the run took in leads its battle deck, with the levels it joined at; each reward card taken
    // was added behind it.
    const std::size_t takenIn = deck.size() - std::min(deck.size(), rewardCardID.size());
    SetUpRun(deck, {deck.begin(), deck.begin() + std::ptrdiff_t(takenIn)});
    if (battleMonster) {
        battleMonster->Resume(monsterDatabase->monsters[std::size_t(monsterRow)], r.enemy);
    }
    SetShown(enemyView, true);
    RestoreHand(r);
    ShowClearTimer();
    if (TimerScript* timer = TimerOf(timeText)) {
        timer->minute = r.timerMinute;
        timer->seconds = r.timerSeconds;
        timer->oldSeconds = r.timerOldSeconds;
        timer->ShowTime();
    }
    world().random().SetState(r.random);
    turnStart_ = r;
    // The turn opens again where it was saved: after its start step, with its banner leading to the draw.
    ComboCount(0);
    ChainCount(0);
    beforeNumber = nowNumber = 0;
    SetShown(playerTrunText, true);
    world().log().Info("中断したランを再開: WAVE " + std::to_string(waveCount) + " ターン " +
                       std::to_string(turnNum));
}

void BattleManager::RestoreHand(const RunSnapshot& r) {
    auto& cards = cardDatabase->cards;
    if (handArea) {
        for (const int id : r.hand) {
            GameObject& card = MakeCardObject(cards[std::size_t(id)], *handArea);
            if (GameObject* number = card.Find("Text")) {
                world().Destroy(*number);
            }
        }
        if (handAreaAdjuster) {
            handAreaAdjuster->HandAreaAjustment();
        }
    }
    if (r.held >= 0 && holderArea) {
        GameObject& card = MakeCardObject(cards[std::size_t(r.held)], *holderArea);
        if (GameObject* number = card.Find("Text")) {
            world().Destroy(*number);
        }
    }
    ApCount(r.apCount);
    if (turnEndButton) {
        turnEndButton->gameObject().SetActive(false); // as at every turn start: it waits for the play phase
    }
}

} // namespace zt
