#include "battle/SuspendedRun.h"

#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/CsvText.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "platform/AppendFile.h"
#include "platform/DataFolder.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/SaveValueText.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "record/RunLog.h"
#include "support/TestHost.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <sys/stat.h>

namespace zt::test {
namespace {

// A snapshot with its own value in every member, each within what a reader accepts.
RunSnapshot EveryMemberSet() {
    RunSnapshot r;
    r.dungeonID = 1;
    r.waveCount = 57;
    r.stageCount = 2;
    r.monsterRow = 1;
    r.enemyAttackCount = 3;
    r.enemy.id = 11;
    r.enemy.hp = 300;
    r.enemy.maxHP = 400;
    r.enemy.baseMaxHP = 350;
    r.enemy.baseAttack = 20;
    r.enemy.baseGuard = 5;
    r.enemy.baseHeal = 2;
    r.enemy.attack = 22;
    r.enemy.guard = 6;
    r.enemy.heal = 4;
    r.enemy.baseActionTurn = 3;
    r.enemy.actionTurn = -2;
    r.enemy.element = "火";
    r.enemy.state = "出血";
    r.playerHP = 120;
    r.playerMaxHP = 530;
    r.playerGuard = 7;
    r.runLevels = {1, 2, 3, 1, 2, 4};
    r.deck = {0, 1, 2, 5, 4};
    r.deckLevels = {1, 2, 3, 4, 2};
    r.drawCount = 3;
    r.hand = {1, 5};
    r.held = 2;
    r.apCount = 2;
    r.killID = {11, 3};
    r.rewardCardID = {4};
    r.useSkillID = 9;
    r.beforeCritical = true;
    r.turnNum = 12;
    r.totalDamage = 4321;
    r.tmp_turnDamage = 15;
    r.turnDamage = 610;
    r.tmp_combo = 1;
    r.maxCombo = 6;
    r.tmp_chain = 2;
    r.maxChain = 8;
    r.runCriRatio = 103.7f;
    r.timerMinute = 4;
    r.timerSeconds = 12.345678f;
    r.timerOldSeconds = 11.9f;
    r.random = Random(42).State();
    r.cardPlays = {{1, 3}, {5, 1}};
    r.dailyDate = LocalDate{2027, 1, 4};
    r.givenUp = true;
    r.runID = 4;
    r.mark = 17;
    return r;
}

// Thrown from the bot's watcher to leave a battle in the middle, the way closing the game does.
struct Closed {};

// The screen waits for a guess or a card.
bool Asked(const BattleManager& bm) {
    return bm.playerActionTurn ||
           (bm.drawPanel->activeInHierarchy() && bm.buttons[0] && bm.buttons[0]->interactable());
}

// One launch of the game on a data folder that keeps suspended runs.
class Launch {
public:
    explicit Launch(const std::string& folder, std::uint64_t seed = 7) {
        HostOptions options = TestHostOptions(folder, seed);
        options.suspendRuns = true;
        host = std::make_unique<GameHost>(options);
        world = &host->Boot();
        driver = std::make_unique<UiDriver>(*world);
        driver->LoadScene(host->FirstScene());
    }
    ~Launch() {
        driver.reset();
        host.reset(); // the game closes: the stores' teardown, as at the end of any process
    }

    BattleManager* Battle() const {
        GameObject* o = driver->Find("Canvas/BattleManager");
        return o != nullptr ? o->GetComponent<BattleManager>() : nullptr;
    }
    // Starts a run in `dungeon` and plays it until `steps` of the player's actions into turn `turn` (and,
    // `whenAsked`, on until the screen waits for the player's next choice).
    BattleManager& PlayInto(int dungeon, int turn, int steps, bool whenAsked = false) {
        GameData::instanceGD->dungeonID = dungeon;
        driver->LoadScene("Battle");
        BattleBot bot(*driver);
        bot.SetWatcher([&](const BattleManager& bm, int actions) {
            if ((bm.turnNum > turn || (bm.turnNum == turn && actions >= steps)) &&
                (!whenAsked || Asked(bm))) {
                throw Closed{};
            }
        });
        EXPECT_THROW(bot.Play(), Closed);
        return *Battle();
    }
    SuspendedRun::Found OnFile() const {
        SaveStore store(host->SuspendFilePath(), host->log(), KeepBackup::No);
        return SuspendedRun::Read(store, SuspendedRun::TablesOf());
    }

    std::unique_ptr<GameHost> host;
    World* world = nullptr;
    std::unique_ptr<UiDriver> driver;
};

// A snapshot written by hand (a fuzz seed) made the run the profile expects next (run 1 of a fresh
// profile), with its journal beside it: the run's start and no choice yet.
void MakeItTheNextRun(const std::string& folder, const std::string& storePath, std::size_t cardCount) {
    Log log;
    SaveStore file(storePath, log, KeepBackup::No);
    file.SetText("version", SuspendedRun::Version()); // the seed file was written by another version
    const auto deck = ParseSaveIntList(file.GetText("deck").value_or("")).value_or(std::vector<int>{});
    const auto levels =
        ParseSaveIntList(file.GetText("deckLevels").value_or("")).value_or(std::vector<int>{});
    RunJournal journal;
    journal.levels.assign(cardCount, 1);
    for (std::size_t i = 0; i < deck.size() && i < levels.size(); ++i) {
        journal.levels[std::size_t(deck[i])] = levels[i];
        journal.deck.push_back({deck[i], levels[i]});
    }
    journal.run = "1";
    journal.content = ContentVersion("", "", "");
    journal.dungeon = file.GetInt("dungeonID", 0);
    file.SetInt("runID", 1);
    file.SetInt("mark", 0);
    file.SetIntList("runLevels", journal.levels);
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(AppendFile::Create(SuspendedRun::ChoicesPath(storePath),
                                   SuspendedRun::HeaderLine(journal, 1, SuspendedRun::FolderName(folder))));
}

std::vector<int> HandOf(const BattleManager& bm) {
    std::vector<int> ids;
    for (const auto& c : bm.handArea->children()) {
        if (const auto* obj = c->destroyed() ? nullptr : c->GetComponent<BattleCardObj>()) {
            ids.push_back(obj->monster->id);
        }
    }
    return ids;
}

// Closed in the middle of a turn, the game goes on exactly where the player was: the snapshot of the turn's
// start, then the turn's choices so far taken again from the journal, with what they showed unchanged.
// The file's keys are the ones stored files hold, in their order: a key renamed or moved would leave every
// suspended run behind. Whatever the snapshot holds comes back as it was, floats to the last bit.
TEST(SuspendedRun, ASnapshotReadsBackAsItWasUnderTheFilesOwnKeys) {
    ScratchFolder folder;
    Log log;
    const std::string path = folder.Path() + "/run.suspended.json";
    const RunSnapshot written = EveryMemberSet();
    {
        SaveStore store(path, log, KeepBackup::No);
        ASSERT_TRUE(SuspendedRun::Write(store, written));
    }
    SaveStore store(path, log, KeepBackup::No);
    RunTables tables;
    tables.cardCount = 6;
    tables.monsterIDs = {3, 11, 7};
    const SuspendedRun::Found found = SuspendedRun::Read(store, tables);
    ASSERT_EQ(found.status, SuspendedRun::Status::Ready) << found.why;
    EXPECT_TRUE(found.run == written);
    std::string keys;
    for (const auto& entry : store.Entries()) {
        keys += entry.first + " ";
    }
    EXPECT_EQ(keys,
              "version dungeonID waveCount stageCount enemy enemyElement enemyState player deck deckLevels "
              "drawCount hand held apCount killID rewardCardID useSkillID beforeCritical figures criRatio "
              "timerMinute timerSeconds timerOldSeconds random playedCards playCounts givenUp runID mark "
              "runLevels daily ");
    EXPECT_EQ(store.GetText("enemy"), "{\"target\":[1,11,300,400,350,20,5,2,22,6,4,3,-2,3]}");
    EXPECT_EQ(store.GetText("figures"), "{\"target\":[12,4321,15,610,1,6,2,8]}");
}

// A snapshot one member off what a turn start can hold is refused, naming the first key found wrong; nothing
// is looked up by a value that already failed (a deck card past the table indexes no level).
TEST(SuspendedRun, ASnapshotOffTheRulesIsRefusedByItsFirstWrongKey) {
    const struct {
        const char* name;
        std::function<void(RunSnapshot&)> edit;
        const char* why; // empty: read as it is
    } cases[] = {
        {"NormalDungeonsLastWave",
         [](RunSnapshot& r) {
             r.dungeonID = 0;
             r.stageCount = 4;
             r.waveCount = 41;
         },
         ""},
        {"PastTheNormalDungeonsLastWave",
         [](RunSnapshot& r) {
             r.dungeonID = 0;
             r.waveCount = 42;
         },
         "waveCount"},
        {"RankingMapsComeRoundAfterTheFourth", [](RunSnapshot& r) { r.stageCount = 4; }, "stageCount"},
        {"AStateNoSkillSets", [](RunSnapshot& r) { r.enemy.state = "眠り"; }, "enemyState"},
        {"ADeckCardPastTheTable", [](RunSnapshot& r) { r.deck.back() = 999; }, "deck"},
        {"ADeckCardBelowZero", [](RunSnapshot& r) { r.deck.back() = -3; }, "deck"},
        {"ACriticalRatioBelowTheBase", [](RunSnapshot& r) { r.runCriRatio = 99.0f; }, "criRatio"},
    };
    RunTables tables;
    tables.cardCount = 6;
    tables.monsterIDs = {3, 11, 7};
    for (const auto& c : cases) {
        ScratchFolder folder;
        Log log;
        const std::string path = folder.Path() + "/run.suspended.json";
        RunSnapshot written = EveryMemberSet();
        c.edit(written);
        {
            SaveStore store(path, log, KeepBackup::No);
            ASSERT_TRUE(SuspendedRun::Write(store, written));
        }
        SaveStore store(path, log, KeepBackup::No);
        const SuspendedRun::Found found = SuspendedRun::Read(store, tables);
        EXPECT_EQ(found.why, *c.why ? std::string("壊れた項目: ") + c.why : std::string()) << c.name;
        EXPECT_EQ(found.status, *c.why ? SuspendedRun::Status::Unusable : SuspendedRun::Status::Ready)
            << c.name;
    }
}

TEST(SuspendedRun, AGameClosedMidTurnContinuesFromTheTopScreenWhereThePlayerWas) {
    ScratchFolder folder;
    struct Seen {
        int turn, wave, hp, enemyHP, actionTurn, ap, chain, now;
        std::vector<int> hand;
        std::size_t choices;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const BattleManager& bm) {
        return Seen{
            bm.turnNum, bm.waveCount,  bm.playerHP,  bm.battleMonster->hp, bm.battleMonster->actionTurn,
            bm.apCount, bm.chainCount, bm.nowNumber, HandOf(bm),           bm.journal().choices.size()};
    };
    Seen closed{};
    RunSnapshot saved;
    {
        Launch first(folder.Path());
        BattleManager& bm = first.PlayInto(0, 6, 3, true);
        ASSERT_EQ(bm.turnNum, 6);
        closed = seen(bm);
        const auto found = first.OnFile();
        ASSERT_EQ(found.status, SuspendedRun::Status::Ready) << found.why;
        saved = found.run;
    }
    EXPECT_EQ(saved.turnNum, 6);
    EXPECT_LT(std::size_t(saved.mark), closed.choices); // the snapshot is of the turn's start
    Launch second(folder.Path(), 99);                   // another seed: the run brings its own random state
    ASSERT_TRUE(second.driver->IsVisible("Canvas/ResumeOffer/OfferPanel"));
    EXPECT_EQ(second.driver->TextOf("Canvas/ResumeOffer/OfferPanel/Box/Detail"),
              "通常ダンジョン　WAVE " + std::to_string(saved.waveCount) + "　ターン 6");
    second.driver->ClickText("続きから");
    second.driver->Frame();
    BattleManager* bm = second.Battle();
    ASSERT_NE(bm, nullptr);
    ASSERT_TRUE(second.driver->WaitUntil([&] { return !bm->Replaying() && Asked(*bm); }, 10));
    EXPECT_EQ(bm->replayRefusal(), "");
    EXPECT_EQ(seen(*bm), closed);
    EXPECT_EQ(second.driver->TextOf("Canvas/TopBar/WaveText"), "WAVE " + std::to_string(saved.waveCount));
}

// The hand and the holder carry over from turn to turn, and come back as they were.
TEST(SuspendedRun, TheHandAndTheHeldCardComeBack) {
    ScratchFolder folder;
    const std::string path = folder / "DefaultCompany.Zartuga.suspended.json";
    std::size_t cards = 0;
    {
        Launch first(folder.Path()); // lays the profile and the folder out
        cards = SuspendedRun::TablesOf().cardCount;
    }
    ASSERT_TRUE(
        std::filesystem::copy_file(std::string(ZARTUGA_SOURCE_DIR) + "/fuzz/corpus/suspended/held-card.json",
                                   path, std::filesystem::copy_options::overwrite_existing));
    MakeItTheNextRun(folder.Path(), path, cards);
    Launch second(folder.Path());
    second.driver->ClickText("続きから");
    second.driver->Frame();
    BattleManager* bm = second.Battle();
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(HandOf(*bm), (std::vector<int>{0, 1, 8}));
    EXPECT_EQ(second.driver->TextOf("Canvas/ApArea/Text"), "残りAP 3");
    std::vector<int> held;
    for (const auto& c : bm->holderArea->children()) {
        if (const auto* obj = c->GetComponent<BattleCardObj>()) {
            held.push_back(obj->monster->id);
        }
    }
    EXPECT_EQ(held, std::vector<int>{11});
    EXPECT_EQ(bm->battleMonster->State(), std::optional<std::string>("麻痺"));
    EXPECT_EQ(second.driver->TextOf("Canvas/EnemyView/BattleMonster/StateText"), "麻痺");
    // Played on from there: the turn's draw, then the hand and the held card are playable as ever.
    ASSERT_TRUE(second.driver->WaitUntil(
        [&] { return second.driver->IsInteractable("Canvas/DrawPanel/HighButton"); }, 5));
    second.driver->Click("Canvas/DrawPanel/HighButton");
    ASSERT_TRUE(second.driver->WaitUntil([&] { return bm->playerActionTurn; }, 10));
    EXPECT_EQ(bm->apCount, int(HandOf(*bm).size()));
}

TEST(SuspendedRun, GivingUpEndsTheRunOnTheResultScreenAsARetirementWould) {
    ScratchFolder folder;
    int rewards = 0;
    int wave = 0;
    int goldBefore = 0;
    {
        Launch first(folder.Path());
        BattleManager& bm = first.PlayInto(1, 16, 0);
        rewards = int(bm.rewardCardID.size());
        wave = bm.waveCount;
        goldBefore = GameData::instanceGD->gold;
    }
    ASSERT_GE(rewards, 2);
    Launch second(folder.Path());
    UiDriver& d = *second.driver;
    d.Click("Canvas/ResumeOffer/OfferPanel/Box/GiveUpButton");
    ASSERT_TRUE(d.IsVisible("Canvas/ResumeOffer/GiveUpPanel"));
    EXPECT_EQ(d.TextOf("Canvas/ResumeOffer/GiveUpPanel/Box/Reward"),
              "報酬カード " + std::to_string(rewards) + "枚で " +
                  std::to_string(25 * rewards * (rewards - 1)) + " ゴールド　記録 " + std::to_string(wave) +
                  "F");
    d.Click("Canvas/ResumeOffer/GiveUpPanel/Box/NoButton"); // thinking better of it changes nothing
    EXPECT_TRUE(second.OnFile().status == SuspendedRun::Status::Ready);
    d.Click("Canvas/ResumeOffer/OfferPanel/Box/GiveUpButton");
    d.Click("Canvas/ResumeOffer/GiveUpPanel/Box/YesButton");
    ASSERT_TRUE(d.WaitUntil([&] { return second.world->activeSceneName() == "Battle"; }, 5));
    d.Frame();
    ASSERT_TRUE(d.IsVisible("Canvas/ResultPanel"));
    EXPECT_EQ(d.TextOf("Canvas/ResultPanel/Box/BattleResultText"), "記録: " + std::to_string(wave) + "F");
    EXPECT_EQ(d.TextOf("Canvas/ResultPanel/Box/RewardGoldText"),
              std::to_string(25 * rewards * (rewards - 1)));
    EXPECT_EQ(GameData::instanceGD->gold, goldBefore + 25 * rewards * (rewards - 1));
    EXPECT_EQ(GameData::instanceGD->rankingFloor, wave);
    ASSERT_TRUE(RunLog::instanceRL);
    ASSERT_FALSE(RunLog::instanceRL->history().runs().empty());
    EXPECT_EQ(RunLog::instanceRL->history().runs().back().ending, RunEnding::GivenUp);
    EXPECT_EQ(RunLog::instanceRL->history().runs().back().reach, wave);
    EXPECT_FALSE(FileExists(second.host->SuspendFilePath()));
    d.LoadScene("Top");
    EXPECT_FALSE(d.IsVisible("Canvas/ResumeOffer/OfferPanel"));
}

// Level-ups made while the run waits are for the next run: the suspended one goes on as it was.
TEST(SuspendedRun, LevelsAndTheCriticalRatioOfTheRunStayAsTheRunBegan) {
    ScratchFolder folder;
    { Launch(folder.Path()).PlayInto(0, 5, 0); }
    Launch second(folder.Path());
    GameData& profile = *GameData::instanceGD;
    const int first = profile.deckID[0];
    profile.cardLevel[std::size_t(first)] = 7;
    profile.updateCount += 5;
    profile.CriCalc();
    profile.DataSave();
    second.driver->ClickText("続きから");
    second.driver->Frame();
    BattleManager& bm = *second.Battle();
    EXPECT_EQ(bm.runCriRatio, 100.0f);
    EXPECT_EQ(bm.battleDeck[0].get().level, 1);
    bm.Retire();
    second.driver->LoadScene("Dungeon");
    second.driver->Click("Canvas/DungeonManager/NormalDungeon/StartButton");
    second.driver->Frame();
    BattleManager& next = *second.Battle();
    EXPECT_EQ(next.turnNum, 0);
    EXPECT_EQ(next.runCriRatio, 105.0f);
    EXPECT_EQ(next.battleDeck[0].get().level, 7);
}

// The run log shows the deck a run took in, even when the deck editor changed the deck and levelled a card of
// it while the run was suspended; the next run takes the new deck in.
TEST(SuspendedRun, TheLoggedDeckIsTheOneTheRunTookIn) {
    ScratchFolder folder;
    RunSnapshot saved;
    {
        Launch first(folder.Path());
        first.PlayInto(0, 3, 1);
        saved = first.OnFile().run;
    }
    Launch second(folder.Path());
    UiDriver& d = *second.driver;
    GameData& profile = *GameData::instanceGD;
    const std::vector<int> before = profile.deckID;
    // Reward cards taken before the close join the battle deck behind the deck taken in.
    ASSERT_EQ(saved.deck.size(), before.size() + saved.rewardCardID.size());
    ASSERT_TRUE(std::equal(before.begin(), before.end(), saved.deck.begin()));
    const int levelled = before[0];
    const int replaced = before[3];
    profile.cardStack[20] = 1;
    profile.cardStack[std::size_t(levelled)] = 2;
    profile.gold = 1000;
    d.Click("Canvas/ResumeOffer/OfferPanel/Box/CloseButton");
    d.LoadScene("Deck");
    const std::string collection = "Canvas/DeckManager/Collection/Content/";
    const std::string detail = "Canvas/Panels/CardDetailPanel/Box/";
    d.Click(collection + "20");
    d.Click(detail + "DeckInButton");
    d.Click("Canvas/DeckManager/DeckPanel/DeckArea/" + std::to_string(replaced) + "/Button");
    d.Click("Canvas/Panels/CardChangePanel/Box/ChangeButton");
    d.Click(collection + std::to_string(levelled));
    d.Click(detail + "LevelUpButton");
    ASSERT_EQ(profile.cardLevel[std::size_t(levelled)], 2);
    std::vector<int> after = before;
    after[3] = 20;
    ASSERT_EQ(profile.deckID, after);

    d.LoadScene("Dungeon");
    d.ClickText("続きから");
    d.Wait(3);
    d.Click("Canvas/TopBar/RetireButton");
    d.Click("Canvas/RetirePanel/Box/YesButton");
    const RunHistory& history = RunLog::instanceRL->history();
    ASSERT_EQ(history.runs().size(), 1u);
    std::vector<DeckSlot> takenIn;
    for (const int id : before) {
        takenIn.push_back({id, 1});
    }
    EXPECT_EQ(history.runs().back().deck, takenIn);
    EXPECT_EQ(history.runs().back().rewards, saved.rewardCardID);

    d.LoadScene("Dungeon");
    d.Click("Canvas/DungeonManager/NormalDungeon/StartButton");
    d.Wait(3);
    d.Click("Canvas/TopBar/RetireButton");
    d.Click("Canvas/RetirePanel/Box/YesButton");
    ASSERT_EQ(history.runs().size(), 2u);
    std::vector<DeckSlot> next;
    for (const int id : after) {
        next.push_back({id, id == levelled ? 2 : 1});
    }
    EXPECT_EQ(history.runs().back().deck, next);
}

TEST(SuspendedRun, ANewBattleWhileARunIsSuspendedAsksFirst) {
    ScratchFolder folder;
    { Launch(folder.Path()).PlayInto(0, 3, 1); }
    Launch second(folder.Path());
    UiDriver& d = *second.driver;
    d.Click("Canvas/ResumeOffer/OfferPanel/Box/CloseButton");
    d.LoadScene("Dungeon");
    d.Click("Canvas/ResumeOffer/OfferPanel/Box/CloseButton");
    d.Click("Canvas/DungeonManager/NormalDungeon/StartButton");
    d.Frame();
    EXPECT_EQ(second.world->activeSceneName(), "Dungeon");
    ASSERT_TRUE(d.IsVisible("Canvas/ResumeOffer/OfferPanel"));
    EXPECT_EQ(d.TextOf("Canvas/ResumeOffer/OfferPanel/Box/Note"),
              "新しく始めるには、先にこのランをあきらめてください");
    EXPECT_EQ(second.OnFile().status, SuspendedRun::Status::Ready);
}

// What the game keeps when it is closed or sent away mid-turn: the file of that turn's start (written again,
// should the first write have been lost), and nothing of what the turn did since.
TEST(SuspendedRun, ClosingOrLeavingTheGameKeepsTheRunOfTheTurnStart) {
    ScratchFolder folder;
    Launch game(folder.Path());
    BattleManager& bm = game.PlayInto(0, 4, 2);
    // Never a backup generation of it: an older turn must not come back.
    EXPECT_FALSE(FileExists(BackupPathFor(game.host->SuspendFilePath())));
    for (const bool quit : {false, true}) {
        ASSERT_TRUE(RemoveFile(game.host->SuspendFilePath()));
        quit ? game.world->ApplicationQuit() : game.world->ApplicationPause();
        const auto found = game.OnFile();
        ASSERT_EQ(found.status, SuspendedRun::Status::Ready) << quit;
        EXPECT_EQ(found.run.turnNum, 4);
        EXPECT_EQ(found.run.waveCount, bm.waveCount);
    }
    // Over on the result screen: no run to keep, and the profile (its gold) reaches the file.
    bm.Retire();
    GameData::instanceGD->gold += 1234;
    game.world->ApplicationQuit();
    EXPECT_FALSE(FileExists(game.host->SuspendFilePath()));
    SaveStore profile(game.host->SaveFilePath(), game.host->log());
    EXPECT_EQ(profile.GetInt("gold", -1), GameData::instanceGD->gold);
}

struct Damage {
    const char* name;
    const char* key; // replaced in the snapshot, or empty to write `value` as the whole file
    const char* value;
    int element = -1; // with a list key: only this element of the list is replaced, by the number `value`
    bool fitsAlone = false; // the snapshot reads well by itself and only disagrees with the journal
};

RunTables& TablesForTest() {
    static RunTables tables;
    return tables;
}

// Plays run 1 into turn 9 and closes the game; the suspended run's files are then at `store` and beside it.
void PlayIntoTurnNine(const std::string& folder, std::string& store, int& stackBefore) {
    Launch first(folder);
    first.PlayInto(0, 9, 0);
    TablesForTest() = SuspendedRun::TablesOf();
    store = first.host->SuspendFilePath();
    const auto& stack = GameData::instanceGD->cardStack;
    stackBefore = std::accumulate(stack.begin(), stack.end(), 0);
}

int StackNow() {
    const auto& stack = GameData::instanceGD->cardStack;
    return std::accumulate(stack.begin(), stack.end(), 0);
}

class SnapshotDamage : public testing::TestWithParam<Damage> {};

// A snapshot that does not read or does not fit the rules (another build's, HP outside 1..maximum on either
// side, a hand card outside the deck...) is never taken; the run's journal alone holds the run, so it goes on
// from its start with every choice taken again, to where the player was.
TEST_P(SnapshotDamage, TheRunGoesOnFromItsJournal) {
    const Damage& damage = GetParam();
    ScratchFolder folder;
    std::string path;
    int stackBefore = 0;
    PlayIntoTurnNine(folder.Path(), path, stackBefore);
    Log log;
    if (std::string(damage.key).empty()) {
        ASSERT_TRUE(WriteFileAtomic(path, damage.value, log));
    } else if (damage.element >= 0) {
        SaveStore file(path, log, KeepBackup::No);
        auto list = file.GetIntList(damage.key, {});
        ASSERT_LT(std::size_t(damage.element), list.size());
        list[std::size_t(damage.element)] = std::stoi(damage.value);
        file.SetIntList(damage.key, list);
        ASSERT_TRUE(file.Save());
    } else {
        SaveStore file(path, log, KeepBackup::No);
        file.SetText(damage.key, damage.value);
        ASSERT_TRUE(file.Save());
    }
    {
        Log quiet;
        SaveStore file(path, quiet, KeepBackup::No);
        EXPECT_EQ(SuspendedRun::Read(file, TablesForTest()).status == SuspendedRun::Status::Ready,
                  damage.fitsAlone);
    }
    Launch second(folder.Path());
    UiDriver& d = *second.driver;
    EXPECT_FALSE(d.IsVisible("Canvas/ResumeOffer/Notice"));
    ASSERT_TRUE(d.IsVisible("Canvas/ResumeOffer/OfferPanel"));
    d.ClickText("続きから");
    d.Frame();
    BattleManager* bm = second.Battle();
    ASSERT_NE(bm, nullptr);
    ASSERT_TRUE(d.WaitUntil([&] { return !bm->Replaying() && Asked(*bm); }, 10));
    EXPECT_EQ(bm->replayRefusal(), "");
    EXPECT_EQ(bm->turnNum, 9);
    EXPECT_GE(bm->playerHP, 1);
    EXPECT_GE(bm->battleMonster->hp, 1);
    EXPECT_EQ(StackNow(), stackBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SnapshotDamage,
    testing::Values(
        Damage{"AnotherBuild", "version", "zartuga 0.0.9 run 1"},
        Damage{"NotJson", "", "\xEF\xBB\xBF{\"keys\":[\"version\""},
        Damage{"HandCardOutsideTheDeck", "hand", "{\"target\":[999]}"},
        Damage{"ApUnlikeTheHand", "apCount", "57"},
        Damage{"EnemyRowOfAnotherMonster", "enemy", "{\"target\":[0,9999,1,1,1,1,1,1,1,1,1,1,1,1]}"},
        Damage{"EnemyDefeated", "enemy", "0", 2}, Damage{"EnemyAboveMaximum", "enemy", "100000", 2},
        Damage{"PlayerDefeated", "player", "0", 0}, Damage{"PlayerBelowZero", "player", "-40", 0},
        Damage{"PlayerAboveMaximum", "player", "500000000", 0},
        Damage{"RandomStateAllZeros", "random", "0 0 0"}, Damage{"TimerPastAMinute", "timerSeconds", "61"},
        Damage{"DrawPositionPastTheDeck", "drawCount", "40"},
        Damage{"RunOfAnotherNumber", "runID", "7", -1, true},
        Damage{"MoreChoicesThanTheJournal", "mark", "100000", -1, true}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

struct JournalEdit {
    const char* name;
    std::function<void(std::vector<std::string>& lines)> edit;
};

class JournalDamage : public testing::TestWithParam<JournalEdit> {};

// The journal is the run: one that does not read as the run's (another build's, a line no choice, a deck
// outside the tables) is moved aside with the snapshot, one line tells the player, and nothing of the
// profile is lost.
TEST_P(JournalDamage, IsSetAsideAndToldInOneLine) {
    ScratchFolder folder;
    std::string path;
    int stackBefore = 0;
    PlayIntoTurnNine(folder.Path(), path, stackBefore);
    const std::string choices = SuspendedRun::ChoicesPath(path);
    auto lines = AppendFile::ReadLines(choices).value_or(std::vector<std::string>{});
    ASSERT_GT(lines.size(), 2u);
    GetParam().edit(lines);
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    Log log;
    ASSERT_TRUE(WriteFileAtomic(choices, text, log));
    Launch second(folder.Path());
    UiDriver& d = *second.driver;
    EXPECT_FALSE(d.IsVisible("Canvas/ResumeOffer/OfferPanel"));
    ASSERT_TRUE(d.IsVisible("Canvas/ResumeOffer/Notice"));
    EXPECT_EQ(d.TextOf("Canvas/ResumeOffer/Notice/Text"), "中断していたランは続けられませんでした");
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(choices));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        keptAside = keptAside ||
                    entry.path().filename().string().find(".suspended.choices.broken-") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(StackNow(), stackBefore);
    // The next visit has nothing more to say, and a new run starts as usual.
    d.LoadScene("Dungeon");
    EXPECT_FALSE(d.IsVisible("Canvas/ResumeOffer/Notice"));
    d.Click("Canvas/DungeonManager/NormalDungeon/StartButton");
    d.Frame();
    ASSERT_NE(second.Battle(), nullptr);
    EXPECT_EQ(second.Battle()->turnNum, 0);
}

void EditHeader(std::vector<std::string>& lines, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json header = nlohmann::json::parse(lines[0]);
    edit(header);
    lines[0] = header.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Files, JournalDamage,
    testing::Values(JournalEdit{"AnotherBuild",
                                [](auto& lines) {
                                    EditHeader(lines, [](auto& h) { h["version"] = "zartuga 0.0.9 run 1"; });
                                }},
                    JournalEdit{"HeaderNotJson", [](auto& lines) { lines[0] = "{\"runID\":"; }},
                    JournalEdit{"ALineNoChoice", [](auto& lines) { lines[2] = "P-3"; }},
                    JournalEdit{"DeckCardOutsideTheTables",
                                [](auto& lines) {
                                    EditHeader(lines, [](auto& h) { h["journal"]["deck"][0]["id"] = 9999; });
                                }},
                    JournalEdit{"LevelsOfAnotherTable",
                                [](auto& lines) {
                                    EditHeader(lines, [](auto& h) { h["journal"]["levels"].push_back(1); });
                                }}),
    [](const testing::TestParamInfo<JournalEdit>& info) { return std::string(info.param.name); });

struct InTheWay {
    const char* name;
    bool choices; // at the journal's path, else at the snapshot's
    std::function<void(const std::string& path)> make;
};

class SomethingInTheWay : public testing::TestWithParam<InTheWay> {};

// Anything but a file where the run is kept (a folder, a FIFO, a link that loops or leads anywhere) is
// nobody's run: it is set aside when the game starts, and the next run is kept as ever.
TEST_P(SomethingInTheWay, IsSetAsideAtStartAndRunsAreKept) {
    ScratchFolder folder;
    std::string store;
    {
        Launch first(folder.Path());
        store = first.host->SuspendFilePath();
    }
    const std::string path = GetParam().choices ? SuspendedRun::ChoicesPath(store) : store;
    std::filesystem::remove(path); // what the first launch left (its empty store)
    GetParam().make(path);
    Launch second(folder.Path());
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path, ec))) << "still in the way";
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        keptAside = keptAside || entry.path().filename().string().find(".broken-") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
    second.PlayInto(0, 3, 0);
    EXPECT_EQ(second.OnFile().status, SuspendedRun::Status::Ready);
    EXPECT_TRUE(std::filesystem::is_regular_file(SuspendedRun::ChoicesPath(store)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SomethingInTheWay,
    testing::Values(
        InTheWay{"Folder", false,
                 [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }},
        InTheWay{"Fifo", false, [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        InTheWay{"LinkLoop", false, [](const std::string& p) { std::filesystem::create_symlink(p, p); }},
        InTheWay{"LinkToAFile", false,
                 [](const std::string& p) {
                     std::ofstream(p + ".target") << "x";
                     std::filesystem::create_symlink(p + ".target", p);
                 }},
        InTheWay{"FifoForTheJournal", true,
                 [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        InTheWay{"FolderForTheJournal", true,
                 [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }}),
    [](const testing::TestParamInfo<InTheWay>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zt::test
