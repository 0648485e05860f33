/*
 * Turns a run's numbers into whole ratings, averages them into a score and picks marks, bands and
 * gold. Rate feeds the five threshold methods, Ratings::Score takes the mean, and the slot methods
 * turn a rating or score into an array index. Nothing is stored between calls.
 */
#include "dungeon/ScoreRating.h"

#include "platform/SaveValueText.h"

#include <cstdio>

namespace zt {

float ScoreRating::TurnScore(int _turn) {
    if (_turn < 45) {
        return 4;
    }
    if (_turn < 50) {
        return 3;
    }
    if (_turn > 59) {
        return 1;
    }
    return 2;
}

// Lower is better, as with turns: 499999 rates 4, 500000 rates 3 and 600000 rates 1.
float ScoreRating::TotalScore(int _total) {
    if (_total < 500000) {
        return 4;
    }
    if (_total < 550000) {
        return 3;
    }
    if (_total > 599999) {
        return 1;
    }
    return 2;
}

float ScoreRating::DamageScore(int _damage) {
    if (_damage > 50000) {
        return 4;
    }
    if (_damage > 30000) {
        return 3;
    }
    if (_damage < 25001) {
        return 1;
    }
    return 2;
}

float ScoreRating::ChainScore(int _chain) {
    if (_chain > 25) {
        return 4;
    }
    if (_chain > 20) {
        return 3;
    }
    if (_chain < 16) {
        return 1;
    }
    return 2;
}

float ScoreRating::ComboScore(int _combo) {
    if (_combo > 18) {
        return 4;
    }
    if (_combo > 15) {
        return 3;
    }
    if (_combo < 13) {
        return 1;
    }
    return 2;
}

// Exact comparison works because ratings are whole numbers; 1 and any unlisted value fall to slot
// 0.
int ScoreRating::RankSlot(float _score) {
    if (_score == 2.0f) {
        return 1;
    }
    if (_score == 3.0f) {
        return 2;
    }
    if (_score == 4.0f) {
        return 3;
    }
    return 0;
}

// The top band needs exactly 4, so all five ratings must be 4. Ratings of 4, 4, 4, 4 and 3 average
// 3.8, which gives slot 3 and 45000 gold.
int ScoreRating::BandSlot(float _score) {
    if (_score == 4.0f) {
        return 4;
    }
    if (_score >= 3.0f) {
        return 3;
    }
    if (_score >= 2.0f) {
        return 2;
    }
    if (_score >= 1.0f) {
        return 1;
    }
    return 0;
}

int ScoreRating::BandGold(float _score) {
    constexpr int kGold[] = {32000, 35000, 40000, 45000, 50000};
    return kGold[BandSlot(_score)];
}

float ScoreRating::Ratings::Score() const {
    float sum = turn;
    sum = sum + total;
    sum = sum + damage;
    sum = sum + chain;
    sum = sum + combo;
    return sum / 5.0f;
}

ScoreRating::Ratings ScoreRating::Rate(int turns, int total, int damage, int chain, int combo) {
    return {TurnScore(turns), TotalScore(total), DamageScore(damage), ChainScore(chain), ComboScore(combo)};
}

std::string ScoreRating::ScoreText(float score) {
    return FormatSaveFloat(score);
}

// Seconds are cut, not rounded, so 59.9 shows as 59.
std::string ScoreRating::ClearTimeText(int minute, float seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d", minute, int(seconds));
    return text;
}

} // namespace zt
