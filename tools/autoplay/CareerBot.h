#pragma once

#include "autoplay/SkillSense.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zt {

class FakeClock;
class GameData;
class GameObject;
class Random;
class UiDriver;
struct RunReport;

struct CareerOptions {
    int days = 30;
    int battlesPerDay = 3;
};

// One day of the career and where the profile stood at its end.
struct CareerDay {
    int day = 0;
    std::string date;
    int battles = 0;
    int rankingRuns = 0;
    int clears = 0;
    int stuck = 0;
    int broken = 0;    // battle rules the bot saw broken (each is logged as a warning)
    int bestWave = 0;  // normal dungeon, today
    int bestFloor = 0; // ranking dungeon, today
    int missions = 0;
    int levelUps = 0;
    int copiesBought = 0;
    int videos = 0;
    int deckChanges = 0;
    int goldFromBattles = 0;
    int goldFromMissions = 0;
    int goldOnLevels = 0;
    int goldOnCopies = 0;
    // The profile at the end of the day.
    int gold = 0;
    int totalLevelUps = 0;
    float criRatio = 0;
    int totalClears = 0;
    float bestScore = 0;
    int rankingFloor = 0;
    int cardsOwned = 0;
    std::vector<int> deck;
    std::vector<int> deckLevels; // slot by slot
};

// How much one skill was used over the career.
struct SkillTally {
    int played = 0;   // cards played with it in battle
    int rewards = 0;  // reward cards taken with it between waves
    int deckDays = 0; // deck slots holding it at the end of each day
};

struct CareerReport {
    std::vector<CareerDay> days;
    int firstClearDay = 0;            // 0: no clear
    std::map<int, SkillTally> skills; // by skill id; skills never met are absent
};

// A player's life over days, through the real screens: each morning the missions (the daily reset), then
// battles from dungeon select (the ranking dungeon once a day when it is open), the rewards of the missions
// done, every level-up the gold allows in the deck editor, the copies the deck needs from the shop (with its
// video when the prices have climbed), and now and then a stronger card into the deck. The date moves on one
// day at a time.
class CareerBot {
public:
    CareerBot(UiDriver& driver, Random& random, FakeClock& clock, CareerOptions options = {});

    // `onDay` hears of each day as it ends.
    CareerReport Play(const std::function<void(const CareerDay&)>& onDay = {});

private:
    CareerDay PlayDay(int number);
    void Menu(const char* button);
    void PlayBattles(CareerDay& day);
    void PlayBattle(CareerDay& day, int dungeonID);
    void LeaveBattle(const RunReport& report);
    void CollectMissions(CareerDay& day);
    void LevelUpCards(CareerDay& day);
    int LevelUpCard(int cardID);
    void BuyCopies(CareerDay& day);
    int BuyCopiesOf(CareerDay& day, int cardID);
    bool WatchShopVideo();
    void ImproveDeck(CareerDay& day);
    bool ClickInScroll(const std::string& viewPath, const std::string& itemPath);
    void Record(CareerDay& day) const;
    void TallySkills(const RunReport& report);
    void TallyDeck();
    GameData& profile() const;

    UiDriver& driver_;
    Random& random_;
    FakeClock& clock_;
    CareerOptions options_;
    SkillSense sense_;
    int totalClears_ = 0;
    std::map<int, SkillTally> skills_;
};

} // namespace zt
