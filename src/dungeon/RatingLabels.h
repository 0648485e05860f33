#pragma once

#include "dungeon/ScoreRating.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace zt {

class BattleManager;

// The labels and mark images a rating screen fills from a run's statistics.
struct RatingLabels {
    Text* scoreText;
    Text* clearTurnText;
    Text* totalDamageText;
    Text* turnDamageText;
    Text* maxChainText;
    Text* maxComboText;
    Image* clearTurnScoreImage;
    Image* totalDamageScoreImage;
    Image* turnDamageScoreImage;
    Image* maxChainScoreImage;
    Image* maxComboScoreImage;
    Image* scoreImage;
};

// The labels of a rating screen, from the fields every one of them declares under the same names.
template <class Screen> RatingLabels RatingLabelsOf(const Screen& s) {
    return {s.scoreText.Get(),           s.clearTurnText.Get(),         s.totalDamageText.Get(),
            s.turnDamageText.Get(),      s.maxChainText.Get(),          s.maxComboText.Get(),
            s.clearTurnScoreImage.Get(), s.totalDamageScoreImage.Get(), s.turnDamageScoreImage.Get(),
            s.maxChainScoreImage.Get(),  s.maxComboScoreImage.Get(),    s.scoreImage.Get()};
}

// Shows the statistics, their marks and the score with its band mark; returns the score.
float FillRatingLabels(const RatingLabels& labels, const ScoreSprites& sprites, int turns, int total,
                       int damage, int chain, int combo);

} // namespace zt
