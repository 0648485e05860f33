// Collecting the drawn cards into the hand, keeping it ordered, and playing a card by the decide button.
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/CardAreaSpaceAdjustment.h"
#include "collection/SoundManager.h"
#include "data/MonsterCard.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

void BattleManager::CryAttack() {
    if (runOver_) {
        return;
    }
    playerActionTurn = false;
    StartRoutine(ApGain());
}

Routine BattleManager::ApGain() {
    // Only drawn cards: a placeholder or any other child of the row must never turn into a card in the hand.
    std::vector<Ref<GameObject>> drawn;
    if (cardArea) {
        for (const auto& c : cardArea->children()) {
            if (!c->destroyed() && c->GetComponent<BattleCardObj>() != nullptr) {
                drawn.push_back(c->ref());
            }
        }
    }
    std::size_t i = 0;
    while (chainCount > 0) {
        if (soundManager) {
            soundManager->Gain();
        }
        if (i < drawn.size() && drawn[i] && handArea) {
            GameObject& card = *drawn[i];
            card.SetParent(handArea.Get());
            if (GameObject* number = card.Find("Text")) {
                world().Destroy(*number);
            }
        }
        if (handAreaAdjuster) {
            handAreaAdjuster->HandAreaAjustment();
        }
        i += 1;
        ApCount(apCount + 1);
        ChainCount(chainCount - 1);
        co_await Seconds(0.1f);
    }
    if (drawPanel) {
        drawPanel->SetActive(false);
    }
    ComboCount(1);
    if (handArea) {
        HandSort(*handArea);
    }
    if (cardArea) {
        for (const auto& c : cardArea->children()) {
            world().Destroy(*c);
        }
    }
    playerActionTurn = true;
}

void BattleManager::HandSort(GameObject& hand) {
    std::vector<GameObject*> cards;
    for (const auto& c : hand.children()) {
        if (!c->destroyed() && c->GetComponent<BattleCardObj>() != nullptr) {
            cards.push_back(c.get());
        }
    }
    const auto idOf = [](GameObject* o) {
        const auto* obj = o->GetComponent<BattleCardObj>();
        return obj->monster != nullptr ? obj->monster->id : obj->cardID;
    };
    std::stable_sort(cards.begin(), cards.end(),
                     [&](GameObject* a, GameObject* b) { return idOf(a) < idOf(b); });
    for (std::size_t k = 0; k < cards.size(); ++k) {
        cards[k]->SetSiblingIndex(int(k));
    }
    if (handAreaAdjuster) {
        handAreaAdjuster->HandAreaAjustment();
    }
}

void BattleManager::CardDecision() {
    GameObject* card = selectedCardObj.Get();
    // The popup only offers the button in the play phase; a card already on the field is never played again.
    if (card == nullptr || selectedCard == nullptr || !playerActionTurn || !fieldArea ||
        card->parent() == nullptr || card->parent() == fieldArea.Get()) {
        return;
    }
    const bool fromHand = card->parent()->name() != "Holder";
    card->SetParent(fieldArea.Get());
    PlayOnField(*selectedCard, fromHand);
}

} // namespace zt
