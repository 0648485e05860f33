/*
 * Runs the deck editor: it builds the deck row and the collection list from the profile and guides
 * the exchange of a card. OpenDetailPanel stores the selected card, DeckInMethod enters select
 * mode, ChangePanelOn shows the comparison, and ChangeDeckCard edits the deck, leaves select mode
 * and saves. The selection has to be made first, since the later steps read selectedMonster.
 * Entries are named after their card id, which is how single ones are found again for an update.
 */
#include "collection/DeckManager.h"

#include "collection/CardChangePanel.h"
#include "collection/CardDetailPanel.h"
#include "collection/DeckCardFace.h"
#include "collection/DeckOtherObj.h"
#include "collection/SoundManager.h"
#include "collection/StackGauge.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"

#include <algorithm>
#include <string>

namespace zt {

void DeckManager::Awake() {
    Expose("Back", [this] { Back(); });
}

void DeckManager::Start() {
    gameData = GameData::instanceGD;
    cardDatabase = CardDatabase::instanceCDB;
    soundManager = SoundManager::instanceSM;
    DeckCardCreate();
    OtherCardCreate();
}

// Repeats the building done in Start; both functions clear their area first, so this can be called
// again whenever the profile has changed.
void DeckManager::CardDataLoad() {
    DeckCardCreate();
    OtherCardCreate();
}

// Returns null for an id outside the card table, and callers skip such cards. The pointer leads
// into cardDatabase->cards, so that container must not be resized while selectedMonster is held.
const MonsterCard* DeckManager::Card(int id) const {
    if (!cardDatabase || id < 0 || std::size_t(id) >= cardDatabase->cards.size()) {
        return nullptr;
    }
    return &cardDatabase->cards[std::size_t(id)];
}

bool DeckManager::InDeck(int id) const {
    return gameData &&
           std::find(gameData->deckID.begin(), gameData->deckID.end(), id) != gameData->deckID.end();
}

void DeckManager::DeckCardCreate() {
    GameObject* area = deckArea.Get();
    if (area == nullptr || !gameData) {
        return;
    }
    AreaRest(*area);
    for (const int id : gameData->deckID) {
        const MonsterCard* card = Card(id);
        // A deck id without a card gets no entry, so the row can be shorter than deckID.
        if (card == nullptr) {
            continue;
        }
        GameObject& entry = world().Instantiate(deckObj, area);
        // CardUpDate looks entries up by this name.
        entry.SetName(std::to_string(id));
        ShowCardFace(entry, *card);
        RankRoad(entry, *card);
        StackNumLoad(entry, *card); // the deck row's gauges read like the collection's from the start
        if (auto* obj = entry.GetComponent<DeckOtherObj>()) {
            obj->cardID = id;
        }
    }
}

void DeckManager::OtherCardCreate() {
    GameObject* area = otherCardArea.Get();
    if (area == nullptr || !gameData) {
        return;
    }
    AreaRest(*area);
    // The index in cardStack is the card id. Cards with no copies are left out of the list.
    for (std::size_t i = 0; i < gameData->cardStack.size(); ++i) {
        const MonsterCard* card = Card(int(i));
        if (gameData->cardStack[i] < 1 || card == nullptr) {
            continue;
        }
        GameObject& entry = world().Instantiate(deckOtherObj, area);
        entry.SetName(std::to_string(card->id));
        ShowCardFace(entry, *card);
        RankRoad(entry, *card);
        StackNumLoad(entry, *card);
        if (auto* obj = entry.GetComponent<DeckOtherObj>()) {
            obj->cardID = int(i);
        }
        if (GameObject* flag = entry.Find("EquipFlag")) {
            // The flag is set both ways, so it does not depend on the state the template starts
            // with.
            flag->SetActive(InDeck(card->id));
        }
    }
}

void DeckManager::AreaRest(GameObject& container) {
    for (const auto& entry : container.children()) {
        world().Destroy(*entry);
    }
}

void DeckManager::RankRoad(GameObject& entry, const MonsterCard& card) {
    ShowCardLevel(entry, gameData->cardLevel[std::size_t(card.id)]);
}

void DeckManager::StackNumLoad(GameObject& entry, const MonsterCard& card) {
    GameObject* gauge = entry.Find("Slider");
    GameObject* label = entry.Find("Slider/Fill Area/Text");
    // Entries without a gauge are left alone, so the same call works for templates with and
    // without one.
    if (gauge == nullptr || label == nullptr) {
        return;
    }
    auto* slider = gauge->GetComponent<Slider>();
    auto* text = label->GetComponent<Text>();
    if (slider != nullptr && text != nullptr) {
        const std::size_t id = std::size_t(card.id);
        // Copies owned are measured against the need of the card's current level, so a level-up
        // changes the maximum even though the copies stay the same.
        SetSlider(*slider, gameData->cardStack[id], NextLevelStack(gameData->cardLevel[id]), *text);
    }
}

void DeckManager::SetSlider(Slider& slider, int value, int maxValue, Text& text) {
    SetStackGauge(slider, value, maxValue, text);
}

void DeckManager::CardUpDate(int id, const MonsterCard& card) {
    // An owned card that is in the deck has an entry in both areas, so both are searched. Updating
    // in place spares a rebuild of the lists.
    for (const Ref<GameObject>& area : {deckArea, otherCardArea}) {
        if (!area) {
            continue;
        }
        if (GameObject* entry = area->Find(std::to_string(id))) {
            RankRoad(*entry, card);
            StackNumLoad(*entry, card);
        }
    }
}

void DeckManager::OpenDetailPanel(int cardID) {
    // An unknown id clears the selection and opens nothing; ChangeDeckCard then returns early.
    selectedMonster = Card(cardID);
    if (selectedMonster != nullptr && cardDetailPanel) {
        cardDetailPanel->LoadCardData(*selectedMonster);
    }
}

void DeckManager::DeckInMethod() {
    if (soundManager) {
        soundManager->Select();
    }
    if (selectedCardArea) {
        // This object's active state is itself the select mode flag that InSelectMode reads.
        selectedCardArea->SetActive(true);
    }
    ChangeButtonOn();
    // The collection gives way to the selected card, leaving the deck row as the place to pick a
    // slot.
    if (otherCardArea) {
        otherCardArea->SetActive(false);
    }
    if (GameObject* shown = selectedObj.Get(); shown != nullptr && selectedMonster != nullptr) {
        ShowCardFace(*shown, *selectedMonster);
        ShowCardLevel(*shown, gameData->cardLevel[std::size_t(selectedMonster->id)]);
    }
}

void DeckManager::ChangeButtonOn() {
    ShowSlotButtons(true);
}

void DeckManager::SelectModeOff() {
    if (selectedCardArea) {
        selectedCardArea->SetActive(false);
    }
    if (otherCardArea) {
        otherCardArea->SetActive(true);
    }
    ShowSlotButtons(false);
}

void DeckManager::ShowSlotButtons(bool shown) {
    if (!deckArea) {
        return;
    }
    for (const auto& entry : deckArea->children()) {
        // Destroyed entries can still be listed among the children: ChangeDeckCard rebuilds the
        // row and comes here in the same call. Those are passed over.
        if (GameObject* button = entry->Find("Button"); button != nullptr && !entry->destroyed()) {
            button->SetActive(shown);
        }
    }
}

bool DeckManager::InSelectMode() const {
    return selectedCardArea && selectedCardArea->activeSelf();
}

void DeckManager::ChangePanelOn(int cardID) {
    if (soundManager) {
        soundManager->Select();
    }
    const MonsterCard* card = Card(cardID);
    // Opening the comparison changes nothing in the deck; that waits for the confirmation in
    // CardChangePanel.
    if (card != nullptr && cardChangePanel) {
        cardChangePanel->OpenChangePanel(*card);
    }
}

// Puts the selected card into the slot of `cardID`. With deck {3, 7, 9} and cardID 3, choosing 5
// gives {5, 7, 9}; choosing 9, already in the deck, gives {9, 7, 3}, so no card appears twice.
void DeckManager::ChangeDeckCard(int cardID) {
    if (selectedMonster == nullptr || !gameData) {
        return;
    }
    std::vector<int>& deck = gameData->deckID;
    const int chosen = selectedMonster->id;
    const auto p = std::find(deck.begin(), deck.end(), chosen);
    const auto q = std::find(deck.begin(), deck.end(), cardID);
    if (q == deck.end()) {
        return; // the picked slot always holds a deck card; nothing to change otherwise
    }
    // Both positions are looked up before the first write. Searching for `chosen` afterwards could
    // find the slot it was just put into. For a card outside the deck `from` is the deck's size
    // and is not used.
    const bool wasInDeck = p != deck.end();
    const auto from = p - deck.begin();
    *q = chosen;
    if (wasInDeck) {
        deck[std::size_t(from)] = cardID; // the two cards swap slots
    }
    // InDeck reads deckID, so the flags can be refreshed only once the deck is edited. After a
    // swap both cards keep theirs; otherwise the flag moves from one to the other.
    RemoveDeckCheck(chosen);
    RemoveDeckCheck(cardID);
    DeckCardCreate();
    // Comes after the rebuild so that the slot buttons of the new entries are switched off too.
    SelectModeOff();
    gameData->DataSave();
}

// Sets the flag to match the deck, so it can switch it on as well as off. The collection entry is
// found by its id name; a card without one is ignored.
void DeckManager::RemoveDeckCheck(int id) {
    if (!otherCardArea) {
        return;
    }
    if (GameObject* entry = otherCardArea->Find(std::to_string(id))) {
        if (GameObject* flag = entry->Find("EquipFlag")) {
            flag->SetActive(InDeck(id));
        }
    }
}

void DeckManager::DeckInCancel() {
    if (soundManager) {
        soundManager->Cancel();
    }
    SelectModeOff();
}

void DeckManager::CancelSound() {
    if (soundManager) {
        soundManager->Cancel();
    }
}

void DeckManager::Back() {
    // Back leaves select mode and keeps the deck as it was; outside that mode it does nothing
    // here.
    if (InSelectMode()) {
        DeckInCancel();
    }
}

} // namespace zt
