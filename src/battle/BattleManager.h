#pragma once

#include "battle/BattleWidgets.h"
#include "battle/RunJournal.h"
#include "battle/RunSnapshot.h"
#include "battle/RunState.h"
#include "battle/SuspendedRun.h"
#include "battle/TurnCounters.h"
#include "platform/Component.h"
#include "record/RunRecord.h"
#include "shell/AdRewardReceive.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zt {

class BattleMonster;
class CardAreaSpaceAdjustment;
class CardDatabase;
class GameData;
class MonsterDatabase;
class MusicManager;
class SkillDatabase;
class SoundManager;
class WaveText;
class AppendFile;
struct MonsterCard;
struct RunEnd;
struct RunSetup;

// The battle screen's controller and the single owner of a run's state: waves and maps, the turn cycle, the
// draw chain, the hand, card play, the enemy's action and the result. Every other battle component calls into
// it. Its fields come in three groups: the run's state (RunState, what the suspended run keeps), the screen's
// parts (BattleWidgets) and the turn's counters (TurnCounters).
class BattleManager final : public Component,
                            public AdRewardReceive,
                            public RunState,
                            public BattleWidgets,
                            public TurnCounters {
public:
    BattleManager();
    ~BattleManager() override;

    // Services and tables.
    Ref<GameData> gameData;
    Ref<MusicManager> musicManager;
    Ref<SoundManager> soundManager;
    Ref<MonsterDatabase> monsterDatabase;
    Ref<CardDatabase> cardDatabase;
    Ref<SkillDatabase> skillDatabase;
    // The run's deck as the table's cards, in draw order (reward cards at the end); the snapshot keeps it as
    // card ids and levels.
    std::vector<std::reference_wrapper<MonsterCard>> battleDeck;
    // How the run ends when it reaches the result screen: a defeat unless the player retired (or gave up).
    RunEnding runEnding = RunEnding::Failed;
    // What the result screen pays for the reward cards (or the day's challenge).
    int rewardGold = 0;
    // Named with the battle's other figures, read by no rule.
    float playerBaseHP = 0.0f;
    int playerMaxGuard = 0;

    // Properties: the setters refresh the display at once.
    int ComboCount() const { return comboCount; }
    void ComboCount(int value);
    int ChainCount() const { return chainCount; }
    void ChainCount(int value);
    int ApCount() const { return apCount; }
    void ApCount(int value);
    int PlayerMaxHP() const { return playerMaxHP; }
    void PlayerMaxHP(int value);
    int PlayerHP() const { return playerHP; }
    void PlayerHP(int value);
    int PlayerGuard() const { return playerGuard; }
    void PlayerGuard(int value);
    int WaveCount() const { return waveCount; }
    void WaveCount(int value);

    void Awake() override;
    void Start() override; // the battle screen opens
    void OnDestroy() override;

    // Waves, maps and turns.
    void NextWave();
    void MonsterAppear();
    void TrunStart();
    void TurnDamageCheck();
    void MaxCainCheck();
    void TurnEnd();
    void TurnCheck();
    void EnemyAliveCheck();
    void PlayerAliveCheck();
    void EnemyDead();
    void NextMap();
    void TmpRewardPanelOn();
    void StageClear();
    void StageFailed();
    void SetSlider(Slider* slider, int value, int maxValue, Text* text);

    // The draw phase.
    void DrawPhaseStart();
    void CardDraw();
    void CardCreate();
    void UpCheckResult();
    void DownCheckResult();

    // The hand and card play.
    void CryAttack();
    Routine ApGain();
    void HandSort(GameObject& hand);
    void CardDecision();

    // Attacks and the enemy's action.
    void AttackCreate(MonsterCard& card);
    void EnemyAttack();
    void EnemyHeal();
    void DestroyAttackedCard();
    void HealOn();

    // The player's choices. Each goes through Commit before the rules answer it: it joins the run's journal
    // and, in the real battle, reaches the suspended run's file first, so nothing the answer shows can be
    // taken back by closing the game (README: "Commit before reveal").
    void Commit(const RunChoice& choice);
    // The turn-end button (an effect that ends the turn is no choice).
    void TurnEndButton();
    // A card of the hand or the holder played on the field, or a hand card put in the holder: the steps the
    // drop zones and the decide button share with a replay.
    void PlayOnField(MonsterCard& card, bool fromHand);
    void PutInHolder(MonsterCard& card);
    // Choices to take again, in order, each as soon as the screen offers it: a resumed run catching up with
    // what the player did, or a replay of a whole run. The world runs on within the frame until they are
    // taken (World::CatchUp).
    void Replay(std::vector<RunChoice> choices);
    bool Replaying() const { return !replay_.empty() || retireAfterReplay_; }
    // Whether the choice can be taken now, as the screen would let the player take it.
    bool CanTake(const RunChoice& choice) const;
    // Every guess of the run: the number it was made against and whether it was right.
    struct GuessSeen {
        int shown = 0;
        bool right = false;
    };
    const std::vector<GuessSeen>& guesses() const { return guesses_; }
    // True once the run has been cleared (the score panel shows).
    bool cleared() const { return cleared_; }
    // Why a replay stopped short (a choice the run never offered), or empty.
    const std::string& replayRefusal() const { return replayRefusal_; }
    // How the run began and every choice so far; the leaderboard's record of it.
    const RunJournal& journal() const { return journal_; }
    int runID() const { return runID_; }
    // Before the screen starts: play this whole run again from its journal instead of opening a new one.
    void PlayJournal(const RunJournal& journal);
    // The level a card plays at in this run: every card's level is taken when the run begins, so level-ups
    // in the menus while it is suspended wait for the next run.
    int RunLevel(int cardID) const;
    // Cards of this id taken as rewards in this run: they reach the collection when the run ends.
    int TakenInRun(int cardID) const;
    void Update(float deltaTime) override;

    // The result.
    void Result(bool result);
    void BestScoreCheck(int score);
    void NewRecord();
    void RewardReceive(double amount) override;
    void AddShow();
    void RetirePanelOn();
    void RetirePanelOff();
    void Retire();
    // Adds the run that just ended to the run log, once; the result screen and the score panel call it.
    void LogRun(RunEnding ending, std::optional<float> score, std::optional<ClearTime> clearTime, int gold);

    // Detail popups.
    void CardDetailOn(MonsterCard& card, int _cardID);
    void SkillDetailOn(int _monsterID, int _cardID);
    void DetailOff();
    void SkillDetailOff();

    // The day whose challenge this run is; nullopt for the two dungeons' own runs.
    const std::optional<LocalDate>& dailyDate() const { return dailyDate_; }
    // The day's rank on the daily board, once the board has answered the run's report: the result line
    // shows it.
    void DailyRank(int rank);

    // True once the run has ended on the result screen or the score panel; nothing scheduled may reopen play.
    bool runOver() const { return runOver_; }

    // The run as it stands now, for the suspended-run file (meant for the start of a player turn).
    RunSnapshot Capture() const;
    // True when this battle writes a suspended run (the real battle of a game that keeps them).
    bool Suspends() const;
    void OnApplicationPause() override;
    void OnApplicationQuit() override;
    // A card of the deck as the screen shows it (frame, picture, skill plate), as a child of `parent`.
    GameObject& MakeCardObject(MonsterCard& card, GameObject& parent);

private:
    void OpenNewRun(const RunJournal* from = nullptr);
    void SetUpRun(const std::vector<DeckSlot>& deck, std::vector<DeckSlot> takenIn);
    void ShowClearTimer();
    void BeginJournal(const RunSetup& setup, const RunJournal* from);
    void BeginJournalFile();
    void Take(const RunChoice& choice);
    void TakeDueChoices();
    RunEnd EndOf(RunEnding ending, std::optional<float> score, std::optional<ClearTime> clearTime, int gold,
                 const RunRecord& record) const;
    void ResumeRun(const RunSnapshot& run);
    void ContinueRun(const SuspendedRun::Found& found);
    void RestoreHand(const RunSnapshot& run);
    void SuspendAtTurnStart();
    void KeepForClosing();
    void EndSuspendedRun();
    void ShowMapPicture();
    void ShowResultCard(int cardID);
    void Guess(bool higher);
    std::string FillSkillDetail(int cardID, int skillID, int k) const;
    void DailyResult();
    bool runOver_ = false;
    std::optional<LocalDate> dailyDate_;
    // The run at the start of the current turn, once one has started: what closing the game keeps.
    std::optional<RunSnapshot> turnStart_;
    int loggedRun_ = 0; // the run log's number for this run, once logged
    // The deck the run took in, by slot, with the level each card joined at: what the run log records.
    std::vector<DeckSlot> deckTakenIn_;
    RunJournal journal_;
    int runID_ = 0;
    // The suspended run's journal file, open for the run's choices.
    std::unique_ptr<AppendFile> choiceFile_;
    std::deque<RunChoice> replay_;
    bool replaying_ = false;         // a choice being taken again: it is in the journal already
    bool retireAfterReplay_ = false; // given up in the menus: retire once the choices made are taken again
    double replayWaitSince_ = 0.0;
    std::string replayRefusal_;
    std::optional<RunJournal> replayOf_;
    bool endLogged_ = false;
    bool cleared_ = false;
    std::vector<GuessSeen> guesses_;
};

} // namespace zt
