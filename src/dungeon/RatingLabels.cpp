/*
 * Writes a run's five statistics into a screen's labels, has ScoreRating rate them, and picks a
 * mark picture for each rating and a band picture for the overall score. Null labels and images
 * are skipped, so a screen may lack some of them.
 */
#include "dungeon/RatingLabels.h"

namespace zt {

namespace {

void Say(Text* t, const std::string& s) {
    if (t != nullptr) {
        t->SetText(s);
    }
}

void Mark(Image* i, const std::string& picture) {
    if (i != nullptr) {
        i->SetPicture(picture);
    }
}

} // namespace

float FillRatingLabels(const RatingLabels& l, const ScoreSprites& sprites, int turns, int total, int damage,
                       int chain, int combo) {
    Say(l.clearTurnText, std::to_string(turns) + "ターン");
    Say(l.totalDamageText, std::to_string(total));
    Say(l.turnDamageText, std::to_string(damage));
    Say(l.maxChainText, std::to_string(chain) + "チェイン");
    Say(l.maxComboText, std::to_string(combo) + "コンボ");
    const ScoreRating::Ratings r = ScoreRating::Rate(turns, total, damage, chain, combo);
    Mark(l.clearTurnScoreImage, sprites.rank[ScoreRating::RankSlot(r.turn)]);
    Mark(l.totalDamageScoreImage, sprites.rank[ScoreRating::RankSlot(r.total)]);
    Mark(l.turnDamageScoreImage, sprites.rank[ScoreRating::RankSlot(r.damage)]);
    Mark(l.maxChainScoreImage, sprites.rank[ScoreRating::RankSlot(r.chain)]);
    Mark(l.maxComboScoreImage, sprites.rank[ScoreRating::RankSlot(r.combo)]);
    // One score feeds the text, the band picture and the return value, so the three cannot
    // disagree.
    const float score = r.Score();
    Say(l.scoreText, ScoreRating::ScoreText(score));
    Mark(l.scoreImage, sprites.band[ScoreRating::BandSlot(score)]);
    return score;
}

} // namespace zt
