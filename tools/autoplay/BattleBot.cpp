#include "tools/autoplay/BattleBot.h"

#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "dungeon/RewardCardObj.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "tools/autoplay/BattleInvariants.h"

#include <algorithm>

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

} // namespace

int BattleBot::CardValue(int cardID) const {
    const GameData* profile = GameData::instanceGD.Get();
    const SkillDatabase* skills = SkillDatabase::instanceSDB.Get();
    const auto* bm = driver_.Find("Canvas/BattleManager");
    if (profile == nullptr || skills == nullptr || bm == nullptr) {
        return 0;
    }
    const auto* battle = bm->GetComponent<BattleManager>();
    const auto& deck = battle->battleDeck;
    for (const MonsterCard& card : deck) {
        if (card.id == cardID) {
            const Skill* skill = skills->Find(card.skillID);
            const int level = profile->cardLevel[std::size_t(card.id)];
            const int value = skill != nullptr ? skill->skillValue * (level + 9) / 10 : 0;
            // Damage skills gain most from a late place in the combo.
            return skill != nullptr && skill->skillType == "attack" ? value * 2 : value;
        }
    }
    return 0;
}

bool BattleBot::Guess(BattleManager& bm) {
    const int n = bm.beforeNumber;
    const int higher = 14 - n;
    const int lower = n - 2;
    bool up = higher > lower;
    if (higher == lower) {
        up = random_.Range(0, 2) == 0;
    }
    driver_.Click(up ? "Canvas/DrawPanel/HighButton" : "Canvas/DrawPanel/LowButton");
    return true;
}

bool BattleBot::TakeReward() {
    if (driver_.IsVisible("Canvas/TmpRewardPanel/RewardDetail")) {
        driver_.Click("Canvas/TmpRewardPanel/RewardDetail/Box/DeckInButton");
        return true;
    }
    GameObject* area = driver_.Find("Canvas/TmpRewardPanel/Box/RewardCardArea");
    if (area == nullptr || area->childCount() == 0) {
        return false;
    }
    GameObject* best = nullptr;
    int bestScore = -1;
    for (const auto& c : area->children()) {
        const auto* obj = c->GetComponent<RewardCardObj>();
        if (c->destroyed() || obj == nullptr || obj->monster == nullptr) {
            continue;
        }
        const int score = obj->monster->rarity * 1000 + obj->monster->id;
        if (score > bestScore) {
            bestScore = score;
            best = c.get();
        }
    }
    if (best == nullptr) {
        return false;
    }
    driver_.Click(*best);
    return driver_.IsVisible("Canvas/TmpRewardPanel/RewardDetail");
}

bool BattleBot::PlayCard(BattleManager& bm) {
    std::vector<GameObject*> hand = CardsIn(bm.handArea.Get());
    GameObject* holderObj = driver_.Find("Canvas/Holder");
    std::vector<GameObject*> held = CardsIn(holderObj);
    GameObject* field = bm.fieldArea.Get();
    if (hand.empty() && held.empty()) {
        return false;
    }
    const auto weakerFirst = [this](GameObject* a, GameObject* b) {
        return CardValue(CardOf(a)->id) < CardValue(CardOf(b)->id);
    };
    std::stable_sort(hand.begin(), hand.end(), weakerFirst);
    // Keep the strongest card back for a later turn now and then.
    if (held.empty() && hand.size() >= 3 && random_.Range(0, 100) < 20) {
        driver_.Drag(*hand.back(), *holderObj);
        return true;
    }
    GameObject* card = nullptr;
    if (!hand.empty()) {
        card = hand.front();
    } else {
        card = held.front(); // the held card takes the last, biggest multiplier
    }
    plays_[CardOf(card)->skillID] += 1;
    if (random_.Range(0, 100) < 70) {
        driver_.Drag(*card, *field);
    } else {
        driver_.Click(*card);
        driver_.Click("Canvas/CardDetailPanel/Box/DecisionButton");
    }
    return true;
}

bool BattleBot::Step(BattleManager& bm) {
    if (driver_.IsVisible("Canvas/TmpRewardPanel")) {
        return TakeReward();
    }
    if (driver_.IsVisible("Canvas/DrawPanel") && driver_.IsInteractable("Canvas/DrawPanel/HighButton")) {
        return Guess(bm);
    }
    if (bm.playerActionTurn) {
        if (PlayCard(bm)) {
            return true;
        }
        if (driver_.IsVisible("Canvas/TurnEndButton")) {
            driver_.Click("Canvas/TurnEndButton");
            return true;
        }
    }
    return false;
}

RunReport BattleBot::Play(double stuckAfter) {
    RunReport report;
    GameObject* controller = driver_.Find("Canvas/BattleManager");
    BattleManager* bm = controller != nullptr ? controller->GetComponent<BattleManager>() : nullptr;
    if (bm == nullptr) {
        report.outcome = "stuck";
        return report;
    }
    const double start = driver_.world().time();
    int lastTurn = bm->turnNum;
    double lastProgress = start;
    const Ref<BattleManager> alive = bm->RefAs<BattleManager>();
    for (;;) {
        if (driver_.IsVisible("Canvas/ResultPanel")) {
            report.outcome = "failed";
            break;
        }
        if (driver_.IsVisible("Canvas/ScorePanel")) {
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
            driver_.Wait(0.1);
        }
        if (bm->turnNum != lastTurn) {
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
