/*
 * Rates a cleared run once, on the first enable that finds a battle manager. The statistics go
 * through FillRatingLabels to a score, ScoreCheck turns the score into a band picture and
 * goldValue, and HighScoreCheck, AddGold and LogRun then use the results. The timer is read before
 * that, since both the time label and the record take minute and seconds.
 */
#include "dungeon/ScorePanel.h"

#include "battle/BattleManager.h"
#include "battle/TimerScript.h"
#include "data/GameData.h"
#include "dungeon/RatingLabels.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace zt {

// Sets goldValue as a side effect, so it must run before the gold is shown, added or logged. A
// score of 3.4 gives slot 3 and 45000 gold.
const std::string& ScorePanel::ScoreCheck(float _score) {
    goldValue = ScoreRating::BandGold(_score);
    return scoreSprites.band[ScoreRating::BandSlot(_score)];
}

void ScorePanel::OnEnable() {
    if (shown_ || !battleManager) {
        return;
    }
    // Set after the battle manager check, so an enable without one can still be followed by a real
    // one; from then on the gold cannot be awarded twice.
    shown_ = true;
    gameData = GameData::instanceGD;
    if (gameData) {
        gameData->dailyClearCount += 1;
    }
    if (TimerScript* t = timer.Get()) {
        minute = t->minute;
        seconds = t->seconds;
        t->SetEnabled(false);
    }
    if (clearTimeText) {
        clearTimeText->SetText(ScoreRating::ClearTimeText(minute, seconds));
    }
    const BattleManager& bm = *battleManager;
    RatingLabels labels = RatingLabelsOf(*this);
    labels.scoreImage = nullptr; // the band mark comes with the gold award below
    const float score = FillRatingLabels(labels, scoreSprites, bm.turnNum, bm.totalDamage, bm.turnDamage,
                                         bm.maxChain, bm.maxCombo);
    const std::string& band = ScoreCheck(score);
    if (scoreImage) {
        scoreImage->SetPicture(band);
    }
    HighScoreCheck(score);
    if (goldText) {
        goldText->SetText(std::to_string(goldValue));
    }
    if (gameData) {
        gameData->AddGold(goldValue);
    }
    battleManager->LogRun(RunEnding::Cleared, score, ClearTime{minute, seconds}, goldValue);
}

void ScorePanel::HighScoreCheck(float _score) {
    // Negated greater-than: an equal score keeps the old record, and so does a NaN.
    if (!gameData || !battleManager || !(_score > gameData->bestScore)) {
        return;
    }
    world().log().Info("スコア更新");
    const BattleManager& bm = *battleManager;
    GameData& p = *gameData;
    p.bestScore = _score;
    p.clearTurn = bm.turnNum;
    p.totalDamage = bm.totalDamage;
    p.turnDamage = bm.turnDamage;
    p.maxChain = bm.maxChain;
    p.maxCombo = bm.maxCombo;
    p.clearMinute = minute;
    p.clearSeconds = seconds;
}

} // namespace zt
