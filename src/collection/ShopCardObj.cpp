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

// The shop makes each entry inside its hidden area and fills in cardID and rarity at once; the entry is first
// enabled for real when the area comes back into view.
void ShopCardObj::OnEnable() {
    gameData = GameData::instanceGD;
    if (GameObject* controller = shopManager ? nullptr : world().FindWithTag("ShopManager")) {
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
