/*
 * Records whole runs played by the autoplay bot, replays their journals against the shipped tables
 * and compares the outcomes. PlayRuns plays one game per seed and keeps the journal with the bot's
 * report; ReplayRun later works from the journal and the tables alone. Honest journals must reach
 * the reported figures, while edited ones must be refused or end differently. A last test checks
 * the journal's JSON form one field at a time, with no game involved.
 */
#include "battle/RunReplay.h"

#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/UiDriver.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zt::test {
namespace {

struct Played {
    RunJournal journal;
    RunReport report;
};

// Whole runs as autoplay plays them, one game per seed; the game is gone before anything replays them (its
// services and the replayer's are registered instances).
std::vector<Played> PlayRuns(int dungeon, const std::vector<std::uint64_t>& seeds) {
    std::vector<Played> runs;
    for (const std::uint64_t seed : seeds) {
        // Folder, host and driver live for one turn of the loop, so a run starts from a fresh
        // profile and nothing carries over to the next seed.
        ScratchFolder folder;
        HostOptions options = TestHostOptions(folder.Path(), seed);
        options.cosmeticEffects = false;
        GameHost host(options);
        UiDriver driver(host.Boot());
        driver.LoadScene(host.FirstScene());
        // Must come after the boot, which provides the profile instance, and before the battle
        // scene loads and starts the run.
        GameData::instanceGD->dungeonID = dungeon;
        driver.LoadScene("Battle");
        BattleBot bot(driver);
        Played p;
        p.report = bot.Play();
        // Stored by value while the battle scene still exists, because the manager goes away with
        // the host at the end of this turn.
        p.journal = driver.Require("Canvas/BattleManager").GetComponent<BattleManager>()->journal();
        runs.push_back(std::move(p));
    }
    return runs;
}

// Folds any ending other than a clear into "failed", the word the replay's outcome is compared
// with.
std::string OutcomeOf(const RunReport& r) {
    return r.outcome == "clear" ? "clear" : "failed";
}

std::vector<std::string> ShippedTables() {
    return {std::string(ZARTUGA_SOURCE_DIR) + "/assets"};
}

// Through JSON and back, as the leaderboard receives it.
RunJournal Sent(const RunJournal& journal) {
    // Goes through the dumped text rather than handing the JSON object over, so whatever text
    // would lose shows up in the replay.
    std::string why;
    const auto back = RunJournal::FromJson(nlohmann::json::parse(journal.ToJson().dump()), why);
    EXPECT_TRUE(back) << why;
    // A journal that fails to read is reported above and replaced by an empty one, so the caller
    // goes on without opening an empty optional.
    return back.value_or(RunJournal{});
}

TEST(RunReplay, AJournalReplaysToExactlyWhatAutoplayPlayedInBothDungeons) {
    std::vector<Played> runs = PlayRuns(0, {1, 2, 3});
    for (Played& p : PlayRuns(1, {4, 5, 6})) {
        runs.push_back(std::move(p));
    }
    ReplayTables tables(ShippedTables());
    ASSERT_TRUE(tables.loaded()) << tables.error();
    for (const Played& p : runs) {
        SCOPED_TRACE("seed " + p.journal.run + " dungeon " + std::to_string(p.journal.dungeon));
        // A journal without choices would leave nothing to replay, and the comparisons below would
        // say little.
        ASSERT_FALSE(p.journal.choices.empty());
        // A replay refuses a journal with another content version, so a mismatch is shown here as
        // its own failure.
        EXPECT_EQ(p.journal.content, tables.contentVersion());
        const ReplayResult r = ReplayRun(Sent(p.journal), tables);
        EXPECT_EQ(r.refusal, "");
        EXPECT_EQ(r.outcome, OutcomeOf(p.report));
        EXPECT_EQ(r.wave, p.report.wave);
        EXPECT_EQ(r.turns, p.report.turns);
        EXPECT_EQ(r.totalDamage, p.report.totalDamage);
        EXPECT_EQ(r.maxChain, p.report.maxChain);
        EXPECT_EQ(r.maxCombo, p.report.maxCombo);
        EXPECT_EQ(r.rewardCards, p.report.rewardCardIDs);
        EXPECT_FALSE(r.guesses.empty());
    }
}

// A journal edited to claim a better run never replays to the claim: an impossible choice is refused, a
// possible one leads elsewhere.
TEST(RunReplay, AnEditedJournalDoesNotReplayToTheClaimedResult) {
    const std::vector<Played> runs = PlayRuns(1, {7});
    ReplayTables tables(ShippedTables());
    ASSERT_TRUE(tables.loaded());
    const Played& p = runs.front();
    const ReplayResult honest = ReplayRun(p.journal, tables);
    // The unedited journal is the yardstick for the edits below, so it has to be accepted first.
    ASSERT_EQ(honest.refusal, "");
    // Counts as the same run only when nothing was refused and all four figures agree, so a
    // refusal also satisfies the edits that name no reason.
    const auto sameRun = [&](const ReplayResult& r) {
        return r.refusal.empty() && r.outcome == honest.outcome && r.wave == honest.wave &&
               r.turns == honest.turns && r.totalDamage == honest.totalDamage;
    };
    struct Edit {
        const char* what;
        std::function<void(RunJournal&)> edit;
        const char* refusal; // nullptr: any outcome but the honest one
    };
    const std::vector<Edit> edits = {
        {"the first guess turned round",
         [](RunJournal& j) {
             for (RunChoice& c : j.choices) {
                 if (c.kind == RunChoice::Kind::Higher || c.kind == RunChoice::Kind::Lower) {
                     c.kind =
                         c.kind == RunChoice::Kind::Higher ? RunChoice::Kind::Lower : RunChoice::Kind::Higher;
                     // Stops after the first guess: the choices that follow stay as recorded and
                     // meet a run that may have gone another way.
                     return;
                 }
             }
         },
         nullptr},
        {"a card played that is not in the hand",
         [](RunJournal& j) {
             for (RunChoice& c : j.choices) {
                 if (c.kind == RunChoice::Kind::Play) {
                     c.card = 51;
                     return;
                 }
             }
         },
         "bad-choice"},
        {"a deck card's level inflated everywhere",
         [](RunJournal& j) {
             j.deck.front().level += 30;
             j.levels[std::size_t(j.deck.front().id)] += 30;
             // Copies the raised level into each slot, so deck and levels agree and the deck check
             // has nothing to refuse. With level 1 in both places, the list and the slot end at
             // 31. The next edit raises the slot alone and is refused as "bad-deck".
             for (DeckSlot& slot : j.deck) {
                 slot.level = j.levels[std::size_t(slot.id)];
             }
         },
         nullptr},
        {"a deck card's level inflated in the deck only", [](RunJournal& j) { j.deck.front().level += 30; },
         "bad-deck"},
        {"the critical ratio raised", [](RunJournal& j) { j.criRatio += 400.0f; }, nullptr},
        {"another seed", [](RunJournal& j) { j.seed += 1; }, nullptr},
        {"choices added after the end",
         [](RunJournal& j) { j.choices.push_back({RunChoice::Kind::TurnEnd}); }, "bad-choice"},
        {"other tables", [](RunJournal& j) { j.content = "0123456789abcdef"; }, "content-version"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // A fresh copy for each edit, so that one does not add to the last.
        RunJournal edited = p.journal;
        e.edit(edited);
        const ReplayResult r = ReplayRun(edited, tables);
        if (e.refusal != nullptr) {
            EXPECT_EQ(r.refusal, e.refusal);
        } else {
            EXPECT_FALSE(sameRun(r)) << r.refusal << " " << r.outcome << " wave " << r.wave;
        }
    }
    // The floor is what the replay reaches, whatever the report claims beside the journal.
    EXPECT_NE(ReplayRun(p.journal, tables).wave, p.report.wave + 1);
    EXPECT_EQ(ReplayRun(p.journal, tables).wave, p.report.wave);
}

TEST(RunJournal, TheJsonFormIsCheckedFieldByField) {
    RunJournal j;
    j.run = "12";
    j.seed = 18446744073709551615ull; // survives JSON as text, where a number would lose digits
    j.content = "00112233445566ff";
    j.dungeon = 1;
    // Pairs of id and level that agree with the list below, which is indexed by id: card 0 has
    // level 1 and card 4 has level 3.
    j.deck = {{0, 1}, {4, 3}};
    j.levels = {1, 1, 1, 1, 3};
    j.criRatio = 107.0f;
    // Has a choice of each kind these tests use, with its arguments, so the round trip covers
    // their written forms.
    j.choices = {{RunChoice::Kind::Higher},    {RunChoice::Kind::Lower},
                 {RunChoice::Kind::Play, 4},   {RunChoice::Kind::PlayHeld, 0},
                 {RunChoice::Kind::Hold, 4},   {RunChoice::Kind::TurnEnd},
                 {RunChoice::Kind::Reward, 2}, {RunChoice::Kind::Retire, -1, 12, 40}};
    const nlohmann::json good = j.ToJson();
    std::string why;
    const auto back = RunJournal::FromJson(good, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->ToJson(), good);
    EXPECT_EQ(back->choices, j.choices);
    EXPECT_EQ(back->seed, j.seed);

    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Right types with wrong values stand beside wrong types: the seed is refused as the number 12
    // because it travels as text, and the ratio is refused at 99 and 103.5 where 107 is read.
    const std::vector<Case> bad = {
        {"format", 2},
        {"run", ""},
        {"seed", 12},
        {"seed", "-1"},
        {"seed", "1e3"},
        {"offline", "yes"},
        {"content", "abc"},
        {"dungeon", 1},
        {"dungeon", "tower"},
        {"deck", nlohmann::json::array()},
        {"deck", {{{"id", -1}, {"level", 1}}}},
        {"levels", {1, -2}},
        {"criRatio", 99},
        {"criRatio", 103.5},
        {"choices", {"P"}},
        {"choices", {"R3"}},
        {"choices", {"X1"}},
        {"choices", {"H1"}},
        {"choices", {7}},
    };
    for (const Case& c : bad) {
        // Starts again from the good form and changes one field, so the refusal can only come from
        // that field.
        nlohmann::json edited = good;
        edited[c.field] = c.value;
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        EXPECT_FALSE(RunJournal::FromJson(edited, why));
        // The reason must name the field at fault, such as "malformed: seed", and not merely
        // report a failure.
        EXPECT_EQ(why, std::string("malformed: ") + c.field);
        nlohmann::json missing = good;
        missing.erase(c.field);
        // Leaving the field out must be refused too, so a reader may not fill in a default; the
        // wording of that refusal is left open.
        EXPECT_FALSE(RunJournal::FromJson(missing, why));
    }
}

} // namespace
} // namespace zt::test
