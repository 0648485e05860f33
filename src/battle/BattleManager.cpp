#include "battle/BattleManager.h"

#include "battle/BattleMonster.h"
#include "battle/SuspendedRun.h"
#include "battle/WaveText.h"
#include "collection/MusicManager.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/DungeonRules.h"
#include "data/GameData.h"
#include "data/MonsterDatabase.h"
#include "data/RunSetup.h"
#include "data/SkillDatabase.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/TmpRewardPanel.h"
#include "platform/AppendFile.h"
#include "platform/LayoutGroup.h"
#include "platform/PlatformServices.h"
#include "platform/Random.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

namespace {

// What a run going on from its journal alone takes in: what the journal's run took in.
RunSetup SetupOf(const RunJournal& journal) {
    RunSetup setup;
    setup.dungeonID = journal.dungeon;
    setup.deck = journal.deck;
    setup.criRatio = journal.criRatio;
    setup.seed = journal.seed;
    setup.dailyDate = journal.daily;
    return setup;
}

void SetLabel(const Ref<Text>& t, const std::string& s) {
    if (t) {
        t->SetText(s);
    }
}

} // namespace

BattleManager::BattleManager() {
    WantFrames(); // a run going on takes the player's choices again frame by frame
}

BattleManager::~BattleManager() = default;

void BattleManager::Awake() {
    // FindBattleManager and the cards look the controller up by this tag.
    gameObject().SetTag("BattleManager");
    // The banners and effects reach the controller through these names.
    Expose("NextWave", [this] { NextWave(); });
}

// Properties.

void BattleManager::ComboCount(int value) {
    comboCount = value;
    SetShown(comboArea, value > 1);
    SetLabel(comboText, "x " + std::to_string(value));
}

void BattleManager::ChainCount(int value) {
    chainCount = value;
    SetShown(chainArea, value > 0);
    SetLabel(chainText, "AP " + std::to_string(value));
}

// AP left and the end-turn button exclude each other: the player has to spend all AP before ending
// the turn. When the last point is spent the button appears here, and AttackCreate hides it again
// until TurnCheck.
void BattleManager::ApCount(int value) {
    apCount = value;
    if (value > 0) {
        if (turnEndButton) {
            turnEndButton->gameObject().SetActive(false);
        }
        SetShown(apArea, true);
    } else {
        SetShown(apArea, false);
        if (turnEndButton) {
            turnEndButton->gameObject().SetActive(true);
        }
    }
    SetLabel(apText, "残りAP " + std::to_string(value));
}

void BattleManager::PlayerMaxHP(int value) {
    playerMaxHP = value;
    SetSlider(playerHpSlider.Get(), playerHP, playerMaxHP, playerHpText.Get());
}

void BattleManager::PlayerHP(int value) {
    // Capped at the maximum but not at zero; PlayerAliveCheck treats 0 or less as defeat.
    playerHP = std::min(value, playerMaxHP);
    SetSlider(playerHpSlider.Get(), playerHP, playerMaxHP, playerHpText.Get());
}

// A negative value is damage that broke through the guard. With 30 guard and a hit of 50,
// EnemyAttack passes -20: HP drops by 20 and the guard ends at 0.
void BattleManager::PlayerGuard(int value) {
    playerGuard = value;
    SetLabel(playerGuardText, std::to_string(value));
    if (value < 0) {
        SetLabel(playerGuardText, "0");
        playerHP = std::min(playerMaxHP, playerHP + value);
        SetSlider(playerHpSlider.Get(), playerHP, playerMaxHP, playerHpText.Get());
        playerGuard = 0;
    }
}

void BattleManager::WaveCount(int value) {
    waveCount = value;
    SetLabel(waveText, "WAVE " + std::to_string(value));
    if (gameData && value > gameData->dailyMaxFloor) {
        gameData->dailyMaxFloor = value;
    }
}

void BattleManager::SetSlider(Slider* slider, int value, int maxValue, Text* text) {
    if (slider != nullptr) {
        slider->SetMaxValue(float(maxValue));
        slider->SetValue(float(value));
    }
    if (text != nullptr) {
        // A lethal hit leaves HP below 0; the figure stops at 0, as the bar does.
        text->SetText(std::to_string(std::max(value, 0)) + " / " + std::to_string(maxValue));
    }
}

// Opening and the turn cycle.

void BattleManager::Start() {
    // The player's battle speed runs every delay, routine and animation of the battle faster together.
    if (Preferences* prefs = world().platform().preferences) {
        world().SetTimeScale(float(prefs->BattleSpeed()));
    }
    gameData = GameData::instanceGD;
    if (gameData) {
        // A battle started after midnight counts for the new day, even when the menus were opened the
        // day before; once it runs, no reset comes until a screen checks the day again.
        gameData->DayCheck();
    }
    // A suspended run waiting in the file is the battle this screen opens: a new one is only started once
    // the player has given that one up.
    if (replayOf_) {
        // A whole run played again from its journal (RunReplay): its start, then its choices.
        const RunJournal journal = *replayOf_;
        replayOf_.reset();
        OpenNewRun(&journal);
        Replay(journal.choices);
        return;
    }
    std::string notice;
    if (Suspends()) {
        if (auto found = SuspendedRun::Check(world(), notice); found.status == SuspendedRun::Status::Ready) {
            DailyAttempt::EndIfStale(world(), found.run, world().clock().JapanToday());
            if (gameData) {
                gameData->nextRun.reset(); // meant for a new run, and this is none
            }
            ContinueRun(found);
            return;
        }
    }
    OpenNewRun();
}

void BattleManager::PlayJournal(const RunJournal& journal) {
    replayOf_ = journal;
}

void BattleManager::OpenNewRun(const RunJournal* from) {
    if (gameData && from == nullptr) {
        gameData->dailyPlayNum += 1;
    }
    waveCount = 1;
    // The run takes in what dungeon select chose (the profile's deck, or the day's challenge), or going on
    // from its journal alone, what the journal's run took in.
    const RunSetup setup = from != nullptr ? SetupOf(*from)
                           : gameData      ? gameData->TakeRunSetup()
                                           : RunSetup{};
    dungeonID = setup.dungeonID;
    dailyDate_ = setup.dailyDate;
    runCriRatio = gameData || from != nullptr ? setup.criRatio : float(DungeonRules::kBaseCriRatio);
    cardDatabase = CardDatabase::instanceCDB; // the journal takes every card's level from it
    BeginJournal(setup, from);
    playerMaxHP = playerHP = DungeonRules::kPlayerStartHP;
    playerGuard = 0;
    // What the run log will show as taken in, whatever the deck editor does while the run is suspended.
    SetUpRun(setup.deck, setup.deck);
    Invoke([this] { NextWave(); }, 1.0f);
    ShowClearTimer();
}

// What a run opening on this screen takes, new or going on from a snapshot (its state already in place): the
// services and tables, the wave, the map's picture and music, the player's figures, and the battle deck with
// each card at the level it plays at.
void BattleManager::SetUpRun(const std::vector<DeckSlot>& deck, std::vector<DeckSlot> takenIn) {
    musicManager = MusicManager::instanceMM;
    soundManager = SoundManager::instanceSM;
    monsterDatabase = MonsterDatabase::instanceMDB;
    cardDatabase = CardDatabase::instanceCDB;
    skillDatabase = SkillDatabase::instanceSDB;
    WaveCount(waveCount);
    ShowMapPicture();
    if (musicManager) {
        musicManager->BattleMusic(stageCount);
    }
    PlayerGuard(playerGuard);
    SetSlider(playerHpSlider.Get(), playerHP, playerMaxHP, playerHpText.Get());
    if (cardDatabase) {
        auto& cards = cardDatabase->cards;
        for (const DeckSlot& slot : deck) {
            if (slot.id < 0 || std::size_t(slot.id) >= cards.size()) {
                continue; // the profile repairs such slots when it starts; never index past the table
            }
            battleDeck.emplace_back(cards[std::size_t(slot.id)]);
            cards[std::size_t(slot.id)].level = slot.level;
        }
    }
    deckTakenIn_ = std::move(takenIn);
}

// A player who has cleared the normal dungeon races the clock there.
void BattleManager::ShowClearTimer() {
    if (gameData && gameData->clearFlag == 1 && dungeonID == DungeonRules::kNormalDungeon) {
        SetShown(timeText, true);
    }
}

void BattleManager::OnDestroy() {
    // The time scale belongs to the world and would otherwise go on speeding up the screens after
    // the battle.
    world().SetTimeScale(1.0f);
}

void BattleManager::ShowMapPicture() {
    if (stageImage) {
        stageImage->SetPicture("Map/" + std::to_string(stageCount));
    }
}

void BattleManager::NextWave() {
    if (runOver_) {
        return;
    }
    if (waveTextScript) {
        waveTextScript->WaveCount(waveCount);
    }
    SetShown(wavePanel, true);
}

void BattleManager::MonsterAppear() {
    if (!monsterDatabase || !battleMonster) {
        return;
    }
    int row = 0;
    if (DungeonRules::IsLastBattle(dungeonID, waveCount)) {
        row = DungeonRules::kLastBattleRow;
    } else {
        const int first = DungeonRules::kMonstersPerMap * stageCount;
        row = world().random().Range(first, first + DungeonRules::kMonstersPerMap);
    }
    const auto& monsters = monsterDatabase->monsters;
    if (monsters.empty()) {
        return;
    }
    row = std::min<int>(row, int(monsters.size()) - 1);
    enemyAttackCount = 1;
    monsterRow = row;
    battleMonster->MonsterSet(waveCount, monsters[std::size_t(row)]);
    SetShown(enemyView, true);
}

void BattleManager::TrunStart() {
    if (runOver_) {
        return;
    }
    ComboCount(0);
    beforeNumber = nowNumber = 0;
    turnNum += 1;
    // Closes the previous turn's tallies before SuspendAtTurnStart below, so the suspended state
    // is taken with them already folded in and reset.
    TurnDamageCheck();
    if (cardArea) {
        if (auto* layout = cardArea->GetComponent<LayoutGroup>()) {
            layout->SetEnabled(true);
        }
    }
    SuspendAtTurnStart();
    SetShown(playerTrunText, true);
}

// Folds the turn's damage and combo into the run's bests, then clears them. A turn of 120 after a
// best of 90 makes turnDamage 120; a later turn of 100 leaves it there. Calling it twice is
// harmless, as the second call compares zeros.
void BattleManager::TurnDamageCheck() {
    turnDamage = std::max(turnDamage, tmp_turnDamage);
    maxCombo = std::max(maxCombo, tmp_combo);
    if (gameData) {
        gameData->dailyMaxCombo = std::max(gameData->dailyMaxCombo, maxCombo);
    }
    tmp_combo = tmp_turnDamage = 0;
}

// Does the same for the draw chain, at the wrong guess that ends it.
void BattleManager::MaxCainCheck() {
    maxChain = std::max(maxChain, tmp_chain);
    if (gameData) {
        gameData->dailyMaxChain = std::max(gameData->dailyMaxChain, maxChain);
    }
    tmp_chain = 0;
}

void BattleManager::TurnEnd() {
    if (runOver_) {
        return;
    }
    playerActionTurn = false;
    if (turnEndButton) {
        turnEndButton->gameObject().SetActive(false);
    }
    ComboCount(0);
    if (!battleMonster) {
        return;
    }
    // Counts down to the enemy's action: from 2 it drops to 1 and the player gets another turn,
    // from 1 it reaches 0 and the enemy's banner shows.
    battleMonster->ActionTurn(battleMonster->actionTurn - 1);
    if (battleMonster->actionTurn != 0) {
        TrunStart();
    } else {
        SetShown(enemyTurnText, true);
    }
}

void BattleManager::PlayerAliveCheck() {
    if (playerHP <= 0) {
        StageFailed();
    } else {
        TrunStart();
    }
}

// Hands control back after a card's effect. The end-turn button returns only with no AP left,
// matching the rule in ApCount.
void BattleManager::TurnCheck() {
    if (runOver_) {
        return;
    }
    playerActionTurn = true;
    if (apCount <= 0 && turnEndButton) {
        turnEndButton->gameObject().SetActive(true);
    }
}

void BattleManager::EnemyAliveCheck() {
    SkillDetailOff();
    if (battleMonster && battleMonster->hp <= 0) {
        // TurnCheck is not called on this path, so playerActionTurn stays false and no card can be
        // played on the fallen enemy.
        Invoke([this] { EnemyDead(); }, 0.2f);
    } else {
        TurnCheck();
    }
}

void BattleManager::EnemyDead() {
    if (runOver_) {
        return; // retired while the enemy was falling
    }
    if (battleMonster) {
        killID.push_back(battleMonster->id);
    }
    if (soundManager) {
        soundManager->Dead();
    }
    SetShown(enemyView, false);
    if (DungeonRules::IsMapsLastWave(waveCount)) {
        NextMap();
        return;
    }
    if (DungeonRules::IsLastBattle(dungeonID, waveCount)) {
        StageClear();
        return;
    }
    WaveCount(waveCount + 1);
    TmpRewardPanelOn();
}

void BattleManager::NextMap() {
    stageCount += 1;
    if (dungeonID == DungeonRules::kRankingDungeon && stageCount == DungeonRules::kRankingMapCount) {
        stageCount = 0;
    }
    if (musicManager) {
        musicManager->BattleMusic(stageCount);
    }
    if (soundManager) {
        soundManager->NextMap();
    }
    ShowMapPicture();
    WaveCount(waveCount + 1);
    Invoke([this] { NextWave(); }, 1.0f);
}

void BattleManager::TmpRewardPanelOn() {
    SetShown(tmpRewardPanel, true);
    if (tmpRewardPanel) {
        if (auto* reward = tmpRewardPanel->GetComponent<TmpRewardPanel>()) {
            reward->RewardCardCreate();
        }
    }
}

void BattleManager::StageClear() {
    runOver_ = true;
    cleared_ = true;
    EndSuspendedRun();
    // No turn starts after the one that cleared the dungeon, so its damage and combo are folded in here,
    // before the score panel reads the run's figures.
    TurnDamageCheck();
    if (soundManager) {
        soundManager->Clear();
    }
    if (gameData) {
        gameData->clearFlag = 1;
    }
    SetShown(scorePanel, true);
}

void BattleManager::StageFailed() {
    if (runOver_) {
        return;
    }
    if (soundManager) {
        soundManager->Dead();
    }
    Result(false);
}

} // namespace zt
