#include "battle/SuspendedRun.h"

#include "data/CardDatabase.h"
#include "data/ContentRules.h"
#include "data/CsvText.h"
#include "data/GameData.h"
#include "data/MonsterDatabase.h"
#include "platform/AppendFile.h"
#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/SaveValueText.h"
#include "platform/World.h"
#include "record/HistoryCodec.h"
#include "record/RunLog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace zt {

namespace {

// Raised whenever a key is added, renamed or read differently; a key that may be absent (read as before it
// existed, as "daily" is) leaves the older files reading the same and needs none.
constexpr int kLayout = 2;

const char* const kStates[] = {"毒", "麻痺", "虚弱", "出血", "ディレイ"};

// Far beyond anything a run reaches, and far enough inside int32 that the rules' sums and products of two
// such values (damage against guard, HP plus heal) cannot overflow.
constexpr int kMaxStat = 1 << 29;

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

// Floats are kept to the last bit (the store's own float text keeps 7 digits): the timer must go on exactly.
std::string ExactFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseExactFloat(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<int> EnemyWords(const EnemySnapshot& e) {
    return {e.row,      e.id,     e.hp,    e.maxHP, e.baseMaxHP,      e.baseAttack, e.baseGuard,
            e.baseHeal, e.attack, e.guard, e.heal,  e.baseActionTurn, e.actionTurn, e.attackCount};
}

std::vector<int> FigureWords(const RunSnapshot& r) {
    return {r.turnNum,   r.totalDamage, r.tmp_turnDamage, r.turnDamage,
            r.tmp_combo, r.maxCombo,    r.tmp_chain,      r.maxChain};
}

// Reads the store's keys one by one and remembers the first that is missing or does not parse.
class Reader {
public:
    explicit Reader(SaveStore& store) : store_(store) {}

    int Int(const char* key) {
        if (!Present(key)) {
            return 0;
        }
        int value = 0;
        if (!ParseSaveInt(store_.GetText(key).value_or(""), value)) {
            Fail(key);
        }
        return value;
    }
    std::vector<int> List(const char* key, std::size_t size = kAnySize) {
        if (!Present(key)) {
            return {};
        }
        auto values = ParseSaveIntList(store_.GetText(key).value_or(""));
        if (!values || (size != kAnySize && values->size() != size)) {
            Fail(key);
            return {};
        }
        return *values;
    }
    std::string Text(const char* key) {
        return Present(key) ? store_.GetText(key).value_or("") : std::string();
    }
    float Float(const char* key) {
        const auto value = ParseExactFloat(Text(key));
        if (!value) {
            Fail(key);
        }
        return value.value_or(0.0f);
    }
    void Check(bool holds, const char* what) {
        if (!holds) {
            Fail(what);
        }
    }
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    static constexpr std::size_t kAnySize = std::size_t(-1);

private:
    bool Present(const char* key) {
        if (!store_.HasKey(key)) {
            Fail(key);
            return false;
        }
        return true;
    }
    void Fail(const char* key) {
        if (why_.empty()) {
            why_ = key;
        }
    }

    SaveStore& store_;
    std::string why_;
};

bool CardsKnown(const std::vector<int>& ids, std::size_t cardCount) {
    return std::all_of(ids.begin(), ids.end(),
                       [&](int id) { return id >= 0 && std::size_t(id) < cardCount; });
}

bool InDeck(const std::vector<int>& deck, int id) {
    return std::find(deck.begin(), deck.end(), id) != deck.end();
}

void ReadEnemy(Reader& in, RunSnapshot& r, const RunTables& tables) {
    const std::vector<int> e = in.List("enemy", 14);
    if (e.size() != 14) {
        return;
    }
    EnemySnapshot& m = r.enemy;
    m.row = e[0];
    m.id = e[1];
    m.hp = e[2];
    m.maxHP = e[3];
    m.baseMaxHP = e[4];
    m.baseAttack = e[5];
    m.baseGuard = e[6];
    m.baseHeal = e[7];
    m.attack = e[8];
    m.guard = e[9];
    m.heal = e[10];
    m.baseActionTurn = e[11];
    m.actionTurn = e[12];
    m.attackCount = e[13];
    in.Check(m.row >= 0 && std::size_t(m.row) < tables.monsterIDs.size() &&
                 tables.monsterIDs[std::size_t(m.row)] == m.id,
             "enemy row");
    in.Check(std::all_of(e.begin() + 2, e.end(), [](int v) { return Within(v, -kMaxStat, kMaxStat); }) &&
                 m.attack >= 0 && m.heal >= 0 && m.guard >= 0 && m.maxHP >= 1 && Within(m.hp, 1, m.maxHP) &&
                 Within(m.baseActionTurn, 1, ContentLimits::kMaxActionTurn) &&
                 Within(m.actionTurn, -1000, 1000) && m.attackCount >= 1,
             "enemy values");
    m.element = in.Text("enemyElement");
    const std::string state = in.Text("enemyState");
    if (!state.empty()) {
        in.Check(std::find(std::begin(kStates), std::end(kStates), state) != std::end(kStates), "enemyState");
        m.state = state;
    }
}

void ReadDeck(Reader& in, RunSnapshot& r, const RunTables& tables) {
    r.deck = in.List("deck");
    r.deckLevels = in.List("deckLevels", r.deck.size());
    r.drawCount = in.Int("drawCount");
    r.hand = in.List("hand");
    r.held = in.Int("held");
    r.apCount = in.Int("apCount");
    in.Check(!r.deck.empty() && CardsKnown(r.deck, tables.cardCount), "deck");
    in.Check(std::all_of(r.deckLevels.begin(), r.deckLevels.end(),
                         [](int level) { return Within(level, 0, GameData::kMaxLevel); }),
             "deckLevels");
    in.Check(r.drawCount >= 0 && std::size_t(r.drawCount) < r.deck.size(), "drawCount");
    in.Check(std::all_of(r.hand.begin(), r.hand.end(), [&](int id) { return InDeck(r.deck, id); }), "hand");
    in.Check(r.held == -1 || InDeck(r.deck, r.held), "held");
    // AP is the hand's size at every turn start; a file that says otherwise would lock the turn.
    in.Check(r.apCount == int(r.hand.size()), "apCount");
}

} // namespace

std::string SuspendedRun::Version() {
    return "zartuga " ZARTUGA_VERSION " run " + std::to_string(kLayout);
}

bool SuspendedRun::Write(SaveStore& store, const RunSnapshot& r) {
    store.SetText("version", Version());
    store.SetInt("dungeonID", r.dungeonID);
    store.SetInt("waveCount", r.waveCount);
    store.SetInt("stageCount", r.stageCount);
    store.SetIntList("enemy", EnemyWords(r.enemy));
    store.SetText("enemyElement", r.enemy.element);
    store.SetText("enemyState", r.enemy.state.value_or(""));
    store.SetIntList("player", {r.playerHP, r.playerMaxHP, r.playerGuard});
    store.SetIntList("deck", r.deck);
    store.SetIntList("deckLevels", r.deckLevels);
    store.SetInt("drawCount", r.drawCount);
    store.SetIntList("hand", r.hand);
    store.SetInt("held", r.held);
    store.SetInt("apCount", r.apCount);
    store.SetIntList("killID", r.killID);
    store.SetIntList("rewardCardID", r.rewardCardID);
    store.SetInt("useSkillID", r.useSkillID);
    store.SetInt("beforeCritical", r.beforeCritical ? 1 : 0);
    store.SetIntList("figures", FigureWords(r));
    store.SetText("criRatio", ExactFloat(r.criRatio));
    store.SetInt("timerMinute", r.timerMinute);
    store.SetText("timerSeconds", ExactFloat(r.timerSeconds));
    store.SetText("timerOldSeconds", ExactFloat(r.timerOldSeconds));
    store.SetText("random", r.random);
    std::vector<int> played;
    std::vector<int> counts;
    for (const auto& [id, count] : r.cardPlays) {
        played.push_back(id);
        counts.push_back(count);
    }
    store.SetIntList("playedCards", played);
    store.SetIntList("playCounts", counts);
    store.SetInt("givenUp", r.givenUp ? 1 : 0);
    store.SetInt("runID", r.runID);
    store.SetInt("mark", r.mark);
    store.SetIntList("runLevels", r.runLevels);
    store.SetText("daily", r.dailyDate ? FormatDate(*r.dailyDate) : std::string());
    return store.Save();
}

SuspendedRun::Found SuspendedRun::Read(SaveStore& store, const RunTables& tables) {
    Found found;
    if (store.foundBroken()) {
        found.status = Status::Unusable;
        found.why = "読めないファイル";
        return found;
    }
    if (store.Entries().empty()) {
        return found;
    }
    found.status = Status::Unusable;
    if (store.GetText("version").value_or("") != Version()) {
        found.why = "別のバージョン: " + store.GetText("version").value_or("");
        return found;
    }
    Reader in(store);
    RunSnapshot& r = found.run;
    r.dungeonID = in.Int("dungeonID");
    r.waveCount = in.Int("waveCount");
    r.stageCount = in.Int("stageCount");
    in.Check(r.dungeonID == 0 || r.dungeonID == 1, "dungeonID");
    in.Check(Within(r.waveCount, 1, r.dungeonID == 0 ? 41 : 1000000), "waveCount");
    in.Check(r.stageCount >= 0 && r.stageCount <= (r.dungeonID == 0 ? 4 : 3), "stageCount");
    ReadEnemy(in, r, tables);
    const std::vector<int> player = in.List("player", 3);
    if (player.size() == 3) {
        r.playerHP = player[0];
        r.playerMaxHP = player[1];
        r.playerGuard = player[2];
        // A turn starts only with both sides alive: a defeated enemy or player is never saved as a turn.
        in.Check(Within(r.playerMaxHP, 1, kMaxStat) && Within(r.playerHP, 1, r.playerMaxHP) &&
                     Within(r.playerGuard, 0, kMaxStat),
                 "player");
    }
    ReadDeck(in, r, tables);
    r.killID = in.List("killID");
    r.rewardCardID = in.List("rewardCardID");
    in.Check(CardsKnown(r.rewardCardID, tables.cardCount), "rewardCardID");
    r.useSkillID = in.Int("useSkillID");
    r.beforeCritical = in.Int("beforeCritical") != 0;
    const std::vector<int> figures = in.List("figures", 8);
    if (figures.size() == 8) {
        r.turnNum = figures[0];
        r.totalDamage = figures[1];
        r.tmp_turnDamage = figures[2];
        r.turnDamage = figures[3];
        r.tmp_combo = figures[4];
        r.maxCombo = figures[5];
        r.tmp_chain = figures[6];
        r.maxChain = figures[7];
        in.Check(r.turnNum >= 1 && std::all_of(figures.begin(), figures.end(), [](int v) { return v >= 0; }),
                 "figures");
    }
    r.criRatio = in.Float("criRatio");
    in.Check(r.criRatio >= 100.0f && r.criRatio <= 100.0f + float(GameData::kMaxCount), "criRatio");
    r.timerMinute = in.Int("timerMinute");
    r.timerSeconds = in.Float("timerSeconds");
    r.timerOldSeconds = in.Float("timerOldSeconds");
    in.Check(r.timerMinute >= 0 && r.timerSeconds >= 0 && r.timerSeconds < 60 && r.timerOldSeconds >= 0 &&
                 r.timerOldSeconds < 60,
             "timer");
    r.random = in.Text("random");
    in.Check(Random(0).SetState(r.random), "random");
    const std::vector<int> played = in.List("playedCards");
    const std::vector<int> counts = in.List("playCounts", played.size());
    in.Check(CardsKnown(played, tables.cardCount), "playedCards");
    for (std::size_t i = 0; i < played.size() && i < counts.size(); ++i) {
        r.cardPlays[played[i]] = counts[i];
    }
    r.givenUp = in.Int("givenUp") != 0;
    // Absent from files written before the day's challenge: those are the dungeons' own runs.
    if (const std::string daily = store.GetText("daily").value_or(""); !daily.empty()) {
        r.dailyDate = ParseDate(daily);
        in.Check(r.dailyDate.has_value(), "daily");
    }
    r.runID = in.Int("runID");
    r.mark = in.Int("mark");
    r.runLevels = in.List("runLevels", tables.cardCount);
    in.Check(r.runID >= 1 && r.mark >= 0, "runID");
    in.Check(std::all_of(r.runLevels.begin(), r.runLevels.end(),
                         [](int level) { return Within(level, 0, GameData::kMaxLevel); }),
             "runLevels");
    // Every card of the deck plays at the level the run took it at.
    for (std::size_t i = 0; i < r.deck.size() && i < r.deckLevels.size() && !r.runLevels.empty(); ++i) {
        in.Check(r.deckLevels[i] == r.runLevels[std::size_t(r.deck[i])], "deckLevels");
    }
    in.Check(r.hand.size() <= std::size_t(kMaxStat), "hand");
    in.Check(r.rewardCardID.size() <= r.deck.size() && r.killID.size() <= std::size_t(r.waveCount),
             "rewardCardID");
    if (!in.ok()) {
        found.why = "壊れた項目: " + in.why();
        return found;
    }
    found.status = Status::Ready;
    return found;
}

RunTables SuspendedRun::TablesOf() {
    RunTables tables;
    if (CardDatabase::instanceCDB) {
        tables.cardCount = CardDatabase::instanceCDB->cards.size();
    }
    if (MonsterDatabase::instanceMDB) {
        for (const Monster& m : MonsterDatabase::instanceMDB->monsters) {
            tables.monsterIDs.push_back(m.id);
        }
    }
    return tables;
}

RunLedger RunLedger::Of(const GameData& p) {
    return {p.runID, p.runMark, p.lastRunID, p.endedRunID};
}

std::string SuspendedRun::ChoicesPath(const std::string& storePath) {
    const std::string json = ".json";
    const bool named = storePath.size() > json.size() && storePath.ends_with(json);
    return (named ? storePath.substr(0, storePath.size() - json.size()) : storePath) + ".choices";
}

std::string SuspendedRun::FolderName(const std::string& dataFolder) {
    std::string folder = dataFolder;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    const std::string path = ec ? folder : canonical.string();
    // Only a name to compare: the path itself stays out of a file a player may hand around.
    return ContentVersion(path, "folder", "");
}

std::string SuspendedRun::HeaderLine(const RunJournal& journal, int runID, const std::string& folder) {
    RunJournal start = journal;
    start.choices.clear();
    return nlohmann::json{
        {"version", Version()}, {"runID", runID}, {"folder", folder}, {"journal", start.ToJson()}}
        .dump();
}

std::string SuspendedRun::EndLine(const RunEnd& end) {
    return "Z" + end.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// The journal file as read: its start, its choices, and what ended it.
struct ChoiceLines {
    int runID = 0;
    std::string folder;
    RunJournal journal;
    bool givenUp = false;
    std::optional<RunEnd> end;
};

std::optional<ChoiceLines> ParseChoiceLines(const std::vector<std::string>& lines, const RunTables& tables,
                                            std::string& why) {
    if (lines.empty()) {
        why = "記録の始まりがない";
        return std::nullopt;
    }
    ChoiceLines out;
    const nlohmann::json header = nlohmann::json::parse(lines[0], nullptr, false);
    if (header.is_object() && header.value("version", std::string()) != SuspendedRun::Version()) {
        // Another build may play the same choices otherwise.
        why = "別のバージョン: " + header.value("version", std::string());
        return std::nullopt;
    }
    if (!header.is_object() || !header.contains("runID") || !header["runID"].is_number_integer() ||
        !header.contains("folder") || !header["folder"].is_string() || !header.contains("journal")) {
        why = "記録の始まりが読めない";
        return std::nullopt;
    }
    out.runID = header["runID"].get<int>();
    out.folder = header["folder"].get<std::string>();
    auto journal = RunJournal::FromJson(header["journal"], why);
    if (!journal || out.runID < 1) {
        why = "記録の始まりが読めない: " + why;
        return std::nullopt;
    }
    out.journal = std::move(*journal);
    const bool deckKnown =
        std::all_of(out.journal.deck.begin(), out.journal.deck.end(),
                    [&](const DeckSlot& d) { return std::size_t(d.id) < tables.cardCount; });
    if (!deckKnown || out.journal.levels.size() != tables.cardCount) {
        why = "記録のデッキが表と合わない";
        return std::nullopt;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (out.end) {
            why = "終わりのあとに記録";
            return std::nullopt;
        }
        if (line == SuspendedRun::kGivenUpLine) {
            out.givenUp = true;
            continue;
        }
        if (line.starts_with('Z')) {
            const nlohmann::json end = nlohmann::json::parse(line.substr(1), nullptr, false);
            out.end = RunEnd::FromJson(end);
            if (!out.end) {
                why = "終わりの記録が読めない";
                return std::nullopt;
            }
            continue;
        }
        const auto choice = RunChoice::Parse(line);
        if (!choice) {
            why = "読めない選択: " + std::to_string(i) + "行目";
            return std::nullopt;
        }
        out.journal.choices.push_back(*choice);
    }
    return out;
}

SuspendedRun::Found Refused(SuspendedRun::Status status, std::string why) {
    SuspendedRun::Found found;
    found.status = status;
    found.why = std::move(why);
    return found;
}

} // namespace

SuspendedRun::Found SuspendedRun::ReadRun(SaveStore& store, const std::string& choicesPath,
                                          const RunTables& tables, const std::string& folder,
                                          const std::optional<RunLedger>& ledger) {
    Found snapshot = Read(store, tables);
    const auto lines = AppendFile::ReadLines(choicesPath);
    if (!lines) {
        if (snapshot.status == Status::None) {
            return snapshot;
        }
        return Refused(snapshot.status == Status::Unusable ? Status::Unusable : Status::Stale,
                       snapshot.status == Status::Unusable ? snapshot.why : "選択の記録がない");
    }
    std::string why;
    auto parsed = ParseChoiceLines(*lines, tables, why);
    if (!parsed) {
        return Refused(Status::Unusable, why);
    }
    Found found;
    found.runID = parsed->runID;
    found.journal = std::move(parsed->journal);
    if (parsed->folder != folder) {
        return Refused(Status::Stale, "別のフォルダのラン");
    }
    // An end is finished whoever reads it: applying it and logging it again changes nothing that has it.
    if (parsed->end) {
        found.status = Status::Ended;
        found.end = std::move(parsed->end);
        return found;
    }
    if (ledger && parsed->runID <= ledger->endedRunID) {
        return Refused(Status::Stale, "終わったラン " + std::to_string(parsed->runID));
    }
    if (ledger) {
        const int expected = ledger->runID != 0 ? ledger->runID : ledger->lastRunID + 1;
        if (parsed->runID != expected) {
            return Refused(Status::Stale, "別のラン " + std::to_string(parsed->runID));
        }
        if (parsed->runID == ledger->runID && found.journal.choices.size() < std::size_t(ledger->runMark)) {
            return Refused(Status::Stale, "古い写し: 選択 " + std::to_string(found.journal.choices.size()) +
                                              " < " + std::to_string(ledger->runMark));
        }
    }
    const bool fits = snapshot.status == Status::Ready && snapshot.run.runID == parsed->runID &&
                      std::size_t(snapshot.run.mark) <= found.journal.choices.size() &&
                      snapshot.run.runLevels == found.journal.levels;
    if (fits) {
        found.run = std::move(snapshot.run);
        found.mark = std::size_t(found.run.mark);
    } else {
        // No snapshot reached the file (killed before the first turn's), or it does not read or fit: the
        // journal alone holds the run, which goes on from its start with every choice taken again.
        found.why = snapshot.status == Status::Unusable ? snapshot.why
                    : snapshot.status == Status::Ready  ? "中断ファイルと記録が合わない"
                                                        : std::string();
        found.fromStart = true;
        found.run.dungeonID = found.journal.dungeon;
        found.run.dailyDate = found.journal.daily;
        found.run.waveCount = 1;
        found.run.turnNum = 1;
    }
    found.run.givenUp = parsed->givenUp;
    found.status = Status::Ready;
    return found;
}

SuspendedRun::Found SuspendedRun::Check(World& world, std::string& notice) {
    SaveStore* store = world.suspendStore();
    if (store == nullptr) {
        return {};
    }
    const std::string choices = ChoicesPath(store->FilePath());
    std::optional<RunLedger> ledger;
    if (GameData::instanceGD) {
        ledger = RunLedger::Of(*GameData::instanceGD);
    }
    Found found = ReadRun(*store, choices, TablesOf(), FolderName(world.dataFolder()), ledger);
    if (found.status == Status::Ended) {
        if (!FinishEnd(world, found.runID, *found.end)) {
            return {};
        }
        world.log().Info("終わったランの後始末: " + std::to_string(found.runID));
        return {};
    }
    if (found.status == Status::Ready && !found.why.empty()) {
        world.log().Warning("中断ファイルが使えないので、ランの記録の始めから続ける: " + found.why);
    }
    if (found.status == Status::Unusable || found.status == Status::Stale) {
        const auto moved = store->SetAside();
        const auto movedChoices = FileExists(choices) ? MoveAside(choices, LocalTimeStamp()) : std::nullopt;
        if (FileExists(choices) && !movedChoices) {
            RemoveFile(choices);
        }
        world.log().Error("中断したランを続けられないので退避: " + found.why +
                          (moved ? " → " + *moved : std::string()) +
                          (movedChoices ? " → " + *movedChoices : std::string()));
        // A run that is not the player's at this point (a copy brought back, another folder's) was never on
        // offer: nothing to tell.
        if (found.status == Status::Unusable) {
            notice = kUnusableNotice;
        }
        found.status = Status::Unusable;
    }
    return found;
}

bool SuspendedRun::Waiting(World& world, std::string& notice) {
    return Check(world, notice).status == Status::Ready;
}

bool SuspendedRun::MarkGivenUp(World& world) {
    SaveStore* store = world.suspendStore();
    if (store == nullptr) {
        return false;
    }
    store->Flush();
    const auto file = AppendFile::Open(ChoicesPath(store->FilePath()));
    return file && file->Append(kGivenUpLine);
}

void SuspendedRun::Discard(World& world) {
    if (SaveStore* store = world.suspendStore()) {
        store->Discard();
        RemoveFile(ChoicesPath(store->FilePath()));
    }
}

bool SuspendedRun::FinishEnd(World& world, int runID, const RunEnd& end) {
    GameData* profile = GameData::instanceGD.Get();
    if (profile == nullptr) {
        return false;
    }
    ApplyRunEnd(*profile, runID, end);
    world.saveStore().Flush();
    if (RunLog* log = RunLog::instanceRL.Get()) {
        if (auto record = DecodeRun(end.record)) {
            log->Record(std::move(*record));
            log->Flush();
        }
    }
    Discard(world);
    return true;
}

} // namespace zt
