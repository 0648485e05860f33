#pragma once

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "shell/AdRewardReceive.h"

namespace zt {

class CardDatabase;
class GameData;
class HeaderManager;
class ShopCardObj;
class ShopDetailPanel;
class SoundManager;

// The shop ("Pack"): one more copy of every card in the collection. A copy costs more with each copy of the
// same card bought since the last buy reset; the counts go back to 0 every new day and after a rewarded video
// watched here. The object is named and tagged "ShopManager": the advertisement controller pays the video out
// to it.
class ShopManager : public Component, public AdRewardReceive {
public:
    Ref<GameData> gameData;
    Ref<CardDatabase> cardDatabase;
    Ref<SoundManager> soundManager;
    Ref<HeaderManager> headerManager;
    Ref<GameObject> shopCardArea;
    Prefab shopCardObj;
    Ref<ShopCardObj> selectedCardObj;
    Ref<GameObject> alertPanel;
    Ref<ShopDetailPanel> detailPanel;
    int day = 0;
    // Shown in place of the entries when the collection is empty.
    Ref<GameObject> emptyNotice;
    Ref<GameObject> videoNotice; // under the video button, when its video is not ready

    void Awake() override;
    void Start() override;

    void ShopCardCreate();
    void ShopLoad();
    void CardBuy(int cardID, int price, ShopCardObj& entry);
    void Buy(int cardID, int price);
    void AddShow();
    void RewardReceive(double amount) override;

private:
    Routine Reveal();
    // Escape closes the help panel; the detail panel, in front, closes itself.
    void Back();
};

} // namespace zt
