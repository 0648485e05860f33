// A run no one watches builds its battle effects without what only shows, and plays exactly the same.
#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "battle/AttackEffectScript.h"
#include "battle/BattleTemplates.h"
#include "battle/DamageTextScript.h"
#include "battle/HealEffectScript.h"
#include "battle/ResultText.h"
#include "data/GameData.h"
#include "platform/Animator.h"
#include "platform/Graphic.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zt::test {
namespace {

struct Parts {
    int graphics = 0;  // pictures and texts
    int numbers = 0;   // rising damage numbers
    int animators = 0; // clips the frame clock lands on
    int scripts = 0;   // what moves the battle on or times the object's removal
};

// Recognises the root of an effect by the script it carries; one of the three is enough.
bool IsEffect(const GameObject& o) {
    return o.GetComponent<AttackEffectScript>() != nullptr || o.GetComponent<HealEffectScript>() != nullptr ||
           o.GetComponent<ResultText>() != nullptr;
}

// Walks the object and its children, adding to `parts` without clearing it, so a caller can sum
// over several effects as PlayRun does. An object adds at most one to each figure.
void Count(const GameObject& o, Parts& parts) {
    parts.graphics += o.GetComponent<Graphic>() != nullptr ? 1 : 0;
    parts.numbers += o.GetComponent<DamageTextScript>() != nullptr ? 1 : 0;
    parts.animators += o.GetComponent<Animator>() != nullptr ? 1 : 0;
    parts.scripts += IsEffect(o) ? 1 : 0;
    for (const auto& c : o.children()) {
        // A destroyed child can still be in the list, and counting it would include parts that are
        // already gone.
        if (!c->destroyed()) {
            Count(*c, parts);
        }
    }
}

class Game {
public:
    Game(bool cosmetics, std::uint64_t seed) {
        HostOptions options = TestHostOptions(folder.Path(), seed);
        // Set before the host is built from these options, so the setting is in place when the
        // game boots.
        options.cosmeticEffects = cosmetics;
        host = std::make_unique<GameHost>(options);
        world = &host->Boot();
        driver = std::make_unique<UiDriver>(*world);
        driver->LoadScene(host->FirstScene());
    }

    // Counts the clone straight after it is made, with no frame in between, then destroys it so
    // that one measurement leaves nothing for the next.
    Parts Built(const std::string& effect) {
        GameObject& clone = world->Instantiate(effect, nullptr);
        Parts parts;
        Count(clone, parts);
        world->Destroy(clone);
        return parts;
    }

    // Declared first so that it is destroyed last: the driver goes, then the host, and the folder
    // they work on after both.
    ScratchFolder folder;
    std::unique_ptr<GameHost> host;
    World* world = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST(CosmeticEffects, WithoutThemAnEffectKeepsItsClipsAndScriptsButNothingThatOnlyShows) {
    Game shown(true, 1);
    Game headless(false, 1);
    std::vector<std::string> effects{"Battle/EnemyAttack", "Battle/EnemyHeal", "Battle/SuccessMark",
                                     "Battle/FailureMark", "Battle/PerfectMark"};
    for (int id = 0; id < kEffectTemplateCount; ++id) {
        // Template ids run from 0 to kEffectTemplateCount - 1, so a newly added template is
        // covered without a change here.
        effects.push_back("AttackEffects/" + std::to_string(id));
    }
    for (const std::string& effect : effects) {
        SCOPED_TRACE(effect);
        const Parts full = shown.Built(effect);
        const Parts bare = headless.Built(effect);
        EXPECT_GT(full.graphics, 0);
        EXPECT_EQ(bare.graphics, 0);
        EXPECT_EQ(bare.numbers, 0);
        // Compared with the full effect rather than with zero, because the clips must survive in
        // the same number.
        EXPECT_EQ(bare.animators, full.animators);
        EXPECT_EQ(full.scripts, 1);
        EXPECT_EQ(bare.scripts, 1);
    }
    // Not every effect is required to have numbers, so the loop only checks that the bare ones
    // have none. These two show that the full ones do have some, without which that check would
    // prove nothing.
    EXPECT_GT(shown.Built("AttackEffects/0").numbers, 0);
    EXPECT_GT(shown.Built("Battle/EnemyAttack").numbers, 0);
}

struct Played {
    RunReport report;
    Parts seen; // summed over the effects alive each time the bot looked at the screen
    int effectsSeen = 0;
};

// Both calls use seed 5 and dungeon 0, so the cosmetics setting is the one thing that differs
// between the runs.
Played PlayRun(bool cosmetics) {
    Game game(cosmetics, 5);
    // Chosen before the battle scene loads, and after the game has booted, since the profile is
    // reached through its global instance.
    GameData::instanceGD->dungeonID = 0;
    game.driver->LoadScene("Battle");
    BattleBot bot(*game.driver);
    Played played;
    bot.SetWatcher([&](const BattleManager&, int) {
        game.world->ForEachObject([&](GameObject& o) {
            if (IsEffect(o)) {
                // An effect is counted again at each look while it lives: one alive for three
                // looks adds 3 here and three times its parts to `seen`.
                ++played.effectsSeen;
                Count(o, played.seen);
            }
        });
    });
    played.report = bot.Play();
    return played;
}

TEST(CosmeticEffects, ARunComesOutTheSameWithOrWithoutThem) {
    const Played shown = PlayRun(true);
    const Played headless = PlayRun(false);
    // Guards the comparisons below against passing on a run too short to show an effect.
    ASSERT_GT(shown.report.turns, 3);
    ASSERT_GT(shown.effectsSeen, 0);
    EXPECT_GT(shown.seen.graphics, 0);
    EXPECT_EQ(headless.seen.graphics, 0);
    EXPECT_EQ(headless.seen.numbers, 0);
    // Equal sums over the bot's looks mean that dropping the pictures did not change how many
    // effects were alive when it looked.
    EXPECT_EQ(headless.effectsSeen, shown.effectsSeen);
    EXPECT_EQ(headless.seen.animators, shown.seen.animators);

    const RunReport& a = shown.report;
    const RunReport& b = headless.report;
    EXPECT_EQ(b.outcome, a.outcome);
    EXPECT_EQ(b.wave, a.wave);
    EXPECT_EQ(b.turns, a.turns);
    EXPECT_EQ(b.totalDamage, a.totalDamage);
    EXPECT_EQ(b.bestTurnDamage, a.bestTurnDamage);
    EXPECT_EQ(b.maxChain, a.maxChain);
    EXPECT_EQ(b.maxCombo, a.maxCombo);
    EXPECT_EQ(b.rewardCardIDs, a.rewardCardIDs);
    EXPECT_EQ(b.skillPlays, a.skillPlays);
    EXPECT_EQ(b.gold, a.gold);
    EXPECT_EQ(b.simulatedSeconds, a.simulatedSeconds); // the frame clock took the very same steps
    EXPECT_TRUE(b.broken.empty());
}

} // namespace
} // namespace zt::test
