/*
 * Finds the deck manager by tag when the entry awakes, then forwards the entry's taps to it with
 * the card id; without a manager, taps do nothing further.
 */
#include "collection/DeckOtherObj.h"

#include "collection/DeckManager.h"
#include "collection/SoundManager.h"
#include "platform/World.h"

namespace zt {

void DeckOtherObj::Awake() {
    soundManager = SoundManager::instanceSM;
    if (GameObject* controller = world().FindWithTag("DeckManager")) {
        if (auto* manager = controller->GetComponent<DeckManager>()) {
            deckManager = manager->RefAs<DeckManager>();
        }
    }
}

void DeckOtherObj::OpenPanel() {
    if (soundManager) {
        soundManager->Select();
    }
    if (deckManager) {
        // Stored first, so the manager already holds the tapped entry when the panel opens.
        deckManager->selectedObject = gameObject().ref();
        deckManager->OpenDetailPanel(cardID);
    }
}

void DeckOtherObj::SelectCard() {
    if (deckManager) {
        deckManager->ChangePanelOn(cardID);
    }
}

} // namespace zt
