// The player's choices: each committed to the run's journal before the rules answer it, and taken again from
// the journal when a run goes on after the game was closed (or is replayed whole).
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/CardDrag.h"
#include "collection/SoundManager.h"
#include "data/MonsterCard.h"
#include "dungeon/TmpRewardPanel.h"
#include "platform/AppendFile.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

namespace {

// The first card of this id among the container's live cards.
GameObject* CardIn(const Ref<GameObject>& container, int id) {
    if (!container) {
        return nullptr;
    }
    for (const auto& c : container->children()) {
        const auto* obj = c->destroyed() ? nullptr : c->GetComponent<BattleCardObj>();
        if (obj != nullptr && obj->monster != nullptr && obj->monster->id == id) {
            return c.get();
        }
    }
    return nullptr;
}

bool HoldsCard(const Ref<GameObject>& container) {
    if (!container) {
        return false;
    }
    return std::any_of(container->children().begin(), container->children().end(), [](const auto& c) {
        return !c->destroyed() && c->template GetComponent<BattleCardObj>() != nullptr;
    });
}

bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// Longer than anything the battle makes the player wait for between two choices (banners, the enemy's turn,
// a map change): a choice still not on offer then never will be.
constexpr double kLongestWait = 60.0;

} // namespace

void BattleManager::Commit(const RunChoice& choice) {
    journal_.choices.push_back(choice);
    if (replaying_ || !choiceFile_) {
        return;
    }
    if (!choiceFile_->Append(choice.Text())) {
        world().log().Error("選択を記録できない: " + choiceFile_->path());
    }
}

void BattleManager::TurnEndButton() {
    if (runOver_) {
        return;
    }
    Commit({RunChoice::Kind::TurnEnd});
    TurnEnd();
}

void BattleManager::PlayOnField(MonsterCard& card, bool fromHand) {
    Commit({fromHand ? RunChoice::Kind::Play : RunChoice::Kind::PlayHeld, card.id});
    if (fromHand) {
        ApCount(apCount - 1);
    }
    DetailOff();
    SkillDetailOn(card.id, card.skillID);
    AttackCreate(card);
}

void BattleManager::PutInHolder(MonsterCard& card) {
    Commit({RunChoice::Kind::Hold, card.id});
    ApCount(apCount - 1);
    if (soundManager) {
        soundManager->Equip();
    }
    DetailOff();
    EnemyAliveCheck();
}

bool BattleManager::CanTake(const RunChoice& c) const {
    if (runOver_) {
        return false;
    }
    using Kind = RunChoice::Kind;
    switch (c.kind) {
    case Kind::Higher:
    case Kind::Lower:
        return Shown(drawPanel) && buttons[0] && buttons[0]->interactable();
    case Kind::Play:
        return playerActionTurn && CardIn(handArea, c.card) != nullptr;
    case Kind::PlayHeld:
        return playerActionTurn && CardIn(holderArea, c.card) != nullptr;
    case Kind::Hold:
        return playerActionTurn && !HoldsCard(holderArea) && CardIn(handArea, c.card) != nullptr;
    case Kind::TurnEnd:
        return turnEndButton && turnEndButton->gameObject().activeInHierarchy();
    case Kind::Reward: {
        const auto* panel = tmpRewardPanel ? tmpRewardPanel->GetComponent<TmpRewardPanel>() : nullptr;
        return Shown(tmpRewardPanel) && panel != nullptr && panel->Offering(c.card);
    }
    case Kind::Retire:
        return waveCount == c.wave && turnNum == c.turn;
    }
    return false;
}

// Through the steps the screen's own handlers take, with the card objects the player would have moved.
void BattleManager::Take(const RunChoice& c) {
    using Kind = RunChoice::Kind;
    replaying_ = true;
    switch (c.kind) {
    case Kind::Higher:
    case Kind::Lower:
        Guess(c.kind == Kind::Higher);
        break;
    case Kind::Play:
    case Kind::PlayHeld: {
        GameObject* card = CardIn(c.kind == Kind::Play ? handArea : holderArea, c.card);
        if (auto* drag = card->GetComponent<CardDrag>()) {
            world().Destroy(*drag); // a card on the field is never dragged again
        }
        card->SetParent(fieldArea.Get());
        PlayOnField(*card->GetComponent<BattleCardObj>()->monster, c.kind == Kind::Play);
        break;
    }
    case Kind::Hold: {
        GameObject* card = CardIn(handArea, c.card);
        card->SetParent(holderArea.Get());
        PutInHolder(*card->GetComponent<BattleCardObj>()->monster);
        break;
    }
    case Kind::TurnEnd:
        TurnEndButton();
        break;
    case Kind::Reward:
        tmpRewardPanel->GetComponent<TmpRewardPanel>()->Take(c.card);
        break;
    case Kind::Retire:
        Retire();
        break;
    }
    replaying_ = false;
}

void BattleManager::Replay(std::vector<RunChoice> choices) {
    replay_.assign(choices.begin(), choices.end());
    replayWaitSince_ = world().time();
    replayRefusal_.clear();
    if (!Replaying()) {
        return;
    }
    world().CatchUp([alive = RefAs<BattleManager>()] { return alive && alive->Replaying(); });
}

void BattleManager::TakeDueChoices() {
    while (!replay_.empty() && CanTake(replay_.front())) {
        const RunChoice c = replay_.front();
        replay_.pop_front();
        Take(c);
        replayWaitSince_ = world().time();
    }
    if (replay_.empty()) {
        if (retireAfterReplay_ && !runOver_) {
            // Given up in the menus: once the run stands where the player left it, it ends there.
            retireAfterReplay_ = false;
            runEnding = RunEnding::GivenUp;
            world().log().Info("中断したランをあきらめる: WAVE " + std::to_string(waveCount));
            Commit({RunChoice::Kind::Retire, -1, waveCount, turnNum});
            StageFailed();
        }
        retireAfterReplay_ = false;
        return;
    }
    if (runOver_ || world().time() - replayWaitSince_ > kLongestWait) {
        replayRefusal_ = "bad-choice";
        world().log().Error("記録の選択が取れないので再生をやめる: " + replay_.front().Text() + " (残り " +
                            std::to_string(replay_.size()) + ")");
        replay_.clear();
        retireAfterReplay_ = false;
    }
}

void BattleManager::Update(float /*deltaTime*/) {
    if (Replaying()) {
        TakeDueChoices();
    }
}

int BattleManager::RunLevel(int cardID) const {
    if (cardID >= 0 && std::size_t(cardID) < journal_.levels.size()) {
        return journal_.levels[std::size_t(cardID)];
    }
    return 1;
}

int BattleManager::TakenInRun(int cardID) const {
    return int(std::count(rewardCardID.begin(), rewardCardID.end(), cardID));
}

} // namespace zt
