/*
 * Fills the shop grid from the player's collection and carries out purchases. Start has the day
 * checked and builds the entries, which stay hidden until the Reveal routine shows their area.
 * CardBuy remembers an entry and opens the detail panel; the panel's button comes back through
 * Buy, which changes counts and gold. A reward resets the buy counts and rebuilds the entries.
 */
#include "collection/ShopManager.h"

#include "collection/DeckCardFace.h"
#include "collection/HeaderManager.h"
#include "collection/ShopCardObj.h"
#include "collection/ShopDetailPanel.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "shell/VideoNotice.h"

#include <string>

namespace zt {

namespace {

constexpr float kRevealSeconds = 0.1f;

} // namespace

void ShopManager::Awake() {
    Expose("Back", [this] { Back(); });
}

void ShopManager::Start() {
    gameData = GameData::instanceGD;
    cardDatabase = CardDatabase::instanceCDB;
    soundManager = SoundManager::instanceSM;
    day = world().clock().Today().day;
    if (gameData) {
        // Comes before the entries are built, because a new day sets the buy counts back.
        gameData->DayCheck();
    }
    ShopCardCreate();
}

void ShopManager::ShopCardCreate() {
    GameObject* area = shopCardArea.Get();
    if (area == nullptr || !gameData || !cardDatabase) {
        return;
    }
    int offered = 0;
    // Index i names the same card in both lists; the shorter one ends the loop.
    for (std::size_t i = 0; i < gameData->cardStack.size() && i < cardDatabase->cards.size(); ++i) {
        if (gameData->cardStack[i] < 1) {
            continue;
        }
        const MonsterCard& card = cardDatabase->cards[i];
        GameObject& entry = world().Instantiate(shopCardObj, area);
        entry.SetName(std::to_string(card.id));
        ShowCardFace(entry, card);
        if (auto* obj = entry.GetComponent<ShopCardObj>()) {
            obj->cardID = card.id;
            obj->rarity = card.rarity;
        }
        ++offered;
    }
    if (emptyNotice) {
        emptyNotice->SetActive(offered == 0);
    }
    area->SetActive(false);
    StartRoutine(Reveal());
}

// The entries come into view together, once every one has its price.
Routine ShopManager::Reveal() {
    co_await Seconds(kRevealSeconds);
    ShopLoad();
}

void ShopManager::ShopLoad() {
    if (shopCardArea) {
        shopCardArea->SetActive(true);
    }
}

// Opens the detail panel, and nothing is paid yet. The entry is kept so that Buy can refresh its
// price; an id outside the card table opens nothing.
void ShopManager::CardBuy(int cardID, int /*price*/, ShopCardObj& entry) {
    selectedCardObj = entry.RefAs<ShopCardObj>();
    if (detailPanel && cardDatabase && cardID >= 0 && std::size_t(cardID) < cardDatabase->cards.size()) {
        detailPanel->LoadCardData(cardDatabase->cards[std::size_t(cardID)]);
    }
}

void ShopManager::Buy(int cardID, int price) {
    if (soundManager) {
        soundManager->Cash();
    }
    // Counts change before PriceUpdate below, so the entry can work from the new count: at rarity
    // 2 the first copy costs 200, the second 400.
    gameData->buyCount[std::size_t(cardID)] += 1;
    gameData->cardStack[std::size_t(cardID)] += 1;
    gameData->gold -= price;
    if (headerManager) {
        headerManager->Gold(gameData->gold);
    }
    if (selectedCardObj) {
        selectedCardObj->PriceUpdate();
    }
}

void ShopManager::AddShow() {
    ShowRewardOrNotice(world(), videoNotice);
}

void ShopManager::RewardReceive(double /*amount*/) {
    if (!gameData) {
        return;
    }
    // The reset must precede the rebuild, or the new entries would be made with the old counts.
    gameData->BuyReset();
    if (shopCardArea) {
        for (const auto& entry : shopCardArea->children()) {
            world().Destroy(*entry);
        }
    }
    ShopCardCreate();
}

void ShopManager::Back() {
    if (alertPanel && alertPanel->activeSelf()) {
        if (soundManager) {
            soundManager->Cancel();
        }
        alertPanel->SetActive(false);
    }
}

} // namespace zt
