/*
 * Keeps the player's profile in memory between the save store and the rest of the game. Awake
 * reads the stored values and clamps the counters on the way; Start then fits the per-card lists
 * and the deck to the card table, works out the critical ratio and resets the daily values when
 * the day has changed. That order matters: the table is usable only once CsvReader has loaded it,
 * and the daily reset saves the profile, so the lists must be fitted before it. DataSave writes
 * the fields back, and TakeRunSetup produces the setup for one run.
 */
#include "data/GameData.h"

#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/DungeonRules.h"
#include "data/InitialProfile.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RegisteredInstance.h"
#include "platform/Saturating.h"
#include "platform/SaveStore.h"
#include "platform/SaveValueText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_set>

namespace zt {

// These lists are more than starting values: DataLoad passes them to the store as the fallback for
// keys the save does not have.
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
    // Lists fitted to a table that stopped loading part way would lose the cards past that point at the next
    // save; a refused table leaves them as the file has them.
    if (CsvReader::TablesReady()) {
        // When the tables are not ready the reference stays as it is, and FitListsToTable takes a
        // null table to mean that no length may change.
        cardDatabase = CardDatabase::instanceCDB;
    }
    // Has to precede DayCheck, which may write the profile; the lists would otherwise be saved
    // unfitted.
    FitListsToTable();
    CriCalc();
    DayCheck();
}

namespace {

// Every key the profile reads and writes, in the order DataLoad reads them.
const std::vector<std::string>& ProfileKeys() {
    // A key that DataSave writes but this list lacks would be dropped by the next DataLoad before
    // it could be read.
    static const std::vector<std::string> keys{"gold",
                                               "updateCount",
                                               "day",
                                               "tutorialFlag",
                                               "clearFlag",
                                               "deckID",
                                               "cardStack",
                                               "cardLevel",
                                               "buyCount",
                                               "bestScore",
                                               "clearTurn",
                                               "totalDamage",
                                               "turnDamage",
                                               "maxChain",
                                               "maxCombo",
                                               "clearMinute",
                                               "clearSeconds",
                                               "dailyPlayNum",
                                               "dailyUpdateCount",
                                               "dailyMaxFloor",
                                               "dailyMaxChain",
                                               "dailyMaxCombo",
                                               "dailyClearCount",
                                               "dailyMissionReceiveID",
                                               "rankingFloor",
                                               "dailyChallengeDate",
                                               "dailyChallengeState",
                                               "dailyChallengeFloor",
                                               "runID",
                                               "runMark",
                                               "lastRunID",
                                               "endedRunID"};
    return keys;
}

} // namespace

// Reads a number and pulls it to the nearer bound when it lies outside: a stored day of 40 becomes
// 31. The change is logged and noted as damage under its key. An absent key reads as 0, which lies
// within the ranges DataLoad asks for, so a new profile raises no warning.
int GameData::LoadInt(const char* key, int low, int high) {
    const int value = store().GetInt(key, 0);
    if (value >= low && value <= high) {
        return value;
    }
    const int kept = std::clamp(value, low, high);
    world().log().Warning(std::string("セーブデータの値を範囲内に: ") + key + " " + std::to_string(value) +
                          " → " + std::to_string(kept));
    store().NoteDamage(key);
    return kept;
}

float GameData::LoadFloat(const char* key, float low, float high) {
    const float value = store().GetFloat(key, 0);
    // NaN fails both comparisons and so reaches the repair below.
    if (value >= low && value <= high) {
        return value;
    }
    // std::clamp would hand NaN straight back, so it is replaced by 0 first.
    const float kept = std::isnan(value) ? 0.0f : std::clamp(value, low, high);
    world().log().Warning(std::string("セーブデータの値を範囲内に: ") + key + " " + FormatSaveFloat(value) +
                          " → " + FormatSaveFloat(kept));
    store().NoteDamage(key);
    return kept;
}

void GameData::DataLoad() {
    SaveStore& s = store();
    // Keys of no one are not carried from save to save: a file padded with them would only grow.
    s.KeepOnly(ProfileKeys());
    gold = LoadInt("gold", 0, kMaxGold);
    updateCount = LoadInt("updateCount", 0, kMaxCount);
    // 0 matches no day of the month, so a profile without a stored day goes through the daily
    // reset at its first DayCheck.
    day = LoadInt("day", 0, 31);
    tutorialFlag = s.GetInt("tutorialFlag", 0);
    clearFlag = LoadInt("clearFlag", 0, 1);
    // The lists are taken as stored here, because their proper length depends on the card table;
    // FitListsToTable puts them in order at Start.
    deckID = s.GetIntList("deckID", deckID);
    cardStack = s.GetIntList("cardStack", cardStack);
    cardLevel = s.GetIntList("cardLevel", cardLevel);
    buyCount = s.GetIntList("buyCount", buyCount);
    bestScore = LoadFloat("bestScore", 0.0f, 4.0f);
    clearTurn = LoadInt("clearTurn", 0, kMaxCount);
    totalDamage = LoadInt("totalDamage", 0, kMaxCount);
    turnDamage = LoadInt("turnDamage", 0, kMaxCount);
    maxChain = LoadInt("maxChain", 0, kMaxCount);
    maxCombo = LoadInt("maxCombo", 0, kMaxCount);
    clearMinute = LoadInt("clearMinute", 0, kMaxCount);
    clearSeconds = LoadFloat("clearSeconds", 0.0f, 59.999f);
    dailyPlayNum = LoadInt("dailyPlayNum", 0, kMaxCount);
    dailyUpdateCount = LoadInt("dailyUpdateCount", 0, kMaxCount);
    dailyMaxFloor = LoadInt("dailyMaxFloor", 0, kMaxCount);
    dailyMaxChain = LoadInt("dailyMaxChain", 0, kMaxCount);
    dailyMaxCombo = LoadInt("dailyMaxCombo", 0, kMaxCount);
    dailyClearCount = LoadInt("dailyClearCount", 0, kMaxCount);
    dailyMissionReceiveID = s.GetIntList("dailyMissionReceiveID", dailyMissionReceiveID);
    rankingFloor = LoadInt("rankingFloor", 0, kMaxCount);
    dailyChallengeDate = LoadInt("dailyChallengeDate", 0, 99991231);
    dailyChallengeState = LoadInt("dailyChallengeState", 0, 2);
    dailyChallengeFloor = LoadInt("dailyChallengeFloor", 0, kMaxCount);
    // Read before the other two run ids because it is their upper bound: with 7 here, a stored
    // runID of 9 is brought down to 7.
    lastRunID = LoadInt("lastRunID", 0, kMaxCount);
    endedRunID = LoadInt("endedRunID", 0, lastRunID);
    runID = LoadInt("runID", 0, lastRunID);
    runMark = LoadInt("runMark", 0, kMaxCount);
}

// The sum stops at kMaxGold instead of overflowing. A negative amount takes gold away.
void GameData::AddGold(int amount) {
    gold = SaturatingAdd(gold, amount, INT_MIN, kMaxGold);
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
    // A date of 0 means no daily challenge has been recorded; its three keys are then not written,
    // and load as 0.
    if (dailyChallengeDate != 0) {
        s.SetInt("dailyChallengeDate", dailyChallengeDate);
        s.SetInt("dailyChallengeState", dailyChallengeState);
        s.SetInt("dailyChallengeFloor", dailyChallengeFloor);
    }
    // The runs' ledger follows the profile's own keys, from the first run on: a profile that never played
    // a run is the file it always was.
    if (lastRunID > 0) {
        s.SetInt("runID", runID);
        s.SetInt("runMark", runMark);
        s.SetInt("lastRunID", lastRunID);
        s.SetInt("endedRunID", endedRunID);
    }
    s.Save();
}

// Hands out the setup for the next run: a prepared one if nextRun holds it, otherwise one built
// from the current dungeon, critical ratio and deck.
RunSetup GameData::TakeRunSetup() {
    if (nextRun) {
        RunSetup setup = std::move(*nextRun);
        // Moving from an optional leaves it engaged, so without the reset the next run would
        // receive the emptied setup instead of one built from the profile.
        nextRun.reset();
        return setup;
    }
    RunSetup setup;
    setup.dungeonID = dungeonID;
    setup.criRatio = criRatio;
    for (const int id : deckID) {
        // An id that cardLevel does not cover gets level 0 rather than a read past the list: with
        // 40 levels, ids 0 to 39 have one and 40 does not.
        const bool known = id >= 0 && std::size_t(id) < cardLevel.size();
        setup.deck.push_back({id, known ? cardLevel[std::size_t(id)] : 0});
    }
    return setup;
}

// criRatio is derived and not saved, so this must run again whenever updateCount changes. Three
// level-ups give 103.
void GameData::CriCalc() {
    criRatio = DungeonRules::CriRatioAfter(updateCount);
}

// Clears the day's counters and leaves the writing to BuyReset, which saves the whole profile. The
// lifetime records and the daily challenge fields are not touched.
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

// Sets each card's purchase count to 0 but keeps the list's length, since it is indexed by card
// id, and then saves.
void GameData::BuyReset() {
    std::fill(buyCount.begin(), buyCount.end(), 0);
    DataSave();
}

void GameData::DayCheck() {
    const int today = world().clock().Today().day;
    if (today != day) {
        // Stored before the reset because the reset saves: with the old day in the file, the next
        // start would clear the counters again.
        day = today;
        DailyReset();
    }
}

// Screens index the per-card lists by card id: an older save with short lists is padded, and entries beyond
// the table (a damaged save) are dropped, as are values outside the range the rules compute with.
void GameData::FitListsToTable() {
    const CardDatabase* db = cardDatabase.Get();
    // Without a table (it failed to load) only the lengths stay as they are.
    const std::size_t n = db != nullptr ? db->cards.size() : 0;
    // With a table of 50 cards, a list of 60 loses its last 10 entries and one of 45 gains 5 pads.
    // Cut entries and clamped values are noted as damage; padding is not, as it is expected of an
    // older save.
    const auto fit = [&](std::vector<int>& list, const char* key, int pad, int high) {
        // Without the n > 0 test, a missing table would look like one with no cards and empty the
        // player's lists.
        if (n > 0 && list.size() > n) {
            world().log().Warning(std::string("セーブデータの") + key + "がカード表より長いので " +
                                  std::to_string(list.size() - n) + " 件を捨てました");
            store().NoteDamage(key);
            list.resize(n);
        }
        if (list.size() < n) {
            list.resize(n, pad);
        }
        // Runs even without a table, since the value ranges do not depend on it.
        for (int& value : list) {
            if (value < 0 || value > high) {
                value = std::clamp(value, 0, high);
                store().NoteDamage(key);
            }
        }
    };
    fit(cardStack, "cardStack", 0, kMaxCount);
    fit(buyCount, "buyCount", 0, kMaxBuyCount);
    // Added cards begin at the starting level, whereas a stored negative level is raised only to
    // 0.
    fit(cardLevel, "cardLevel", InitialProfile::kStartingLevel, kMaxLevel);
    FitDeck(n);
    // Each mission's reward is taken once a day: a received id twice, or thousands, means nothing more.
    std::vector<int> received;
    std::unordered_set<int> seen;
    for (const int id : dailyMissionReceiveID) {
        // insert reports whether the id is new, so the first occurrence of each is kept and the
        // order is preserved.
        if (seen.insert(id).second) {
            received.push_back(id);
        }
    }
    // A difference in size means duplicates were dropped; otherwise the list stays untouched and
    // no damage is noted.
    if (received.size() != dailyMissionReceiveID.size()) {
        store().NoteDamage("dailyMissionReceiveID");
        dailyMissionReceiveID = std::move(received);
    }
}

// The deck has a fixed number of slots, each naming a card of the table.
void GameData::FitDeck(std::size_t cardCount) {
    const std::vector<int> initial = InitialProfile::Deck();
    if (deckID.empty()) {
        world().log().Warning("デッキが空のため初期デッキに戻しました");
        // An empty deck is refilled before the later steps, so these starting cards are checked
        // against the table as well.
        deckID = initial;
    }
    // The initial deck sets the largest number of slots; cards beyond it are cut from the end.
    if (deckID.size() > initial.size()) {
        world().log().Warning("デッキが " + std::to_string(initial.size()) + " 枚を超えるので " +
                              std::to_string(deckID.size() - initial.size()) + " 枚を捨てました");
        store().NoteDamage("deckID");
        deckID.resize(initial.size());
    }
    // With no table there is nothing to judge the ids by, so the deck is left as stored.
    for (std::size_t slot = 0; slot < deckID.size() && cardCount > 0; ++slot) {
        if (deckID[slot] < 0 || std::size_t(deckID[slot]) >= cardCount) {
            // A slot with an unknown card gets back the card the initial deck has there, or card 0
            // if the table is too short even for that one. The other slots keep the player's
            // choice.
            int replacement = initial[slot % initial.size()];
            if (std::size_t(replacement) >= cardCount) {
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
