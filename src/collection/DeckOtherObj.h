#pragma once

#include "platform/Component.h"

namespace zt {

class DeckManager;
class SoundManager;

// One card entry of the deck editor, in the deck row or the collection. A tap on a collection entry opens the
// card's detail; a deck row entry's slot button picks its slot in select mode.
class DeckOtherObj final : public Component {
public:
    Ref<SoundManager> soundManager;
    Ref<DeckManager> deckManager;
    int cardID = 0;

    void Awake() override;
    void OpenPanel();
    void SelectCard();
};

} // namespace zt
