// How a run ends on the result screen: the floor record, the reward cards and their gold, the doubled reward.
#include "battle/BattleManager.h"
#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/DailyRewards.h"
#include "data/GameData.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "record/RunLog.h"
#include "shell/GoogleServiceManager.h"
#include "shell/ShareController.h"
#include "shell/VideoNotice.h"

#include <algorithm>

namespace zt {

void BattleManager::Result(bool result) {
    runOver_ = true;
    EndSuspendedRun();
    playerActionTurn = false;
    if (resultPanel) {
        resultPanel->SetActive(true);
    }
    if (!result && battleResultText) {
        battleResultText->SetText("STAGE FAILED");
    }
    if (dailyDate_) {
        DailyResult();
    } else if (dungeonID == 1) {
        if (battleResultText) {
            battleResultText->SetText("記録: " + std::to_string(waveCount) + "F");
        }
        BestScoreCheck(waveCount);
    }
    rewardGold = 0;
    // The day's challenge pays its fixed sum; its reward cards were the run's alone, never the collection's.
    for (std::size_t k = 0; k < rewardCardID.size() && !dailyDate_; ++k) {
        ShowResultCard(rewardCardID[k]);
        rewardGold += 50 * int(k);
    }
    if (dailyDate_) {
        rewardGold = DailyRewards::Gold(waveCount);
    }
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
    if (gameData) {
        gameData->AddGold(rewardGold);
    }
    // Every ending but a clear comes through here, so this is where they reach the run log.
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
    RunLog* log = RunLog::instanceRL.Get();
    // The tutorial battle is practice, not a run of the player's.
    if (log == nullptr || loggedRun_ != 0 || world().activeSceneName() != "Battle") {
        return;
    }
    RunRecord run;
    run.dungeon = dungeonID == 1 ? 1 : 0;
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
    loggedRun_ = log->Record(std::move(run));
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
    GoogleServiceManager::AndroidUpdateLeaderboard(world(), score);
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
            score->SetActive(gameData && gameData->clearFlag == 1 && dungeonID == 0);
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
    }
    StageFailed();
}

} // namespace zt
