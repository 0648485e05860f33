#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/PointerEvents.h"
#include "platform/Prefab.h"
#include "platform/Text.h"

#include <string>

namespace zt {

class BattleManager;
class CardDatabase;
class GameData;
class SkillDatabase;
class SoundManager;
struct MonsterCard;

// Between two waves: three candidate cards from the current map's band; the one taken joins the battle deck
// and the collection, and the battle goes on a second later.
class TmpRewardPanel final : public Component {
public:
    Ref<GameData> gameData;
    Ref<SkillDatabase> skillDatabase;
    Ref<CardDatabase> cardDatabase;
    Ref<SoundManager> soundManager;
    Ref<BattleManager> battleManager;
    Ref<GameObject> rewardDetail;
    Ref<Text> monsterNameText;
    Ref<Image> monsterImage;
    Ref<Text> levelText;
    Ref<Text> skillNameText;
    Ref<Text> skillDetailText;
    Ref<GameObject> rarityArea;
    Prefab rarityObj;
    MonsterCard* selectedMonster = nullptr;
    std::string selectedSiblingIndex;
    Prefab rewardCardObj;
    Ref<GameObject> rewardCardArea;
    Ref<GameObject> deckListPanel;
    Ref<GameObject> deckList;
    Prefab deckObj;

    void Awake() override;
    void Start() override;

    void RewardCardCreate();
    int RewardID(int num);
    void RewardDetailOn(const std::string& index);
    void DeckIn();
    // Whether candidate `position` waits to be taken; and taking it as a tap and the take button would.
    bool Offering(int position) const;
    void Take(int position);
    void ShowDeck();
    Routine NextWave();

    // Ways out the player expects: close the deck list, dismiss a detail without taking the card.
    void CloseDeckList();
    void CloseDetail();

private:
    bool Daily() const;
    int JoiningLevel(const MonsterCard& card) const;
    bool taking_ = false;
};

} // namespace zt
