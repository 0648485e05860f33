#pragma once

#include "data/RunSetup.h"
#include "platform/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace zt {

class CardDatabase;
class SaveStore;

// The player profile: every value that outlives a screen. One instance for the whole process; screens read
// and change the fields directly and ask it to save.
class GameData : public Component {
public:
    static inline Ref<GameData> instanceGD;

    // The ranges a value read from the save is brought into. Each leaves headroom for what the rules add to
    // it or make of it: prices and level-up costs from levels and buy counts, criRatio from updateCount, a
    // count raised by one per event.
    static constexpr int kMaxGold = 999999999;
    static constexpr int kMaxCount = 999999999;
    static constexpr int kMaxLevel = 9999;
    static constexpr int kMaxBuyCount = 999999;

    Ref<CardDatabase> cardDatabase;
    int gold = 0;
    std::vector<int> deckID;
    std::vector<int> cardStack;
    std::vector<int> cardLevel;
    std::vector<int> buyCount;
    float criRatio = 0.0f;
    float baseHP = 0.0f;
    int hp = 0;
    int updateCount = 0;
    int dungeonID = 0;
    int tutorialFlag = 0;
    int day = 0;
    int clearFlag = 0;
    float bestScore = 0.0f;
    int clearTurn = 0;
    int totalDamage = 0;
    int turnDamage = 0;
    int maxChain = 0;
    int maxCombo = 0;
    int clearMinute = 0;
    float clearSeconds = 0.0f;
    int dailyPlayNum = 0;
    int dailyUpdateCount = 0;
    int dailyMaxFloor = 0;
    int dailyMaxChain = 0;
    int dailyMaxCombo = 0;
    int dailyClearCount = 0;
    std::vector<int> dailyMissionReceiveID;
    int rankingFloor = 0;
    // The runs: the one in progress (0 none) and how many choices it had made when the profile was last
    // saved with it, the last run number given out (numbers never repeat) and the last run whose end was
    // applied here. A run's cards and gold reach the profile only with its end, once: a second application
    // of the same run is seen by its number.
    int runID = 0;
    int runMark = 0;
    int lastRunID = 0;
    int endedRunID = 0;
    // The latest attempt at the day's challenge: its day as YYYYMMDD (0 before the first), how far it came
    // (DailyAttempt) and the floor it ended on. Saved only once there is one, so a save of a player who never
    // took the challenge is the same as before it existed.
    int dailyChallengeDate = 0;
    int dailyChallengeState = 0;
    int dailyChallengeFloor = 0;
    // What the next battle takes in when it is not the profile's own deck (the day's challenge); the battle
    // takes it once. Not saved, like dungeonID.
    std::optional<RunSetup> nextRun;

    GameData();

    void Awake() override;
    void Start() override;

    void DataLoad();
    // Adds earned gold, stopping at kMaxGold.
    void AddGold(int amount);
    void DataSave();
    // What a new battle takes in: `nextRun` once, else the chosen dungeon with the profile's deck, levels and
    // critical ratio.
    RunSetup TakeRunSetup();
    void CriCalc();
    void DailyReset();
    void BuyReset();
    // Resets the daily state when the local day of the month differs from the stored one:
    // any other day, an earlier one too; the same day number in another month counts as the same day.
    void DayCheck();

private:
    SaveStore& store() const;
    int LoadInt(const char* key, int low, int high);
    float LoadFloat(const char* key, float low, float high);
    void FitListsToTable();
    void FitDeck(std::size_t cardCount);
};

} // namespace zt
