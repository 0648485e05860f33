/*
 * Plays a journal again in a headless world and reports how the run came out. The constructor of
 * ReplayTables builds the services and loads the tables once; ReplayRun then checks the journal
 * against them, loads the battle scene, hands over the journal and ticks the world until the run
 * is over or stands still. The databases and the profile are reached through global instances, so
 * replays share one world and have to run one after another.
 */
#include "battle/RunReplay.h"

#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleTemplates.h"
#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/GameData.h"
#include "data/InitialProfile.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"

#include <algorithm>

namespace zt {

namespace {

// Longer than anything the battle makes a player wait for between two choices: a run standing still that
// long waits for a choice the journal does not have.
constexpr double kLongestWait = 120.0;

void BuildReplayServices(World& world) {
    world.CreateObject("CardDatabase").AddComponent<CardDatabase>();
    world.CreateObject("SkillDatabase").AddComponent<SkillDatabase>();
    world.CreateObject("MonsterDatabase").AddComponent<MonsterDatabase>();
    world.CreateObject("CsvReader").AddComponent<CsvReader>();
    world.CreateObject("GameData").AddComponent<GameData>();
}

// A clear is asked for before the ending, because RunEnding has no value for it: a cleared run
// would otherwise be named by whatever runEnding holds.
std::string OutcomeOf(const BattleManager& bm) {
    if (!bm.runOver()) {
        return "unfinished";
    }
    if (bm.cleared()) {
        return "clear";
    }
    switch (bm.runEnding) {
    case RunEnding::Retired:
        return "retired";
    case RunEnding::GivenUp:
        return "given-up";
    default:
        return "failed";
    }
}

} // namespace

// The order of the members matters. The log comes before the resources and the store, which are
// built with it, and the world comes after the services it is given, so it is destroyed before
// them.
struct ReplayTables::Parts {
    Log log;
    FakeClock clock{LocalDate{2026, 1, 1}};
    Random random{1};
    Resources resources{log};
    NullAudio audio{NullAudio::History::kForget};
    SceneRegistry scenes;
    // Never written: the store is kept in memory, so a replay touches no file.
    SaveStore store{"", log};
    std::unique_ptr<World> world;
    std::string error;
    std::string version;
    bool loaded = false;
};

// A failed load does not throw: it leaves `loaded` false and the reason in `error`, and ReplayRun
// then refuses each journal with "content-version".
ReplayTables::ReplayTables(const std::vector<std::string>& resourceFolders)
    : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.log.SetConsoleLevel(LogLevel::Error);
    for (const std::string& folder : resourceFolders) {
        p.resources.AddFolder(folder);
    }
    RegisterBattleTemplates(p.resources);
    p.store.KeepInMemory();
    p.scenes.Register("Replay", BuildReplayServices);
    p.scenes.Register("Battle", BuildBattleScene);
    p.world = std::make_unique<World>(
        WorldServices{p.log, p.random, p.clock, p.resources, p.audio, p.store, p.scenes, std::string()});
    p.world->SetCosmeticEffects(false);
    p.world->SetAnimationsPose(false); // nothing is drawn, laid out or tapped
    p.world->SetCatchUpStep(1e9);
    // The scene has to be loaded and ticked once before the reader is asked, or the tables would
    // not be in yet.
    p.world->LoadSceneNow("Replay");
    p.world->Tick(0.016f); // the loader, then the profile
    const CsvReader* reader = CsvReader::instanceCSVR.Get();
    if (reader == nullptr || !reader->loaded() || reader->loadError()) {
        p.error = reader != nullptr && reader->loadError() ? reader->loadError()->Describe() : "no tables";
        return;
    }
    p.version = reader->contentVersion();
    p.loaded = true;
}

// Defined here, where Parts is complete: the unique_ptr cannot delete the type the header only
// declares.
ReplayTables::~ReplayTables() = default;

bool ReplayTables::loaded() const {
    return parts_->loaded;
}

const std::string& ReplayTables::error() const {
    return parts_->error;
}

const std::string& ReplayTables::contentVersion() const {
    return parts_->version;
}

// A refusal before the battle starts returns with an empty outcome and zero figures. One that
// comes up during play still gets the outcome and figures reached so far.
ReplayResult ReplayRun(const RunJournal& journal, ReplayTables& tables) {
    ReplayResult result;
    ReplayTables::Parts& p = *tables.parts_;
    if (!p.loaded || journal.content != p.version) {
        result.refusal = "content-version";
        return result;
    }
    const CardDatabase* cards = CardDatabase::instanceCDB.Get();
    const std::size_t cardCount = cards != nullptr ? cards->cards.size() : 0;
    // The tests run in this order for a reason: the level count is matched to the card count
    // first, so an id below cardCount is a valid index into `levels`. A slot with id 3 and level 2
    // passes only if levels[3] is 2. Level 0, which the journal's parser lets through, is refused
    // here.
    const bool deckFits =
        !journal.deck.empty() && journal.deck.size() <= InitialProfile::Deck().size() &&
        journal.levels.size() == cardCount &&
        std::all_of(journal.levels.begin(), journal.levels.end(), [](int level) { return level >= 1; }) &&
        std::all_of(journal.deck.begin(), journal.deck.end(), [&](const DeckSlot& slot) {
            return slot.id >= 0 && std::size_t(slot.id) < cardCount &&
                   slot.level == journal.levels[std::size_t(slot.id)];
        });
    if (!deckFits) {
        result.refusal = "bad-deck";
        return result;
    }
    World& world = *p.world;
    // Set before the scene loads, so the battle is built with the journal's dungeon already in the
    // profile.
    if (GameData* profile = GameData::instanceGD.Get()) {
        profile->dungeonID = journal.dungeon;
    }
    world.LoadSceneNow("Battle");
    GameObject* controller = world.FindByPath("Canvas/BattleManager");
    BattleManager* bm = controller != nullptr ? controller->GetComponent<BattleManager>() : nullptr;
    if (bm == nullptr) {
        result.refusal = "malformed";
        return result;
    }
    bm->PlayJournal(journal);
    // The choices are taken within the first frames (World::CatchUp); what follows the last of them plays
    // on from event to event until the run ends or stands still, waiting for a choice that never comes.
    double still = world.time();
    std::size_t taken = 0;
    // `still` moves up with each choice taken, so the limit counts from the last one and not from
    // the start of the run.
    while (!bm->runOver() && world.time() - still < kLongestWait) {
        double step = world.NextEventTime() - world.time();
        // Jumps straight to the next event: one due in 0.4 seconds takes a single tick of 0.4. An
        // event due now or already past would give no step, so a sixtieth of a second keeps time
        // moving and the loop ending; a far one is cut to the longest wait.
        step = step <= 1e-9 ? 1.0 / 60.0 : std::min(step, kLongestWait);
        world.Tick(float(step));
        if (bm->journal().choices.size() != taken) {
            taken = bm->journal().choices.size();
            still = world.time();
        }
    }
    result.refusal = bm->replayRefusal();
    // Catches choices left over: 40 in the journal but 38 taken before the run ended. A reason the
    // battle gave itself is kept.
    if (result.refusal.empty() && bm->journal().choices.size() != journal.choices.size()) {
        result.refusal = "bad-choice";
    }
    result.outcome = OutcomeOf(*bm);
    result.wave = bm->waveCount;
    result.turns = bm->turnNum;
    result.totalDamage = bm->totalDamage;
    result.maxChain = bm->maxChain;
    // The combo still being counted may be above the stored maximum: 4 stored and 6 running gives
    // 6.
    result.maxCombo = std::max(bm->maxCombo, bm->tmp_combo);
    result.rewardCards = bm->rewardCardID;
    // Copied out, so the result does not depend on the battle objects once another run is loaded.
    for (const BattleManager::GuessSeen& g : bm->guesses()) {
        result.guesses.push_back({g.shown, g.right});
    }
    return result;
}

} // namespace zt
