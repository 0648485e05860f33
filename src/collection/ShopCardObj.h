#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

namespace zt {

class GameData;
class ShopManager;

// One card on offer in the shop, with the price of its next copy; a tap opens the shop's detail panel.
class ShopCardObj : public Component {
public:
    Ref<GameData> gameData;
    Ref<ShopManager> shopManager;
    int cardID = 0;
    int rarity = 0;
    int priceValue = 0;
    Ref<Text> priceValueText;

    int PriceValue() const { return priceValue; }
    void PriceValue(int value);

    // Prices itself each time it comes into view, so the shop's reveal shows every price at once.
    void OnEnable() override;
    void PriceUpdate();
    void Buy();
};

} // namespace zt
