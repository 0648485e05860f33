#include "data/GameData.h"

#include "data/CardDatabase.h"
#include "data/InitialProfile.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RegisteredInstance.h"
#include "platform/SaveStore.h"

#include <algorithm>

namespace zt {

GameData::GameData()
    : deckID(InitialProfile::Deck()), cardStack(InitialProfile::CardStack()),
      cardLevel(InitialProfile::CardLevel()), buyCount(InitialProfile::BuyCount()) {}

SaveStore& GameData::store() const {
    return world().saveStore();
}

void GameData::Awake() {
    RegisterOrDiscard(instanceGD, *this);
    DataLoad(); // a discarded newcomer loads too; nothing reads its values
}

void GameData::Start() {
    if (!instanceGD.Is(this)) {
        return;
    }
    cardDatabase = CardDatabase::instanceCDB;
    FitListsToTable();
    CriCalc();
    DayCheck();
}

void GameData::DataLoad() {
    SaveStore& s = store();
    gold = s.GetInt("gold", 0);
    updateCount = s.GetInt("updateCount", 0);
    day = s.GetInt("day", 0);
    tutorialFlag = s.GetInt("tutorialFlag", 0);
    clearFlag = s.GetInt("clearFlag", 0);
    deckID = s.GetIntList("deckID", deckID);
    cardStack = s.GetIntList("cardStack", cardStack);
    cardLevel = s.GetIntList("cardLevel", cardLevel);
    buyCount = s.GetIntList("buyCount", buyCount);
    bestScore = s.GetFloat("bestScore", 0);
    clearTurn = s.GetInt("clearTurn", 0);
    totalDamage = s.GetInt("totalDamage", 0);
    turnDamage = s.GetInt("turnDamage", 0);
    maxChain = s.GetInt("maxChain", 0);
    maxCombo = s.GetInt("maxCombo", 0);
    clearMinute = s.GetInt("clearMinute", 0);
    clearSeconds = s.GetFloat("clearSeconds", 0);
    dailyPlayNum = s.GetInt("dailyPlayNum", 0);
    dailyUpdateCount = s.GetInt("dailyUpdateCount", 0);
    dailyMaxFloor = s.GetInt("dailyMaxFloor", 0);
    dailyMaxChain = s.GetInt("dailyMaxChain", 0);
    dailyMaxCombo = s.GetInt("dailyMaxCombo", 0);
    dailyClearCount = s.GetInt("dailyClearCount", 0);
    dailyMissionReceiveID = s.GetIntList("dailyMissionReceiveID", dailyMissionReceiveID);
    rankingFloor = s.GetInt("rankingFloor", 0);
}

void GameData::DataSave() {
    SaveStore& s = store();
    s.SetInt("gold", gold);
    s.SetInt("updateCount", updateCount);
    s.SetInt("day", day);
    s.SetInt("tutorialFlag", tutorialFlag);
    s.SetIntList("deckID", deckID);
    s.SetIntList("cardStack", cardStack);
    s.SetIntList("cardLevel", cardLevel);
    s.SetIntList("buyCount", buyCount);
    s.SetInt("clearFlag", clearFlag);
    s.SetFloat("bestScore", bestScore);
    s.SetInt("clearTurn", clearTurn);
    s.SetInt("totalDamage", totalDamage);
    s.SetInt("turnDamage", turnDamage);
    s.SetInt("maxChain", maxChain);
    s.SetInt("maxCombo", maxCombo);
    s.SetInt("clearMinute", clearMinute);
    s.SetFloat("clearSeconds", clearSeconds);
    s.SetInt("dailyPlayNum", dailyPlayNum);
    s.SetInt("dailyUpdateCount", dailyUpdateCount);
    s.SetInt("dailyMaxFloor", dailyMaxFloor);
    s.SetInt("dailyMaxChain", dailyMaxChain);
    s.SetInt("dailyMaxCombo", dailyMaxCombo);
    s.SetInt("dailyClearCount", dailyClearCount);
    s.SetIntList("dailyMissionReceiveID", dailyMissionReceiveID);
    s.SetInt("rankingFloor", rankingFloor);
    s.Save();
}

void GameData::CriCalc() {
    criRatio = float(updateCount + 100);
}

void GameData::DailyReset() {
    dailyPlayNum = 0;
    dailyUpdateCount = 0;
    dailyMaxFloor = 0;
    dailyMaxChain = 0;
    dailyMaxCombo = 0;
    dailyClearCount = 0;
    // Emptied before the save below, so yesterday's collected missions never reach the new day's file.
    dailyMissionReceiveID.clear();
    BuyReset();
}

void GameData::BuyReset() {
    std::fill(buyCount.begin(), buyCount.end(), 0);
    DataSave();
}

void GameData::DayCheck() {
    const int today = world().clock().Today().day;
    if (today != day) {
        day = today;
        DailyReset();
    }
}

// Screens index the per-card lists by card id: an older or damaged save with short lists is padded, and a
// deck slot naming no card takes the starting deck's card for that slot.
void GameData::FitListsToTable() {
    const CardDatabase* db = cardDatabase.Get();
    if (db == nullptr || db->cards.empty()) {
        return;
    }
    const std::size_t n = db->cards.size();
    const auto pad = [n](std::vector<int>& list, int value) {
        if (list.size() < n) {
            list.resize(n, value);
        }
    };
    pad(cardStack, 0);
    pad(buyCount, 0);
    pad(cardLevel, InitialProfile::kStartingLevel);
    const std::vector<int> initial = InitialProfile::Deck();
    if (deckID.empty()) {
        world().log().Warning("デッキが空のため初期デッキに戻しました");
        deckID = initial;
    }
    for (std::size_t slot = 0; slot < deckID.size(); ++slot) {
        if (deckID[slot] < 0 || std::size_t(deckID[slot]) >= n) {
            int replacement = initial[slot % initial.size()];
            if (std::size_t(replacement) >= n) {
                replacement = 0;
            }
            world().log().Warning("デッキの" + std::to_string(slot) + "番目のカード " +
                                  std::to_string(deckID[slot]) + " は存在しないため " +
                                  std::to_string(replacement) + " に戻しました");
            deckID[slot] = replacement;
        }
    }
}

} // namespace zt
