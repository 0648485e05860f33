#include "collection/ShopCardObj.h"

#include "collection/ShopManager.h"
#include "data/GameData.h"
#include "platform/World.h"

#include <string>

namespace zt {

void ShopCardObj::PriceValue(int value) {
    priceValue = value;
    if (priceValueText) {
        priceValueText->SetText(std::to_string(value));
    }
}

// Runs once cardID and rarity are set: the shop fills them in right after making the entry.
void ShopCardObj::Start() {
    gameData = GameData::instanceGD;
    if (GameObject* controller = world().FindWithTag("ShopManager")) {
        if (auto* manager = controller->GetComponent<ShopManager>()) {
            shopManager = manager->RefAs<ShopManager>();
        }
    }
    PriceUpdate();
}

void ShopCardObj::PriceUpdate() {
    if (gameData) {
        PriceValue(rarity * 100 * (gameData->buyCount[std::size_t(cardID)] + 1));
    }
}

void ShopCardObj::Buy() {
    if (shopManager) {
        shopManager->CardBuy(cardID, 0, *this);
    }
}

} // namespace zt
