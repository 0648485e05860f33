#include "server/Foresight.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace zt::server {

namespace {

// Deals numbers as the battle does: a phase's first card one of 2..6 and 10..14, every later card uniform
// over 2..14 drawn again while it equals the number before it. A guess draws the next card; the first wrong
// guess ends the phase.
class Dealer {
public:
    explicit Dealer(std::uint64_t seed) : engine_(seed) {}

    int First() {
        static constexpr int kFirst[] = {2, 3, 4, 5, 6, 10, 11, 12, 13, 14};
        return kFirst[std::uniform_int_distribution<int>(0, 9)(engine_)];
    }
    int Next(int before) {
        int n = before;
        while (n == before) {
            n = std::uniform_int_distribution<int>(2, 14)(engine_);
        }
        return n;
    }
    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

// How a bot picks a side: true for higher. It sees the number shown and, if it cheats, the next one.
using Strategy = std::function<bool(int shown, int next, int chain)>;

bool Likelier(int shown) {
    return 14 - shown >= shown - 2;
}

// An honest bot: the likelier side, always.
bool Honest(int shown, int, int) {
    return Likelier(shown);
}

// A bot that knows the next number: right every time until the chain is as long as it wants, then wrong on
// purpose to end the phase.
Strategy SeesTheNextNumber(int wantedChain) {
    return [wantedChain](int shown, int next, int chain) {
        const bool higherWins = next > shown;
        return chain + 1 >= wantedChain ? !higherWins : higherWins;
    };
}

// A careful cheat: plays honestly but for the guesses whose odds are worst (shown 6..10), which it takes by
// foresight, and it never prolongs a chain by more than honest play would have.
bool PeeksOnHardGuesses(int shown, int next, int) {
    if (shown >= 6 && shown <= 10) {
        return next > shown;
    }
    return Likelier(shown);
}

std::vector<GuessOutcome> PlayRun(Dealer& dealer, const Strategy& strategy, int turns) {
    std::vector<GuessOutcome> guesses;
    for (int t = 0; t < turns; ++t) {
        int shown = dealer.First();
        for (int chain = 1;; ++chain) {
            const int next = dealer.Next(shown);
            const bool higher = strategy(shown, next, chain);
            const bool right = higher ? next > shown : next < shown;
            guesses.push_back({shown, right});
            if (!right) {
                break;
            }
            shown = next;
        }
    }
    return guesses;
}

// Turns in a run: autoplay's ranking runs take three to four turns a floor, so about this many for 30 floors.
constexpr int kRunTurns = 90;

} // namespace

TEST(Foresight, HonestOddsFollowTheDeal) {
    const std::vector<std::pair<int, double>> cases = {
        {2, 1.0}, {3, 11.0 / 12}, {7, 7.0 / 12}, {8, 0.5}, {9, 7.0 / 12}, {13, 11.0 / 12}, {14, 1.0}};
    for (const auto& [shown, odds] : cases) {
        EXPECT_DOUBLE_EQ(HonestOdds(shown), odds) << shown;
    }
}

TEST(Foresight, CertainGuessesAndEmptyRunsProveNothing) {
    EXPECT_EQ(Foresight::Judge({}).logEvidence, 0.0);
    const std::vector<GuessOutcome> certain(5000, GuessOutcome{2, true});
    EXPECT_NEAR(Foresight::Judge(certain).logEvidence, 0.0, 1e-9);
    EXPECT_FALSE(Foresight::Judge(certain).refused);
}

TEST(Foresight, HonestBotsAreRefusedNoMoreOftenThanTheRateAllows) {
    // At the real rate no honest run in this many is refused; at a rate of 1 in 100 the share refused stays
    // under it, which checks the bound itself rather than only its far tail.
    Dealer dealer(20270104);
    constexpr int kRuns = 20000;
    int refusedAtRate = 0;
    int refusedAtLooseRate = 0;
    std::size_t guessCount = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::vector<GuessOutcome> guesses = PlayRun(dealer, Honest, kRunTurns);
        guessCount += guesses.size();
        refusedAtRate += Foresight::Judge(guesses).refused ? 1 : 0;
        refusedAtLooseRate += Foresight::Judge(guesses, 1e-2).refused ? 1 : 0;
    }
    std::printf("honest runs of %d turns (%.2f guesses a turn): %d of %d refused at 1e-6, %d at 1e-2\n",
                kRunTurns, double(guessCount) / (double(kRuns) * kRunTurns), refusedAtRate, kRuns,
                refusedAtLooseRate);
    EXPECT_EQ(refusedAtRate, 0);
    EXPECT_LT(refusedAtLooseRate, kRuns / 100);
}

TEST(Foresight, HonestBotsOfEveryStrategyPass) {
    // Taking the worse side, or a side at random, only lowers the odds: such players are never the ones
    // refused.
    Dealer dealer(7);
    const std::vector<Strategy> strategies = {
        [](int shown, int, int) { return !Likelier(shown); },
        [&dealer](int, int, int) { return (dealer.engine()() & 1) != 0; },
        [](int, int, int) { return true; },
    };
    for (const Strategy& s : strategies) {
        for (int run = 0; run < 2000; ++run) {
            EXPECT_FALSE(Foresight::Judge(PlayRun(dealer, s, kRunTurns)).refused);
        }
    }
}

TEST(Foresight, ABotThatSeesTheNextNumberIsRefused) {
    // Sight pays only for chains longer than honest play makes; a bot that stops where honest play would
    // stop gains nothing from it.
    Dealer dealer(11);
    for (const int wanted : {10, 15, 20, 40}) {
        for (int run = 0; run < 200; ++run) {
            const ForesightVerdict v =
                Foresight::Judge(PlayRun(dealer, SeesTheNextNumber(wanted), kRunTurns));
            EXPECT_TRUE(v.refused) << "chain " << wanted << " run " << run << " evidence " << v.logEvidence;
        }
    }
}

TEST(Foresight, ACheatWhoPeeksOnlyOnHardGuessesIsRefusedOverARun) {
    Dealer dealer(12);
    int refused = 0;
    constexpr int kRuns = 200;
    for (int run = 0; run < kRuns; ++run) {
        refused += Foresight::Judge(PlayRun(dealer, PeeksOnHardGuesses, kRunTurns)).refused ? 1 : 0;
    }
    std::printf("peeking on shown 6..10: %d of %d runs of %d turns refused\n", refused, kRuns, kRunTurns);
    EXPECT_GE(refused, kRuns * 9 / 10);
}

TEST(Foresight, ALuckyStreakIsNotForgivenByLaterLosses) {
    std::vector<GuessOutcome> guesses(60, GuessOutcome{8, true});
    ASSERT_TRUE(Foresight::Judge(guesses).refused);
    guesses.insert(guesses.end(), 200, GuessOutcome{8, false});
    EXPECT_TRUE(Foresight::Judge(guesses).refused);
}

} // namespace zt::server
