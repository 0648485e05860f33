#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Text.h"

#include <array>

namespace zt {

class DeckManager;
class GameData;
class SkillDatabase;
class SoundManager;
struct MonsterCard;

// The exchange panel: the chosen card (side 0) beside the deck card it would replace (side 1); confirming
// puts the chosen card into that slot.
class CardChangePanel : public Component {
public:
    Ref<GameData> gameData;
    Ref<SoundManager> soundManager;
    Ref<SkillDatabase> skillDatabase;
    Ref<DeckManager> deckManager;
    int targetID = 0;
    std::array<Ref<GameObject>, 2> rarityArea;
    std::array<Ref<Text>, 2> cardName;
    std::array<Ref<Image>, 2> monsterImage;
    std::array<Ref<Text>, 2> skillNameText;
    std::array<Ref<Text>, 2> skillDetailText;
    std::array<Ref<Text>, 2> levelText;
    Prefab rarityObj;

    void Awake() override;
    void Start() override;

    void OpenChangePanel(const MonsterCard& card);
    void DetailLoad(int side, const MonsterCard& card);
    void CardChange();
    void WindowOff();
};

} // namespace zt
