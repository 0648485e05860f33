#pragma once

#include <array>
#include <string>

namespace zt {

// The rules that rate a run's five statistics 1 to 4 and its score into one of five bands. The score panel,
// the retire panel and dungeon select all rate with this one class.
class ScoreRating {
public:
    static float TurnScore(int _turn);
    static float TotalScore(int _total);
    static float DamageScore(int _damage);
    static float ChainScore(int _chain);
    static float ComboScore(int _combo);
    // The slot of the mark for a rating: 0 to 3.
    static int RankSlot(float _score);
    // The slot of the band mark for a score: 0 to 4, and the gold a clear with that score earns.
    static int BandSlot(float _score);
    static int BandGold(float _score);

    struct Ratings {
        float turn, total, damage, chain, combo;
        float Score() const;
    };
    static Ratings Rate(int turns, int total, int damage, int chain, int combo);
    // Plain decimal in its shortest general form: 3.4, 4, 1.2.
    static std::string ScoreText(float score);
    // Minutes with at least two digits, ":", whole seconds with at least two digits.
    static std::string ClearTimeText(int minute, float seconds);
};

// The five mark pictures of a rating screen: slots 0 to 3 for ratings 1 to 4, slots 0 to 4 for the score
// bands.
struct ScoreSprites {
    std::array<std::string, 5> rank{"Rating/1", "Rating/2", "Rating/3", "Rating/4", "Rating/4"};
    std::array<std::string, 5> band{"ScoreBand/0", "ScoreBand/1", "ScoreBand/2", "ScoreBand/3",
                                    "ScoreBand/4"};
};

} // namespace zt
