#pragma once

#include "autoplay/SkillSense.h"
#include "autoplay/WatchedObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zt {

class BattleManager;
class GameObject;
struct MonsterCard;
struct Skill;
class UiDriver;

// What one run came to.
struct RunReport {
    int wave = 0;
    int turns = 0;
    int totalDamage = 0;
    int bestTurnDamage = 0;
    int maxChain = 0;
    int maxCombo = 0;
    int rewardCards = 0;
    std::vector<int> rewardCardIDs; // the cards taken between waves, in order
    std::map<int, int> skillPlays;  // skill id -> cards played with it
    int gold = 0;
    std::string outcome; // "clear", "failed" or "stuck"
    double simulatedSeconds = 0;
    std::vector<std::string> broken; // invariants found broken, with the wave they broke in
};

// Plays one battle through the screen as a sensible player would: guesses by the odds, plays every hand card
// by dragging it to the field or with the decide button, keeps a strong card in the holder now and then, and
// takes the strongest reward. It never retires. It reads the controller only to know what a player sees
// (whose turn it is).
//
// Its own coin tosses never draw from the game's random source: a run must come out of its seed and its
// choices alone. Each toss is a hash of the run's seed, the number of choices the run holds so far and what
// the toss is for, so a run continued after a kill tosses exactly as the run played whole would.
class BattleBot {
public:
    explicit BattleBot(UiDriver& driver);

    // Plays the battle that is open until it ends; `stuckAfter` simulated seconds without a new turn is a
    // stuck run.
    RunReport Play(double stuckAfter = 600.0);
    // Called whenever the bot is about to look at the screen again, with the player's actions so far in the
    // current turn (a kill test stops the process from here).
    void SetWatcher(std::function<void(const BattleManager&, int actionsThisTurn)> watcher) {
        watcher_ = std::move(watcher);
    }
    // `hear` is told of every wave the battle reaches, as it starts (benchmarks time the floors by it).
    void OnWave(std::function<void(int wave)> hear) { onWave_ = std::move(hear); }

private:
    bool Step(BattleManager& bm);
    void WaitForTheGame();
    bool Guess(BattleManager& bm);
    bool PlayCard(BattleManager& bm);
    bool TakeReward();
    void Click(WatchedObject& watched);
    GameObject* ChooseCard(const std::vector<GameObject*>& hand, const std::vector<GameObject*>& held,
                           const BattleManager& bm) const;
    const Skill* SkillOfCard(const MonsterCard& card) const;
    float ValueNow(const MonsterCard& card, const BattleManager& bm) const;
    bool SetsUp(const MonsterCard& card, const std::vector<const MonsterCard*>& rest,
                const BattleManager& bm) const;
    // A whole number in [0, n) for the toss `what` at the run's present choice.
    static int Toss(const BattleManager& bm, int what, int n);

    // What the bot looks at on the battle screen.
    struct Screen {
        explicit Screen(const UiDriver& d);
        WatchedObject controller, drawPanel, highButton, lowButton, holder, decisionButton, turnEndButton;
        WatchedObject rewardPanel, rewardDetail, deckInButton, rewardCardArea, resultPanel, scorePanel;
    };

    UiDriver& driver_;
    SkillSense sense_;
    Screen screen_;
    SkillSense::DeckScore deckScore_; // the battle deck's cards, as far as scoredCards_
    std::size_t scoredCards_ = 0;
    std::map<int, int> plays_; // skill id -> cards played with it
    std::function<void(const BattleManager&, int)> watcher_;
    std::function<void(int)> onWave_;
};

} // namespace zt
