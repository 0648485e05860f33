#include "dungeon/TmpRewardPanel.h"

#include "battle/BattleManager.h"
#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/DungeonRules.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "dungeon/DailyChallenge.h"
#include "dungeon/RewardCardObj.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "skills/SkillDescription.h"
#include "ui/SkillCardFace.h"

#include <algorithm>
#include <cstdlib>

namespace zt {

namespace {

// Treats a null parent as nothing to clear, so callers can pass an area without checking it first.
void ClearChildren(World& w, GameObject* parent) {
    if (parent != nullptr) {
        for (const auto& c : parent->children()) {
            w.Destroy(*c);
        }
    }
}

// Names list entries so that text order is card id order below 100.
std::string IdName(int id) {
    return (id < 10 ? "0" : "") + std::to_string(id);
}

} // namespace

void TmpRewardPanel::Awake() {
    // RewardCardObj::Awake looks the panel up by this tag.
    gameObject().SetTag("TmpRewardPanel");
    // Closes one layer per press: the deck list while it is open, otherwise the detail.
    Expose("Back", [this] {
        if (deckListPanel && deckListPanel->activeSelf()) {
            CloseDeckList();
        } else {
            CloseDetail();
        }
    });
}

void TmpRewardPanel::Start() {
    gameData = GameData::instanceGD;
    skillDatabase = SkillDatabase::instanceSDB;
    cardDatabase = CardDatabase::instanceCDB;
    soundManager = SoundManager::instanceSM;
}

// Returns an index into the card table, with better odds for later positions: at stage 3 the lower
// bounds are 13, 26 and 39 for positions 0, 1 and 2. Without a battle manager the stage counts as
// 0 and takes the default range.
int TmpRewardPanel::RewardID(int num) {
    Random& random = world().random();
    const int stage = battleManager ? battleManager->stageCount : 0;
    switch (stage) {
    case 1:
        return num == 2 ? random.Range(13, 26) : random.Range(0, 26);
    case 2:
        return num == 2 ? random.Range(26, 39) : random.Range(0, 39);
    case 3:
        return num == 0 ? random.Range(13, 52) : (num == 1 ? random.Range(26, 52) : random.Range(39, 52));
    default:
        return random.Range(0, 13);
    }
}

void TmpRewardPanel::RewardCardCreate() {
    // Services may be asked for before this panel's own start ran (it is shown by the battle).
    Start();
    taking_ = false;
    ClearChildren(world(), rewardCardArea.Get());
    if (!cardDatabase || !rewardCardArea) {
        return;
    }
    auto& cards = cardDatabase->cards;
    for (int position = 0; position < 3; ++position) {
        const int index = std::min<int>(RewardID(position), int(cards.size()) - 1);
        if (index < 0) {
            return;
        }
        MonsterCard& card = cards[std::size_t(index)];
        GameObject& entry = world().Instantiate(rewardCardObj, rewardCardArea.Get());
        entry.SetName(std::to_string(position));
        if (auto* obj = entry.GetComponent<RewardCardObj>()) {
            obj->monster = &card;
            obj->tmpRewardPanel = RefAs<TmpRewardPanel>();
        }
        // The picture at the card's own size from the table, as drawn cards show it.
        ui::ShowSkillCardFace(entry, card, skillDatabase ? skillDatabase->Find(card.skillID) : nullptr,
                              JoiningLevel(card));
        if (GameObject* marker = entry.Find("New")) {
            // The day's challenge adds nothing to the collection, so nothing is new to it there. A card taken
            // earlier in this run is the player's already, though it joins the collection only when the run
            // ends.
            const int owned = (gameData ? gameData->cardStack[std::size_t(index)] : 0) +
                              (battleManager ? battleManager->TakenInRun(index) : 0);
            marker->SetActive(gameData && !Daily() && owned < 1);
        }
    }
}

bool TmpRewardPanel::Daily() const {
    return battleManager && battleManager->dailyDate().has_value();
}

// The level a card would join the run at now: the player's own, or in the day's challenge the same for
// everyone. A card the run already holds keeps the level it joined at.
int TmpRewardPanel::JoiningLevel(const MonsterCard& card) const {
    if (battleManager) {
        for (const MonsterCard& c : battleManager->battleDeck) {
            if (&c == &card) {
                return card.level;
            }
        }
    }
    if (battleManager) {
        return battleManager->RunLevel(card.id); // as the run took it when it began
    }
    if (Daily()) {
        return DailyChallenge::RewardLevel(card.rarity);
    }
    return gameData ? gameData->cardLevel[std::size_t(card.id)] : 1;
}

void TmpRewardPanel::RewardDetailOn(const std::string& index) {
    if (selectedMonster == nullptr || taking_) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    if (rewardDetail) {
        rewardDetail->SetActive(true);
    }
    selectedSiblingIndex = index;
    const MonsterCard& card = *selectedMonster;
    if (monsterNameText) {
        monsterNameText->SetText(card.name);
    }
    if (monsterImage) {
        monsterImage->SetPicture("Monster/" + std::to_string(card.id));
        monsterImage->SetNativeSize();
    }
    const int level = JoiningLevel(card);
    if (levelText) {
        levelText->SetText(std::to_string(level));
    }
    const Skill* skill = skillDatabase ? skillDatabase->Find(card.skillID) : nullptr;
    if (skillNameText) {
        skillNameText->SetText(skill != nullptr ? skill->skillName : std::string());
    }
    if (skillDetailText && skill != nullptr) {
        skillDetailText->SetText(DescribeSkill(
            *skill, level,
            battleManager ? battleManager->runCriRatio
                          : (gameData ? gameData->criRatio : float(DungeonRules::kBaseCriRatio)),
            1));
    }
    ClearChildren(world(), rarityArea.Get());
    if (rarityArea) {
        for (int i = 0; i < card.rarity; ++i) {
            world().Instantiate(rarityObj, rarityArea.Get());
        }
    }
}

void TmpRewardPanel::DeckIn() {
    // One card per wave: a second press while the battle goes on takes nothing more.
    if (selectedMonster == nullptr || taking_ || !battleManager || battleManager->runOver()) {
        return;
    }
    taking_ = true;
    battleManager->Commit({RunChoice::Kind::Reward, std::atoi(selectedSiblingIndex.c_str())});
    if (soundManager) {
        soundManager->SoulGet();
    }
    if (rewardDetail) {
        rewardDetail->SetActive(false);
    }
    MonsterCard& card = *selectedMonster;
    // A card joins the run at its level now, as the deck's cards did; a copy of a card the run already
    // holds shares that card's level.
    auto& deck = battleManager->battleDeck;
    const bool held =
        std::any_of(deck.begin(), deck.end(), [&](const MonsterCard& c) { return &c == &card; });
    if (!held) {
        card.level = JoiningLevel(card);
    }
    deck.emplace_back(card);
    // The copy reaches the collection with the run's end, in the same write as the run's end itself (never,
    // for the day's challenge, which is played with its own cards: what it takes stays in the run).
    battleManager->rewardCardID.push_back(card.id);
    if (rewardCardArea) {
        for (const auto& c : rewardCardArea->children()) {
            if (c->name() != selectedSiblingIndex) {
                world().Destroy(*c);
            }
        }
    }
    StartRoutine(NextWave());
}

bool TmpRewardPanel::Offering(int position) const {
    if (taking_ || !rewardCardArea) {
        return false;
    }
    const std::string name = std::to_string(position);
    return std::any_of(rewardCardArea->children().begin(), rewardCardArea->children().end(),
                       [&](const auto& c) { return !c->destroyed() && c->name() == name; });
}

void TmpRewardPanel::Take(int position) {
    const std::string name = std::to_string(position);
    for (const auto& c : rewardCardArea->children()) {
        if (auto* obj = c->GetComponent<RewardCardObj>();
            obj != nullptr && !c->destroyed() && c->name() == name) {
            obj->DetailOn();
            break;
        }
    }
    DeckIn();
}

// Runs over several frames. The battle manager is tested after the wait because the test made in
// DeckIn is a second old by then.
Routine TmpRewardPanel::NextWave() {
    co_await Seconds(1.0f);
    if (battleManager) {
        battleManager->NextWave();
    }
    gameObject().SetActive(false);
}

void TmpRewardPanel::ShowDeck() {
    if (!deckListPanel || !deckList || !battleManager) {
        return;
    }
    deckListPanel->SetActive(true);
    ClearChildren(world(), deckList.Get());
    std::vector<GameObject*> entries;
    for (MonsterCard& card : battleManager->battleDeck) {
        GameObject& entry = world().Instantiate(deckObj, deckList.Get());
        ShowCardFace(entry, card);
        entry.SetName(IdName(card.id));
        entries.push_back(&entry);
    }
    // Names compare as text, and the padding puts 07 before 12. The stable sort keeps copies of
    // one card in deck order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
    // Sending each entry to the end in sorted order leaves the entries in that order.
    for (GameObject* e : entries) {
        e->SetAsLastSibling();
    }
}

void TmpRewardPanel::CloseDeckList() {
    if (deckListPanel) {
        deckListPanel->SetActive(false);
    }
}

void TmpRewardPanel::CloseDetail() {
    // The sound is tied to a detail that is really open, so Back with nothing open stays silent.
    if (rewardDetail && rewardDetail->activeSelf()) {
        if (soundManager) {
            soundManager->Cancel();
        }
        rewardDetail->SetActive(false);
    }
}

} // namespace zt
