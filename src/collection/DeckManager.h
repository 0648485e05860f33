#pragma once

#include "platform/Component.h"
#include "platform/Prefab.h"

namespace zt {

class CardChangePanel;
class CardDatabase;
class CardDetailPanel;
class GameData;
class Slider;
class SoundManager;
class Text;
struct MonsterCard;

// The deck editor ("Deck"): the deck row in slot order and the collection in card id order. A card opened
// from the collection can be put into a deck slot; a card already in the deck swaps slots with the one it
// replaces. The deck never grows or shrinks.
class DeckManager : public Component {
public:
    Ref<GameData> gameData;
    Ref<CardDatabase> cardDatabase;
    Ref<SoundManager> soundManager;
    Prefab deckObj;
    Prefab deckOtherObj;
    Ref<GameObject> selectedObj;
    Ref<GameObject> deckArea;
    Ref<GameObject> otherCardArea;
    Ref<GameObject> selectedCardArea;
    Ref<CardDetailPanel> cardDetailPanel;
    const MonsterCard* selectedMonster = nullptr;
    Ref<GameObject> selectedObject;
    Ref<CardChangePanel> cardChangePanel;

    void Awake() override;
    void Start() override;

    void CardDataLoad();
    void DeckCardCreate();
    void OtherCardCreate();
    void AreaRest(GameObject& container);
    void RankRoad(GameObject& entry, const MonsterCard& card);
    void StackNumLoad(GameObject& entry, const MonsterCard& card);
    void SetSlider(Slider& slider, int value, int maxValue, Text& text);
    void CardUpDate(int id, const MonsterCard& card);
    void OpenDetailPanel(int cardID);
    void DeckInMethod();
    void ChangeButtonOn();
    void SelectModeOff();
    void ChangePanelOn(int cardID);
    void ChangeDeckCard(int cardID);
    void RemoveDeckCheck(int id);
    void DeckInCancel();
    void CancelSound();

    bool InSelectMode() const;

private:
    const MonsterCard* Card(int id) const;
    bool InDeck(int id) const;
    void ShowSlotButtons(bool shown);
    // Escape leaves select mode; the open panels close themselves first, being in front.
    void Back();
};

} // namespace zt
