#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace zt {

class CardDatabase;
class DeckManager;
class GameData;
class HeaderManager;
class SkillDatabase;
class SoundManager;
struct MonsterCard;

// The deck editor's panel for one card: picture, rarity, level, skill at that level, copies against the next
// level's need and its gold. Levels the card up (gold only: copies are a running total) or starts putting it
// into the deck.
class CardDetailPanel : public Component {
public:
    Ref<GameData> gameData;
    Ref<CardDatabase> cardDatabase;
    Ref<SkillDatabase> skillDatabase;
    Ref<SoundManager> soundManager;
    Ref<HeaderManager> headerManager;
    Ref<DeckManager> deckManager;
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
    void LevelUpChecker(int _needStackNum, int _needGoldValue);
    void LevelUp();
    void DeckIn();
    void WindowOff();
};

} // namespace zt
