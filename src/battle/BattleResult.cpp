// How a run ends on the result screen: the floor record, the reward cards and their gold, the doubled reward.
#include "battle/BattleManager.h"
#include "battle/RunEnd.h"
#include "battle/SuspendedRun.h"
#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/DailyRewards.h"
#include "data/DungeonRules.h"
#include "data/GameData.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"
#include "platform/AppendFile.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "record/HistoryCodec.h"
#include "record/RunLog.h"
#include "shell/GoogleServiceManager.h"
#include "shell/ShareController.h"
#include "shell/VideoNotice.h"

#include <algorithm>

namespace zt {

void BattleManager::Result(bool result) {
    runOver_ = true;
    playerActionTurn = false;
    if (resultPanel) {
        resultPanel->SetActive(true);
    }
    if (!result && battleResultText) {
        battleResultText->SetText("STAGE FAILED");
    }
    if (dailyDate_) {
        DailyResult();
    } else if (dungeonID == DungeonRules::kRankingDungeon) {
        if (battleResultText) {
            battleResultText->SetText("記録: " + std::to_string(waveCount) + "F");
        }
        BestScoreCheck(waveCount);
    }
    // The day's challenge pays its fixed sum; its reward cards were the run's alone, never the collection's.
    for (std::size_t k = 0; k < rewardCardID.size() && !dailyDate_; ++k) {
        ShowResultCard(rewardCardID[k]);
    }
    rewardGold =
        dailyDate_ ? DailyRewards::Gold(waveCount) : DungeonRules::RewardCardsGold(int(rewardCardID.size()));
    // The list reads in id order: names are the ids with a leading zero below 10.
    if (getCardsArea) {
        std::vector<GameObject*> cards;
        for (const auto& c : getCardsArea->children()) {
            cards.push_back(c.get());
        }
        std::stable_sort(cards.begin(), cards.end(),
                         [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
        for (std::size_t i = 0; i < cards.size(); ++i) {
            cards[i]->SetSiblingIndex(int(i));
        }
    }
    if (rewardGoldText) {
        rewardGoldText->SetText(std::to_string(rewardGold));
    }
    // Every ending but a clear comes through here, so this is where they reach the profile and the run log.
    LogRun(runEnding, std::nullopt, std::nullopt, rewardGold);
}

// The day's floor is the day's own record: it never counts for the ranking dungeon's (another deck played
// it), and it is written at once, so the day's one attempt stays ended whatever happens next. Reporting it to
// the daily board is the leaderboard client's; the board's answer comes back through DailyRank.
void BattleManager::DailyResult() {
    if (battleResultText) {
        battleResultText->SetText(DailyChallenge::ResultText(*dailyDate_, waveCount));
    }
    if (gameData) {
        DailyAttempt::Finish(*gameData, world().saveStore(), *dailyDate_, waveCount);
    }
    // Every finished attempt goes to the day's board (not only a best: the day has one attempt).
    GoogleServiceManager::ReportDailyResult(world(), waveCount, journal_.ToJson().dump());
    // A fixed payment: no video doubles it.
    if (rewardButton) {
        rewardButton->gameObject().SetActive(false);
    }
    if (resultPanel) {
        if (GameObject* caption = resultPanel->Find("Box/CardsCaption")) {
            caption->SetActive(false);
        }
        if (GameObject* share = resultPanel->Find("Box/ShareButton")) {
            if (auto* controller = share->GetComponent<ShareController>()) {
                controller->shareText = DailyChallenge::ShareText(*dailyDate_, waveCount);
            }
        }
    }
}

void BattleManager::DailyRank(int rank) {
    if (dailyDate_ && runOver_ && battleResultText) {
        battleResultText->SetText(DailyChallenge::ResultText(*dailyDate_, waveCount, rank));
    }
}

void BattleManager::LogRun(RunEnding ending, std::optional<float> score, std::optional<ClearTime> clearTime,
                           int gold) {
    if (endLogged_) {
        return;
    }
    endLogged_ = true;
    RunRecord run;
    run.dungeon = dungeonID == DungeonRules::kRankingDungeon ? DungeonRules::kRankingDungeon
                                                             : DungeonRules::kNormalDungeon;
    run.ending = ending;
    run.reach = waveCount;
    run.turns = turnNum;
    run.totalDamage = totalDamage;
    run.turnDamage = turnDamage;
    run.maxChain = maxChain;
    run.maxCombo = maxCombo;
    run.score = score;
    run.clearTime = clearTime;
    run.deck = deckTakenIn_;
    run.rewards = rewardCardID;
    run.plays = cardPlays;
    run.gold = gold;
    run.daily = dailyDate_;
    if (runID_ != 0) {
        run.extra = nlohmann::json{{"runID", runID_}};
    }
    const RunEnd end = EndOf(ending, score, clearTime, gold, run);
    // The tutorial battle is practice, not a run of the player's: its gold and cards go to the profile as
    // they always did, and nothing is logged.
    if (world().activeSceneName() != "Battle") {
        if (gameData) {
            ApplyRunEnd(*gameData, 0, end);
        }
        return;
    }
    // The end goes into the run first, so a kill from here on leaves the next start to finish it.
    if (choiceFile_ && !choiceFile_->Append(SuspendedRun::EndLine(end))) {
        world().log().Error("ランの終わりを記録できない: " + choiceFile_->path());
    }
    if (gameData) {
        ApplyRunEnd(*gameData, runID_, end);
    }
    RunLog* log = RunLog::instanceRL.Get();
    if (log != nullptr) {
        loggedRun_ = log->Record(std::move(run));
    }
    if (Suspends()) {
        // Only once the profile and the run log hold the end may the run that carries it go.
        world().saveStore().Flush();
        if (log != nullptr) {
            log->Flush();
        }
    }
    EndSuspendedRun();
}

RunEnd BattleManager::EndOf(RunEnding ending, std::optional<float> score, std::optional<ClearTime> clearTime,
                            int gold, const RunRecord& record) const {
    RunEnd e;
    e.ending = ending;
    e.gold = gold;
    // The day's challenge is played with its own cards, and its floor is the day's record alone.
    if (!dailyDate_) {
        e.cards = rewardCardID;
        e.floor = dungeonID == DungeonRules::kRankingDungeon ? waveCount : 0;
    }
    e.daily = dailyDate_;
    e.dailyFloor = waveCount;
    e.cleared = ending == RunEnding::Cleared;
    e.score = score.value_or(0.0f);
    e.figures = *this;
    if (clearTime) {
        e.clearMinute = clearTime->minute;
        e.clearSeconds = clearTime->seconds;
    }
    e.record = EncodeRun(record);
    return e;
}

void BattleManager::ShowResultCard(int cardID) {
    if (!getCardsArea || !cardDatabase || cardID < 0 || std::size_t(cardID) >= cardDatabase->cards.size()) {
        return;
    }
    const MonsterCard& card = cardDatabase->cards[std::size_t(cardID)];
    GameObject& clone = world().Instantiate(getCardObj, getCardsArea.Get());
    clone.SetName((cardID <= 9 ? "0" : "") + std::to_string(cardID));
    ShowCardFace(clone, card); // its picture at its own size, scaled into the card's window
}

void BattleManager::BestScoreCheck(int score) {
    if (!gameData || score <= gameData->rankingFloor) {
        return;
    }
    gameData->rankingFloor = score;
    SaveStore& store = world().saveStore();
    store.SetInt("rankingFloor", score);
    store.Save();
    // The record goes with the run that made it, for the leaderboard to replay.
    GoogleServiceManager::AndroidUpdateLeaderboard(world(), score, journal_.ToJson().dump());
    NewRecord();
}

void BattleManager::NewRecord() {
    if (newRecordObj) {
        newRecordObj->SetActive(true);
    }
}

void BattleManager::AddShow() {
    // The offer is spent only by a video that shows; without one the button stays for a later try.
    if (ShowRewardOrNotice(world(), videoNotice) && rewardButton) {
        rewardButton->SetInteractable(false);
    }
}

void BattleManager::RewardReceive(double /*amount*/) {
    if (!gameData || dailyDate_) {
        return;
    }
    for (const int id : rewardCardID) {
        if (id >= 0 && std::size_t(id) < gameData->cardStack.size()) {
            gameData->cardStack[std::size_t(id)] += 1;
        }
        ShowResultCard(id);
    }
    gameData->AddGold(rewardGold);
    // The run's end is in the profile already; this payout comes after it, and is kept at once.
    gameData->DataSave();
    if (RunLog* log = RunLog::instanceRL.Get(); log != nullptr && loggedRun_ != 0) {
        log->AddGold(loggedRun_, rewardGold);
    }
    rewardGold *= 2;
    if (rewardGoldText) {
        rewardGoldText->SetText(std::to_string(rewardGold));
        rewardGoldText->SetColor({1, 0, 0, 1});
    }
}

void BattleManager::RetirePanelOn() {
    if (runOver_) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    if (retirePanel) {
        retirePanel->SetActive(true);
        // The interim score sits in the panel's box with the rest of its content.
        if (GameObject* score = retirePanel->Find("Box/Score")) {
            score->SetActive(gameData && gameData->clearFlag == 1 &&
                             dungeonID == DungeonRules::kNormalDungeon);
        }
    }
}

void BattleManager::RetirePanelOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    if (retirePanel) {
        retirePanel->SetActive(false);
    }
}

void BattleManager::Retire() {
    if (retirePanel) {
        retirePanel->SetActive(false);
    }
    if (!runOver_) {
        runEnding = RunEnding::Retired;
        Commit({RunChoice::Kind::Retire, -1, waveCount, turnNum});
    }
    StageFailed();
}

} // namespace zt
