#pragma once

#include "dungeon/ScoreRating.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Text.h"

#include <string>

namespace zt {

class CardDatabase;
class GameData;
class ResumeOffer;
class SoundManager;

// Dungeon select ("Dungeon"): the deck, the normal and the ranking dungeon panels, and, once the normal
// dungeon has been cleared, the ranking dungeon's button and the best record rated by the score rules.
class DungeonManager : public Component {
public:
    Ref<GameData> gameData;
    Ref<CardDatabase> cardDatabase;
    Ref<SoundManager> soundManager;
    Ref<GameObject> deckArea;
    Prefab deckObj;
    Ref<GameObject> rankingDungeonButton;
    Ref<GameObject> scoreArea;
    Ref<GameObject> normalDungeon;
    Ref<GameObject> rankingDungeon;
    Ref<Text> scoreText;
    Ref<Text> clearTurnText;
    Ref<Text> totalDamageText;
    Ref<Text> turnDamageText;
    Ref<Text> maxChainText;
    Ref<Text> maxComboText;
    Ref<Text> clearTimeText;
    Ref<Image> clearTurnScoreImage;
    Ref<Image> totalDamageScoreImage;
    Ref<Image> turnDamageScoreImage;
    Ref<Image> maxChainScoreImage;
    Ref<Image> maxComboScoreImage;
    Ref<Image> scoreImage;
    ScoreSprites scoreSprites;
    Ref<Text> rankingFloorText;
    // What stands in the record's place until the first clear.
    Ref<GameObject> lockedNotice;
    // A suspended run's offer; a new battle asks it first.
    Ref<ResumeOffer> resumeOffer;
    // The day's challenge: its panel with the day and the player's result, the confirmation listing the
    // day's deck, and the notice that the day's one attempt is spent.
    Ref<GameObject> dailyDungeon;
    Ref<Text> dailyDateText;
    Ref<Text> dailyResultText;
    Ref<GameObject> dailyConfirmPanel;
    Ref<Text> dailyConfirmTitle;
    Ref<GameObject> dailyDeckArea;
    Prefab dailyCardObj;
    Ref<GameObject> dailyRefusedPanel;

    void Awake() override;
    void Start() override;

    void DeckLoad();
    void ChangeDungeon(int select);
    void DungeonGo(int _dungeonID);
    void TutorialGo();
    // Shows the day's challenge panel in the place of the two dungeons'.
    void ChangeDaily();
    // The day's deck before the start; a day whose attempt is spent is refused (or its suspended run
    // offered).
    void DailyConfirmOn();
    void DailyConfirmOff();
    // Starts the day's attempt: marked in the profile at once, then the battle with the day's setup.
    void DailyGo();
    void DailyRefusedOff();
    // Opens the record screen.
    void RecordScene();

    float TurnScore(int _turn) const { return ScoreRating::TurnScore(_turn); }
    float TotalScore(int _total) const { return ScoreRating::TotalScore(_total); }
    float DamageScore(int _damage) const { return ScoreRating::DamageScore(_damage); }
    float ChainScore(int _chain) const { return ScoreRating::ChainScore(_chain); }
    float ComboScore(int _combo) const { return ScoreRating::ComboScore(_combo); }
    const std::string& RankCheck(float _score) const {
        return scoreSprites.rank[ScoreRating::RankSlot(_score)];
    }
    const std::string& ScoreCheck(float _score) const {
        return scoreSprites.band[ScoreRating::BandSlot(_score)];
    }

private:
    void ShowBestRecord();
    void ShowDaily();
    void RefuseDaily();
    LocalDate Today() const;
};

} // namespace zt
