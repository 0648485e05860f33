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
    shown_ = true;
    gameData = GameData::instanceGD;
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
    // The clear count, the best score and the gold reach the profile with the run's end, in one write.
    battleManager->LogRun(RunEnding::Cleared, score, ClearTime{minute, seconds}, goldValue);
}

void ScorePanel::HighScoreCheck(float _score) {
    if (!gameData || !battleManager || !(_score > gameData->bestScore)) {
        return;
    }
    // The record itself is written with the run's end (ApplyRunEnd).
    world().log().Info("スコア更新");
}

} // namespace zt
