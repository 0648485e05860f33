#include "autoplay/BattleBot.h"

#include "autoplay/BattleInvariants.h"
#include "autoplay/SkillSense.h"
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "dungeon/RewardCardObj.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"

#include <algorithm>
#include <limits>

namespace zt {

namespace {

std::vector<GameObject*> CardsIn(GameObject* container) {
    std::vector<GameObject*> cards;
    if (container != nullptr) {
        for (const auto& c : container->children()) {
            if (!c->destroyed() && c->activeSelf() && c->GetComponent<BattleCardObj>() != nullptr) {
                cards.push_back(c.get());
            }
        }
    }
    return cards;
}

const MonsterCard* CardOf(GameObject* o) {
    return o->GetComponent<BattleCardObj>()->monster;
}

// As UiDriver::Require: a step on an object that is not there is a failed step.
GameObject& Require(WatchedObject& watched) {
    GameObject* o = watched.Get();
    if (o == nullptr) {
        throw DriverError("no object at " + watched.path());
    }
    return *o;
}

// The skill after which the next hit is critical.
constexpr int kCriticalMaker = 51;

} // namespace

BattleBot::BattleBot(UiDriver& driver)
    : driver_(driver), sense_(SkillDatabase::instanceSDB.Get()), screen_(driver), deckScore_(sense_) {}

BattleBot::Screen::Screen(const UiDriver& d)
    : controller(d, "Canvas/BattleManager"), drawPanel(d, "Canvas/DrawPanel"),
      highButton(d, "Canvas/DrawPanel/HighButton"), lowButton(d, "Canvas/DrawPanel/LowButton"),
      holder(d, "Canvas/Holder"), decisionButton(d, "Canvas/CardDetailPanel/Box/DecisionButton"),
      turnEndButton(d, "Canvas/TurnEndButton"), rewardPanel(d, "Canvas/TmpRewardPanel"),
      rewardDetail(d, "Canvas/TmpRewardPanel/RewardDetail"),
      deckInButton(d, "Canvas/TmpRewardPanel/RewardDetail/Box/DeckInButton"),
      rewardCardArea(d, "Canvas/TmpRewardPanel/Box/RewardCardArea"), resultPanel(d, "Canvas/ResultPanel"),
      scorePanel(d, "Canvas/ScorePanel") {}

const Skill* BattleBot::SkillOfCard(const MonsterCard& card) const {
    const SkillDatabase* skills = SkillDatabase::instanceSDB.Get();
    return skills != nullptr ? skills->Find(card.skillID) : nullptr;
}

// What playing the card is worth now, at combo step 1: more when its critical condition holds.
float BattleBot::ValueNow(const MonsterCard& card, const BattleManager& bm) const {
    const Skill* skill = SkillOfCard(card);
    const GameData* profile = GameData::instanceGD.Get();
    if (skill == nullptr || profile == nullptr) {
        return 0;
    }
    const BattleMonster* enemy = bm.battleMonster.Get();
    const std::string_view state = sense_.StateSet(*skill);
    const bool landsState = enemy != nullptr && !state.empty() && enemy->state != state;
    const float worth = sense_.Worth(*skill, profile->cardLevel[std::size_t(card.id)], landsState);
    return sense_.CriticalNow(*skill, bm) ? worth * (1 + profile->criRatio / 100) : worth;
}

// A card that brands the enemy with an element or a state that a card still to be played wants, while the
// enemy lacks it (and its present state helps no card).
bool BattleBot::SetsUp(const MonsterCard& card, const std::vector<const MonsterCard*>& rest,
                       const BattleManager& bm) const {
    const Skill* skill = SkillOfCard(card);
    const BattleMonster* enemy = bm.battleMonster.Get();
    if (skill == nullptr || enemy == nullptr) {
        return false;
    }
    const auto wanted = [&](auto&& want) {
        return std::any_of(rest.begin(), rest.end(), [&](const MonsterCard* other) {
            const Skill* s = other != &card ? SkillOfCard(*other) : nullptr;
            return s != nullptr && want(*s);
        });
    };
    if (const std::string_view element = sense_.ElementSet(*skill);
        !element.empty() && enemy->element != element) {
        return wanted([&](const Skill& s) { return sense_.ElementWanted(s) == element; });
    }
    const std::string_view state = sense_.StateSet(*skill);
    if (state.empty() || enemy->state == state) {
        return false;
    }
    const bool stateHelps = enemy->state.has_value() &&
                            wanted([&](const Skill& s) { return sense_.StateWanted(s) == *enemy->state; });
    return !stateHelps && wanted([&](const Skill& s) { return sense_.StateWanted(s) == state; });
}

void BattleBot::Click(WatchedObject& watched) {
    driver_.Click(Require(watched));
}

int BattleBot::Toss(const BattleManager& bm, int what, int n) {
    // SplitMix64's finaliser over the three inputs: well spread, and the same on every machine.
    std::uint64_t z = bm.journal().seed ^
                      (std::uint64_t(bm.journal().choices.size()) * 0x9E3779B97F4A7C15ull) ^
                      (std::uint64_t(what) << 56);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return int(z % std::uint64_t(n));
}

bool BattleBot::Guess(BattleManager& bm) {
    const int n = bm.beforeNumber;
    const int higher = 14 - n;
    const int lower = n - 2;
    bool up = higher > lower;
    if (higher == lower) {
        up = Toss(bm, 1, 2) == 0;
    }
    Click(up ? screen_.highButton : screen_.lowButton);
    return true;
}

bool BattleBot::TakeReward() {
    if (screen_.rewardDetail.Visible()) {
        Click(screen_.deckInButton);
        return true;
    }
    GameObject* area = screen_.rewardCardArea.Get();
    if (area == nullptr || area->childCount() == 0) {
        return false;
    }
    // The candidate that adds most to the battle deck.
    const GameData* profile = GameData::instanceGD.Get();
    const auto* controller = screen_.controller.Get();
    if (profile == nullptr || controller == nullptr) {
        return false;
    }
    // The battle deck only grows, by the rewards taken: the score takes in the cards added since the last
    // reward.
    const auto& battleDeck = controller->GetComponent<BattleManager>()->battleDeck;
    for (; scoredCards_ < battleDeck.size(); ++scoredCards_) {
        const MonsterCard& card = battleDeck[scoredCards_];
        if (const Skill* s = SkillOfCard(card)) {
            deckScore_.Add(*s, profile->cardLevel[std::size_t(card.id)], profile->criRatio);
        }
    }
    const float without = deckScore_.Worth(profile->criRatio);
    // A reward must be taken to go on, so the best one is taken even when every candidate thins the deck
    // (deep in the ranking dungeon the deck is long and most cards weigh it down).
    GameObject* best = nullptr;
    float bestGain = std::numeric_limits<float>::lowest();
    for (const auto& c : area->children()) {
        const auto* obj = c->GetComponent<RewardCardObj>();
        const Skill* skill = obj != nullptr && obj->monster != nullptr ? SkillOfCard(*obj->monster) : nullptr;
        if (c->destroyed() || skill == nullptr) {
            continue;
        }
        const int level = profile->cardLevel[std::size_t(obj->monster->id)];
        const float gain = deckScore_.WorthWith(*skill, level, profile->criRatio) - without;
        if (gain > bestGain) {
            bestGain = gain;
            best = c.get();
        }
    }
    if (best == nullptr) {
        return false;
    }
    driver_.Click(*best);
    return screen_.rewardDetail.Visible();
}

bool BattleBot::PlayCard(BattleManager& bm) {
    std::vector<GameObject*> hand = CardsIn(bm.handArea.Get());
    GameObject* holderObj = screen_.holder.Get();
    std::vector<GameObject*> held = CardsIn(holderObj);
    GameObject* field = bm.fieldArea.Get();
    if (hand.empty() && held.empty()) {
        return false;
    }
    // Values first: the sort would otherwise look each card up again on every comparison.
    std::vector<std::pair<float, GameObject*>> valued;
    valued.reserve(hand.size());
    for (GameObject* c : hand) {
        valued.emplace_back(ValueNow(*CardOf(c), bm), c);
    }
    std::stable_sort(valued.begin(), valued.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < valued.size(); ++i) {
        hand[i] = valued[i].second;
    }
    // Keep the strongest card back for a later turn now and then.
    if (held.empty() && hand.size() >= 3 && Toss(bm, 2, 100) < 20) {
        driver_.Drag(*hand.back(), *holderObj);
        return true;
    }
    GameObject* card = ChooseCard(hand, held, bm);
    plays_[CardOf(card)->skillID] += 1;
    if (Toss(bm, 3, 100) < 70) {
        driver_.Drag(*card, *field);
    } else {
        driver_.Click(*card);
        Click(screen_.decisionButton);
    }
    return true;
}

// Setting-up cards first, then the weakest; the critical maker goes second to last so that the last, biggest
// multiplier is also a critical hit; the held card comes after the hand.
GameObject* BattleBot::ChooseCard(const std::vector<GameObject*>& hand, const std::vector<GameObject*>& held,
                                  const BattleManager& bm) const {
    std::vector<const MonsterCard*> rest;
    for (GameObject* o : hand) {
        rest.push_back(CardOf(o));
    }
    for (GameObject* o : held) {
        rest.push_back(CardOf(o));
    }
    for (GameObject* o : hand) {
        if (SetsUp(*CardOf(o), rest, bm)) {
            return o;
        }
    }
    const auto maker = std::find_if(hand.begin(), hand.end(),
                                    [](GameObject* o) { return CardOf(o)->skillID == kCriticalMaker; });
    if (maker != hand.end() && rest.size() == 2) {
        return *maker;
    }
    for (GameObject* o : hand) {
        if (o != (maker != hand.end() ? *maker : nullptr) || hand.size() == 1) {
            return o;
        }
    }
    return !hand.empty() ? hand.front() : held.front();
}

bool BattleBot::Step(BattleManager& bm) {
    if (screen_.rewardPanel.Visible()) {
        return TakeReward();
    }
    if (screen_.drawPanel.Visible() && driver_.IsInteractable(Require(screen_.highButton))) {
        return Guess(bm);
    }
    if (bm.playerActionTurn) {
        if (PlayCard(bm)) {
            return true;
        }
        if (screen_.turnEndButton.Visible()) {
            Click(screen_.turnEndButton);
            return true;
        }
    }
    return false;
}

// What the screen offers changes at the game's timers, routines and animation events; between them the
// per-frame updates only move, count and fade things. So the bot looks again at the next event, but no
// sooner than a person would glance back and no later than a second from now.
void BattleBot::WaitForTheGame() {
    constexpr double kGlance = 0.1;
    constexpr double kLongest = 1.0;
    const World& world = driver_.world();
    driver_.Wait(std::clamp(world.NextEventTime() - world.time(), kGlance, kLongest));
}

RunReport BattleBot::Play(double stuckAfter) {
    RunReport report;
    GameObject* controller = screen_.controller.Get();
    BattleManager* bm = controller != nullptr ? controller->GetComponent<BattleManager>() : nullptr;
    if (bm == nullptr) {
        report.outcome = "stuck";
        return report;
    }
    const double start = driver_.world().time();
    int lastTurn = bm->turnNum;
    int lastWave = -1;
    double lastProgress = start;
    const Ref<BattleManager> alive = bm->RefAs<BattleManager>();
    int actionsThisTurn = 0;
    for (;;) {
        if (watcher_) {
            watcher_(*bm, actionsThisTurn);
        }
        if (screen_.resultPanel.Visible()) {
            report.outcome = "failed";
            break;
        }
        if (screen_.scorePanel.Visible()) {
            report.outcome = "clear";
            break;
        }
        bool acted = false;
        try {
            // Checked whenever the bot is about to act, when the screen stands still for the player.
            if (bm->playerActionTurn && report.broken.size() < 20) {
                for (const std::string& b : CheckBattleInvariants(*bm)) {
                    report.broken.push_back("wave " + std::to_string(bm->waveCount) + ": " + b);
                }
            }
            acted = Step(*bm);
        } catch (const DriverError& e) {
            driver_.world().log().Warning(std::string("autoplay: ") + e.what());
        }
        if (!alive) {
            report.outcome = "stuck";
            return report;
        }
        if (!acted) {
            WaitForTheGame();
        } else {
            actionsThisTurn += 1;
        }
        if (bm->waveCount != lastWave && onWave_) {
            lastWave = bm->waveCount;
            onWave_(lastWave);
        }
        if (bm->turnNum != lastTurn) {
            actionsThisTurn = 0;
            lastTurn = bm->turnNum;
            lastProgress = driver_.world().time();
        }
        if (driver_.world().time() - lastProgress > stuckAfter) {
            report.outcome = "stuck";
            break;
        }
    }
    report.wave = bm->waveCount;
    report.turns = bm->turnNum;
    report.totalDamage = bm->totalDamage;
    report.bestTurnDamage = std::max(bm->turnDamage, bm->tmp_turnDamage);
    report.maxChain = bm->maxChain;
    report.maxCombo = std::max(bm->maxCombo, bm->tmp_combo);
    report.rewardCards = int(bm->rewardCardID.size());
    report.rewardCardIDs = bm->rewardCardID;
    report.skillPlays = plays_;
    report.gold = bm->rewardGold;
    report.simulatedSeconds = driver_.world().time() - start;
    return report;
}

} // namespace zt
