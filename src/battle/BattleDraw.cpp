// The draw phase: cards come from the deck in order, and the player guesses higher or lower until wrong.
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/CardAreaSpaceAdjustment.h"
#include "battle/NumberChange.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "ui/SkillCardFace.h"

namespace zt {

namespace {

// The first card of a phase is never 7, 8 or 9, so the first guess is never a coin toss.
constexpr int kFirstNumbers[] = {2, 3, 4, 5, 6, 10, 11, 12, 13, 14};

} // namespace

// Draws the phase's first card without a guess: with chainCount at 0, it becomes the number the
// first guess is measured against.
void BattleManager::DrawPhaseStart() {
    if (runOver_) {
        return;
    }
    if (drawPanel) {
        drawPanel->SetActive(true);
    }
    CardDraw();
}

void BattleManager::CardDraw() {
    if (battleDeck.empty()) {
        return;
    }
    // The card must be made before the chain grows, because CardCreate takes a chainCount of 0 as
    // the sign of a phase's first card.
    CardCreate();
    ChainCount(chainCount + 1);
    tmp_chain += 1;
    // Walks the deck in order and wraps after the last card: with 5 cards, drawCount goes 0, 1, 2,
    // 3, 4 and back to 0.
    if (drawCount < int(battleDeck.size()) - 1) {
        drawCount += 1;
    } else {
        drawCount = 0;
    }
    for (auto& b : buttons) {
        if (b) {
            b->SetInteractable(true);
        }
    }
}

void BattleManager::CardCreate() {
    if (!cardArea) {
        return;
    }
    MonsterCard& card = battleDeck[std::size_t(drawCount)];
    GameObject& clone = MakeCardObject(card, *cardArea);
    Random& random = world().random();
    int num = 0;
    if (chainCount == 0) {
        num = kFirstNumbers[random.Range(0, 10)];
    } else {
        // Rolls 2 to 14 again until it differs from the number guessed against, so a guess never
        // meets a tie.
        do {
            num = random.Range(2, 15);
        } while (num == beforeNumber);
    }
    card.num = num;
    if (GameObject* label = clone.Find("Text")) {
        if (auto* t = label->GetComponent<Text>()) {
            t->SetText(NumberChange().Change(num));
        }
    }
    nowNumber = num;
    if (cardAreaAdjuster) {
        cardAreaAdjuster->SpaceAjustment();
    }
    // Only the first card becomes its own reference; for later cards beforeNumber keeps the
    // previous number, which Guess still has to compare with.
    if (chainCount == 0) {
        beforeNumber = nowNumber;
    }
}

// A card of the deck as the screen shows it: its frame and its monster picture at the card's own size.
GameObject& BattleManager::MakeCardObject(MonsterCard& card, GameObject& parent) {
    GameObject& clone = world().Instantiate(cardObj, &parent);
    if (auto* obj = clone.GetComponent<BattleCardObj>()) {
        // Points at the deck's own entry, not a copy, so that entry must stay in place while the
        // card object is in use.
        obj->monster = &card;
        obj->cardID = card.id;
    }
    if (auto* frame = clone.GetComponent<Image>()) {
        frame->SetPicture("CardFrame/" + std::to_string(card.rarity));
    }
    if (GameObject* picture = clone.Find("Mask/Image")) {
        if (auto* image = picture->GetComponent<Image>()) {
            image->SetPicture("Monster/" + std::to_string(card.id));
        }
        picture->rect().sizeDelta = {card.scaleX, card.scaleY};
    }
    ui::ShowSkillPlate(clone, skillDatabase ? skillDatabase->Find(card.skillID) : nullptr, card.level);
    return clone;
}

void BattleManager::UpCheckResult() {
    Guess(true);
}

void BattleManager::DownCheckResult() {
    Guess(false);
}

void BattleManager::Guess(bool higher) {
    if (runOver_) {
        return;
    }
    // Committed before CardDraw rolls the next number, so the journal holds the choice ahead of
    // its outcome.
    Commit({higher ? RunChoice::Kind::Higher : RunChoice::Kind::Lower});
    const int shown = beforeNumber;
    CardDraw();
    // If 5 is showing and 11 is drawn, "higher" is right and 11 becomes the next reference; a 3
    // would end the phase.
    const bool right = higher ? nowNumber > beforeNumber : nowNumber < beforeNumber;
    guesses_.push_back({shown, right});
    if (right) {
        if (panel) {
            world().Instantiate(resultText[0], panel.Get());
        }
        beforeNumber = nowNumber;
        return;
    }
    // The wrong card was already counted by CardDraw, so it still adds to the chain, and ApGain
    // later turns it into a hand card and 1 AP.
    MaxCainCheck();
    for (auto& b : buttons) {
        if (b) {
            // Stops further guesses during the second before CryAttack; CanTake also reads this
            // state, so a replay waits too. The next CardDraw enables the buttons again.
            b->SetInteractable(false);
        }
    }
    if (panel) {
        world().Instantiate(resultText[1], panel.Get());
    }
    Invoke([this] { CryAttack(); }, 1.0f);
}

} // namespace zt
