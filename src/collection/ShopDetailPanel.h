#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace zt {

class CardDatabase;
class GameData;
class HeaderManager;
class ShopManager;
class SkillDatabase;
class SoundManager;
struct MonsterCard;

// The shop's panel for one card: what the card is and does, its copies against the next level's need, and the
// price of one more copy with the button that buys it. Stays open after a purchase.
class ShopDetailPanel : public Component {
public:
    Ref<GameData> gameData;
    Ref<CardDatabase> cardDatabase;
    Ref<SkillDatabase> skillDatabase;
    Ref<SoundManager> soundManager;
    Ref<HeaderManager> headerManager;
    Ref<ShopManager> shopManager;
    const MonsterCard* selectedMonster = nullptr;
    Ref<Text> cardName;
    Ref<Image> monsterImage;
    Ref<Slider> stackSlider;
    Ref<Text> stackNumText;
    Ref<Text> levelText;
    Ref<Text> skillName;
    Ref<Text> skillDetail;
    Ref<Text> goldValueText;
    Ref<Button> levelUpButton;
    Ref<GameObject> rarityArea;
    Prefab rarityObj;
    int cardID = 0;
    int cardLevel = 0;
    int needStackNum = 0;
    int needGoldValue = 0;

    void Awake() override;
    void Start() override;

    void LoadCardData(const MonsterCard& card);
    void SetSlider(Slider& slider, int value, int maxValue, Text& text);
    void GoldChecker();
    void CardBuy();
    void WindowOff();
};

} // namespace zt
