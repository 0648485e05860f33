/*
 * Declares a panel whose OnEnable fills it in one pass: the rating helpers forward to ScoreRating,
 * and scoreSprites turns the resulting slots into picture paths. The fields minute, seconds and
 * goldValue carry results from one step to the next.
 */
#pragma once

#include "dungeon/ScoreRating.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace zt {

class BattleManager;
class GameData;
class TimerScript;

// Shown after a clear: rates the run, awards gold by the score band and keeps the best record. Computes once.
class ScorePanel : public Component {
public:
    Ref<GameData> gameData;
    Ref<BattleManager> battleManager;
    // Overwritten from the timer in OnEnable; without a timer, the values held here are shown and
    // recorded.
    int minute = 0;
    float seconds = 0.0f;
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
    // Written by ScoreCheck, so it belongs to the score that was checked last.
    int goldValue = 0;
    Ref<Text> goldText;
    Ref<TimerScript> timer;
    ScoreSprites scoreSprites;

    float TurnScore(int _turn) const { return ScoreRating::TurnScore(_turn); }
    float TotalScore(int _total) const { return ScoreRating::TotalScore(_total); }
    float DamageScore(int _damage) const { return ScoreRating::DamageScore(_damage); }
    float ChainScore(int _chain) const { return ScoreRating::ChainScore(_chain); }
    float ComboScore(int _combo) const { return ScoreRating::ComboScore(_combo); }
    const std::string& RankCheck(float _score) const {
        return scoreSprites.rank[ScoreRating::RankSlot(_score)];
    }
    // Not const, unlike RankCheck, because it also stores the band's gold in goldValue.
    const std::string& ScoreCheck(float _score);
    void HighScoreCheck(float _score);

    void OnEnable() override;

private:
    // Never reset, so later enables of the same panel return at once.
    bool shown_ = false;
};

} // namespace zt
