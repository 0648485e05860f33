/*
 * Plays a career by clicking through the menu screens and notes what each day brought. Play moves
 * the clock and calls PlayDay, which runs missions, battles, missions, shop, deck and missions
 * again, each step opening its own screen first. The steps fill one CareerDay, taking gold and
 * clears as differences in the profile before and after. A driver error ends only the step it
 * happens in. Skill tallies and the clear total are kept in the bot and grow across days.
 */
#include "autoplay/CareerBot.h"

#include "autoplay/BattleBot.h"
#include "autoplay/LeaveBattle.h"
#include "autoplay/SkillSense.h"
#include "collection/StackGauge.h"
#include "data/CardDatabase.h"
#include "data/DungeonRules.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace zt {

namespace {

const std::string kCollection = "Canvas/DeckManager/Collection";
const std::string kCardDetail = "Canvas/Panels/CardDetailPanel/Box/";
const std::string kShopView = "Canvas/ShopManager/ShopView";
const std::string kShopDetail = "Canvas/Panels/ShopDetailPanel/Box/";
const std::string kMissionView = "Canvas/MissionManager/MissionView";
const std::string kDungeon = "Canvas/DungeonManager/";

// A copy is worth buying at up to this many times its first price before the video resets the prices.
constexpr int kVideoPriceFactor = 3;
// A swap is made when it raises the deck's worth by this much.
constexpr float kStrongerBy = 1.04f;

const MonsterCard& CardOf(int id) {
    return CardDatabase::instanceCDB->cards[std::size_t(id)];
}

int Level(const GameData& p, int id) {
    return p.cardLevel[std::size_t(id)];
}

// The cost grows with the present level: a rarity 2 card at level 3 costs 3 * 2 * 1000 = 6000
// gold.
int LevelCost(const GameData& p, int id) {
    return Level(p, id) * CardOf(id).rarity * 1000;
}

// Zero means that copies no longer hold the next level back; a surplus is not reported as a
// negative number.
int MissingCopies(const GameData& p, int id) {
    return std::max(0, NextLevelStack(Level(p, id)) - p.cardStack[std::size_t(id)]);
}

bool InDeck(const GameData& p, int id) {
    return std::count(p.deckID.begin(), p.deckID.end(), id) > 0;
}

const Skill& SkillOf(int id) {
    return SkillDatabase::instanceSDB->skills[std::size_t(CardOf(id).skillID)];
}

// Takes the deck as an argument and only the levels from the profile, so ImproveDeck can rate a
// trial deck without touching the real one.
float DeckValue(const SkillSense& sense, const GameData& p, const std::vector<int>& deck) {
    std::vector<const Skill*> skills;
    std::vector<int> levels;
    for (const int id : deck) {
        skills.push_back(&SkillOf(id));
        levels.push_back(Level(p, id));
    }
    return sense.DeckWorth(skills, levels, p.criRatio);
}

// Reads only the leading digits. Text that does not start with a number leaves the value at 0,
// which BuyCopiesOf takes as a price below its limit.
int NumberIn(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<int> Owned(const GameData& p) {
    std::vector<int> ids;
    // Bounded by both tables, so every id returned can index the stacks as well as the card
    // database.
    for (std::size_t i = 0; i < p.cardStack.size() && i < CardDatabase::instanceCDB->cards.size(); ++i) {
        if (p.cardStack[i] > 0) {
            ids.push_back(int(i));
        }
    }
    return ids;
}

} // namespace

CareerBot::CareerBot(UiDriver& driver, Random& random, FakeClock& clock, CareerOptions options)
    : driver_(driver), random_(random), clock_(clock), options_(options),
      sense_(SkillDatabase::instanceSDB.Get()) {}

GameData& CareerBot::profile() const {
    return *GameData::instanceGD;
}

CareerReport CareerBot::Play(const std::function<void(const CareerDay&)>& onDay) {
    CareerReport report;
    for (int number = 1; number <= options_.days; ++number) {
        // The first day is played on whatever date the clock already shows.
        if (number > 1) {
            clock_.AdvanceDays(1);
        }
        report.days.push_back(PlayDay(number));
        if (onDay) {
            onDay(report.days.back());
        }
        // The test for 0 keeps the earliest day with a clear; later clears leave it alone.
        if (report.firstClearDay == 0 && report.days.back().clears > 0) {
            report.firstClearDay = number;
        }
    }
    report.skills = skills_;
    return report;
}

CareerDay CareerBot::PlayDay(int number) {
    CareerDay day;
    day.day = number;
    day.date = FormatDate(clock_.Today());
    // Only DriverError is caught. What the action had already added to `day` stays, and an open
    // advertisement is closed so that it does not block the next step too.
    const auto step = [this](const char* what, auto&& action) {
        try {
            action();
        } catch (const DriverError& e) {
            driver_.world().log().Warning(std::string("career: ") + what + ": " + e.what());
            DismissAdvertisements(driver_);
        }
    };
    // The morning visit runs the daily check.
    step("missions", [&] {
        Menu("MissionButton");
        CollectMissions(day);
    });
    step("battles", [&] {
        Menu("DungeonButton");
        PlayBattles(day);
    });
    step("missions", [&] {
        Menu("MissionButton");
        CollectMissions(day);
    });
    // Copies first, for the level-ups they open; then every level-up the gold still allows.
    step("shop", [&] {
        Menu("PackButton");
        BuyCopies(day);
    });
    step("deck", [&] {
        Menu("DeckButton");
        LevelUpCards(day);
        ImproveDeck(day);
    });
    step("missions", [&] {
        Menu("MissionButton");
        CollectMissions(day);
    });
    // Both tallies come after the deck step, so they describe the deck and levels the day ends
    // with.
    Record(day);
    TallyDeck();
    return day;
}

void CareerBot::Menu(const char* button) {
    DismissAdvertisements(driver_);
    driver_.Click(std::string("Canvas/MenuBar/") + button);
    driver_.Frame();   // the new screen starts
    driver_.Wait(0.2); // and the shop reveals its cards
}

void CareerBot::PlayBattles(CareerDay& day) {
    for (int b = 0; b < options_.battlesPerDay; ++b) {
        // An evening's play: the run log dates each run by the clock, as it would a player's.
        const LocalDate today = clock_.Today();
        // Battles start 25 minutes apart from 19:00. For b = 3 that is 75 minutes: 75 / 60 adds
        // one hour and 75 % 60 leaves 15, giving 20:15.
        clock_.SetTimestampText(
            TimeStampText(today.year, today.month, today.day, 19 + b * 25 / 60, b * 25 % 60, 0));
        // Once open, the ranking dungeon gets the day's last battle.
        const bool ranking =
            b == options_.battlesPerDay - 1 && driver_.IsVisible(kDungeon + "RankingDungeonButton");
        PlayBattle(day, ranking ? 1 : 0);
    }
}

void CareerBot::PlayBattle(CareerDay& day, int dungeonID) {
    DismissAdvertisements(driver_);
    if (dungeonID == DungeonRules::kRankingDungeon) {
        driver_.Click(kDungeon + "RankingDungeonButton");
        driver_.Click(kDungeon + "RankingDungeon/StartButton");
    } else {
        // The tab is clicked only when the normal dungeon is not already showing.
        if (!driver_.IsVisible(kDungeon + "NormalDungeon")) {
            driver_.Click(kDungeon + "NormalTab");
        }
        driver_.Click(kDungeon + "NormalDungeon/StartButton");
    }
    driver_.Frame();
    // Gold and clears are read again only after LeaveBattle, so whatever changes on the way out of
    // the battle is counted with it.
    const int goldBefore = profile().gold;
    const int clearsBefore = profile().dailyClearCount;
    const RunReport report = BattleBot(driver_).Play();
    LeaveBattle(report);
    TallySkills(report);
    day.battles += 1;
    // PlayBattles passes 1 for the ranking dungeon and 0 otherwise, so adding the id counts the
    // ranking runs.
    day.rankingRuns += dungeonID;
    day.stuck += report.outcome == "stuck" ? 1 : 0;
    day.broken += int(report.broken.size());
    for (const std::string& rule : report.broken) {
        driver_.world().log().Warning("autoplay: broken: " + rule);
    }
    const int cleared = profile().dailyClearCount - clearsBefore;
    day.clears += cleared;
    totalClears_ += cleared;
    // A reference picks which of the day's two records this run may raise; floors and waves are
    // never mixed.
    int& best = dungeonID == DungeonRules::kRankingDungeon ? day.bestFloor : day.bestWave;
    best = std::max(best, report.wave);
    day.goldFromBattles += profile().gold - goldBefore;
}

// As a player leaves: through the result or the clear panel; a battle that got stuck is left by going back to
// dungeon select, losing its reward.
void CareerBot::LeaveBattle(const RunReport& report) {
    // A run that is not stuck but shows neither leaving button also falls through to the scene
    // load below.
    if (report.outcome != "stuck" && LeaveFinishedBattle(driver_)) {
        return;
    }
    driver_.LoadScene("Dungeon");
}

bool CareerBot::ClickInScroll(const std::string& viewPath, const std::string& itemPath) {
    GameObject* item = driver_.Find(itemPath);
    if (item == nullptr) {
        return false;
    }
    if (auto* scroll = driver_.Require(viewPath).GetComponent<ScrollRect>()) {
        GameObject* entry = item;
        // Climbs from the clicked item to the direct child of the scroll content, so the whole row
        // is brought into view and not just its button. The click itself still goes to the item.
        while (entry->parent() != nullptr && entry->parent() != scroll->content()) {
            entry = entry->parent();
        }
        scroll->ScrollIntoView(*entry);
    }
    driver_.Click(*item);
    return true;
}

void CareerBot::CollectMissions(CareerDay& day) {
    const GameObject& list = driver_.Require(kMissionView + "/MissionList");
    for (const auto& row : list.children()) {
        const std::string button = UiDriver::PathOf(*row) + "/ReceiveButton";
        // A row whose button cannot be pressed has nothing to collect now; a later mission visit
        // looks at it again.
        if (!driver_.IsInteractable(button)) {
            continue;
        }
        const int before = profile().gold;
        ClickInScroll(kMissionView, button);
        day.missions += 1;
        day.goldFromMissions += profile().gold - before;
    }
}

// What one more level of a deck card adds to the deck, per gold it costs.
float LevelGainPerGold(const SkillSense& sense, const GameData& p, int id) {
    // The worth of landing a state is left out on both sides, so only the growth of the skill's
    // own value counts. With a gain of 20 at a cost of 2000 gold the result is 0.01.
    const Skill& skill = SkillOf(id);
    const float gain = sense.Worth(skill, Level(p, id) + 1, false) - sense.Worth(skill, Level(p, id), false);
    return gain / float(std::max(1, LevelCost(p, id)));
}

// Every level-up the gold allows: deck cards first, those that gain most for their gold first, then the rest
// cheapest first, until nothing more is affordable.
void CareerBot::LevelUpCards(CareerDay& day) {
    const int goldBefore = profile().gold;
    // The list is built afresh each round, because a level-up changes the gold, the levels and the
    // copies needed.
    for (;;) {
        const GameData& p = profile();
        std::vector<int> ready;
        for (const int id : Owned(p)) {
            if (MissingCopies(p, id) == 0 && LevelCost(p, id) <= p.gold) {
                ready.push_back(id);
            }
        }
        if (ready.empty()) {
            break;
        }
        // Pairs compare their first part first and false sorts before true, so deck cards win. The
        // gain is negated because the smallest key is taken: (false, -0.02) comes before (false,
        // -0.01), and both come before (true, 1000).
        const auto key = [this, &p](int id) {
            return std::pair(!InDeck(p, id),
                             InDeck(p, id) ? -LevelGainPerGold(sense_, p, id) : float(LevelCost(p, id)));
        };
        const auto first =
            std::min_element(ready.begin(), ready.end(), [&key](int a, int b) { return key(a) < key(b); });
        const int done = LevelUpCard(*first);
        // With no level gained the profile is unchanged and the same card would be picked again,
        // so the loop has to end here.
        if (done == 0) {
            break;
        }
        day.levelUps += done;
    }
    day.goldOnLevels += goldBefore - profile().gold;
}

int CareerBot::LevelUpCard(int cardID) {
    if (!ClickInScroll(kCollection, kCollection + "/Content/" + std::to_string(cardID))) {
        return 0;
    }
    // One visit may raise several levels: the button is pressed for as long as the panel offers
    // it. The caller gets the number of presses.
    int done = 0;
    while (driver_.IsInteractable(kCardDetail + "LevelUpButton")) {
        driver_.Click(kCardDetail + "LevelUpButton");
        ++done;
    }
    driver_.Click(kCardDetail + "CloseButton");
    return done;
}

// Copies for the deck cards closest to their next level, when the gold also covers that level-up.
void CareerBot::BuyCopies(CareerDay& day) {
    const int goldBefore = profile().gold;
    // Works on a sorted copy without repeats, so a card in two slots is considered once. The
    // stable sort then keeps equally close cards in id order.
    std::vector<int> deck = profile().deckID;
    std::sort(deck.begin(), deck.end());
    deck.erase(std::unique(deck.begin(), deck.end()), deck.end());
    const GameData& p = profile();
    std::stable_sort(deck.begin(), deck.end(),
                     [&p](int a, int b) { return MissingCopies(p, a) < MissingCopies(p, b); });
    for (const int id : deck) {
        const int missing = MissingCopies(p, id);
        const int rarity = CardOf(id).rarity;
        int copies = 0;
        // Each purchase raises the price by one step. A rarity 2 card bought once before and
        // lacking three copies costs 400 + 600 + 800 = 1800 gold.
        for (int k = 0; k < missing; ++k) {
            copies += rarity * 100 * (p.buyCount[std::size_t(id)] + k + 1);
        }
        // `p` refers to the live profile, so gold spent on earlier cards is already gone when the
        // next one is checked.
        if (missing > 0 && copies + LevelCost(p, id) <= p.gold) {
            day.copiesBought += BuyCopiesOf(day, id);
        }
    }
    day.goldOnCopies += goldBefore - profile().gold;
}

// Buys until the card has the copies its next level needs; a price that has climbed too far is reset with the
// shop's video first (once per card).
int CareerBot::BuyCopiesOf(CareerDay& day, int cardID) {
    const std::string entry = kShopView + "/ShopCardArea/" + std::to_string(cardID);
    if (!ClickInScroll(kShopView, entry)) {
        return 0;
    }
    const int firstPrice = CardOf(cardID).rarity * 100;
    bool watched = false;
    int bought = 0;
    while (MissingCopies(profile(), cardID) > 0) {
        // For a rarity 2 card the first price is 200 and the limit 600, so a shown price of 800
        // leads to the video while 600 does not.
        if (!watched &&
            NumberIn(driver_.TextOf(kShopDetail + "GoldValue")) > kVideoPriceFactor * firstPrice) {
            driver_.Click(kShopDetail + "CloseButton");
            // Set before the video is tried, so one that fails to appear is not tried again for
            // this card.
            watched = true;
            day.videos += WatchShopVideo() ? 1 : 0;
            // The detail panel was closed for the video, so the card has to be opened again before
            // buying goes on.
            if (!ClickInScroll(kShopView, entry)) {
                return bought;
            }
        }
        // Leaves the loop rather than the function, so the detail panel is still closed below.
        if (!driver_.IsInteractable(kShopDetail + "BuyButton")) {
            break;
        }
        driver_.Click(kShopDetail + "BuyButton");
        ++bought;
    }
    driver_.Click(kShopDetail + "CloseButton");
    return bought;
}

bool CareerBot::WatchShopVideo() {
    driver_.Click("Canvas/ShopManager/AdButton");
    // False when no video appears within a second; the buying then goes on at the price shown.
    const bool shown =
        driver_.WaitUntil([this] { return driver_.IsVisible("PlatformOverlay/AdRewardedVideo"); }, 1.0);
    if (shown) {
        DismissAdvertisements(driver_);
        driver_.Wait(0.2); // the shop shows its cards again
    }
    return shown;
}

// The swap of a collection card for a deck card that raises the deck's worth most, when it raises it clearly;
// now and then a second one.
void CareerBot::ImproveDeck(CareerDay& day) {
    // A draw of 0 allows one swap, any other draw two.
    const int swaps = random_.Range(0, 2) == 0 ? 1 : 2;
    for (int i = 0; i < swaps; ++i) {
        // Read again for each swap, as the second one must start from the deck the first one left.
        const GameData& p = profile();
        const float now = DeckValue(sense_, p, p.deckID);
        // Starting at the threshold makes one comparison do both jobs: with a deck worth 1000, a
        // swap must pass 1040, and each later candidate must beat the best so far.
        float bestValue = now * kStrongerBy;
        int best = -1;
        int out = -1;
        for (const int id : Owned(p)) {
            if (InDeck(p, id)) {
                continue;
            }
            // Every slot is tried, because what a card is worth depends on the cards that remain
            // beside it.
            for (std::size_t slot = 0; slot < p.deckID.size(); ++slot) {
                std::vector<int> deck = p.deckID;
                deck[slot] = id;
                if (const float value = DeckValue(sense_, p, deck); value > bestValue) {
                    bestValue = value;
                    best = id;
                    out = p.deckID[slot];
                }
            }
        }
        // Nothing passed the threshold, and another round over the same deck would find nothing
        // either.
        if (best < 0) {
            return;
        }
        // The order is the screen's own: open the new card, ask to put it in, pick the deck card
        // that leaves, then confirm.
        ClickInScroll(kCollection, kCollection + "/Content/" + std::to_string(best));
        driver_.Click(kCardDetail + "DeckInButton");
        driver_.Click("Canvas/DeckManager/DeckPanel/DeckArea/" + std::to_string(out) + "/Button");
        driver_.Click("Canvas/Panels/CardChangePanel/Box/ChangeButton");
        day.deckChanges += 1;
    }
}

void CareerBot::TallySkills(const RunReport& report) {
    for (const auto& [skillID, count] : report.skillPlays) {
        skills_[skillID].played += count;
    }
    // Rewards are reported as card ids, so they are turned into skill ids to share entries with
    // the cards played.
    for (const int cardID : report.rewardCardIDs) {
        skills_[CardOf(cardID).skillID].rewards += 1;
    }
}

void CareerBot::TallyDeck() {
    // Counts slots, not skills: two deck cards with the same skill add two for the day.
    for (const int id : profile().deckID) {
        skills_[CardOf(id).skillID].deckDays += 1;
    }
}

void CareerBot::Record(CareerDay& day) const {
    const GameData& p = profile();
    day.gold = p.gold;
    day.totalLevelUps = p.updateCount;
    day.criRatio = p.criRatio;
    // Taken from the bot's own sum over the career, as the daily count used by PlayBattle covers
    // only one day.
    day.totalClears = totalClears_;
    day.bestScore = p.bestScore;
    day.rankingFloor = p.rankingFloor;
    day.cardsOwned = int(Owned(p).size());
    day.deck = p.deckID;
    day.deckLevels.clear();
    for (const int id : p.deckID) {
        day.deckLevels.push_back(Level(p, id));
    }
}

} // namespace zt
