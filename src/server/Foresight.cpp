#include "server/Foresight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zt::server {

namespace {

// From a cautious bet that gathers evidence from slight excess luck to a bold one that a long unbroken
// streak on even odds fills quickly; the average costs ln 6 nats against the best of them.
constexpr std::array<double, 6> kBets = {0.125, 0.25, 0.5, 1.0, 2.0, 4.0};

double LogMeanExp(const std::array<double, kBets.size()>& logs) {
    const double top = *std::max_element(logs.begin(), logs.end());
    double sum = 0.0;
    for (const double l : logs) {
        sum += std::exp(l - top);
    }
    return top + std::log(sum / double(logs.size()));
}

} // namespace

double HonestOdds(int shown) {
    const int n = std::clamp(shown, 2, 14);
    return double(std::max(14 - n, n - 2)) / 12.0;
}

ForesightVerdict Foresight::Judge(std::span<const GuessOutcome> guesses, double refusalRate) {
    std::array<double, kBets.size()> logs{};
    const double threshold = -std::log(refusalRate);
    ForesightVerdict verdict;
    for (const GuessOutcome& g : guesses) {
        const double p = HonestOdds(g.shown);
        for (std::size_t k = 0; k < kBets.size(); ++k) {
            const double bet = kBets[k];
            logs[k] += (g.right ? bet : 0.0) - std::log(1.0 - p + p * std::exp(bet));
        }
        // Ville's bound holds for the largest value the process ever takes, so a run is judged at its worst
        // moment: a lucky streak is not forgiven by losses the player chose afterwards.
        verdict.logEvidence = std::max(verdict.logEvidence, LogMeanExp(logs));
    }
    verdict.refused = verdict.logEvidence >= threshold;
    return verdict;
}

} // namespace zt::server
