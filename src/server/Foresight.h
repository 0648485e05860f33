#pragma once

#include <span>

namespace zt::server {

// One higher/lower guess of a run: the number the guess was made on (2..14) and whether it came out right.
struct GuessOutcome {
    int shown = 0;
    bool right = false;
};

// The chance that a guess on `shown` comes out right when the player takes the likelier side. The next card
// is dealt uniformly from 2..14, drawn again while it equals the shown number, so it is one of the other
// twelve numbers, each equally likely: higher wins with (14 - n) / 12, lower with (n - 2) / 12.
double HonestOdds(int shown);

struct ForesightVerdict {
    // The natural logarithm of the test's evidence against honest play (see JudgeForesight).
    double logEvidence = 0.0;
    bool refused = false;
};

// Whether the run's guesses came out right more often than honest play allows, at a false refusal rate
// below `kHonestRefusalRate` per run whatever the run's length and however the player chooses.
//
// For a bet size λ > 0, M(λ) = Π exp(λ·x_i) / (1 − p_i + p_i·e^λ), with x_i = 1 for a right guess and p_i its
// honest odds, starts at 1 and, for a player who cannot see the next number, never grows in expectation from
// one guess to the next (each factor has expectation at most 1 given everything before it: a player who takes
// the less likely side only lowers it). An average of such products over a few bet sizes is again such a
// process, and by Ville's inequality the chance that it ever reaches 1/α is at most α. Refusing at 1/α with
// α = 1e-6 therefore refuses fewer than one honest run in a million, without assuming the guesses are
// independent or the run has a given length.
class Foresight {
public:
    static constexpr double kHonestRefusalRate = 1e-6;

    static ForesightVerdict Judge(std::span<const GuessOutcome> guesses,
                                  double refusalRate = kHonestRefusalRate);
};

} // namespace zt::server
