#include "battle/SuspendedRun.h"

#include "data/CardDatabase.h"
#include "data/ContentRules.h"
#include "data/CsvText.h"
#include "data/DungeonRules.h"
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

// Far beyond anything a run reaches, and far enough inside int32 that the rules' sums and products of two
// such values (damage against guard, HP plus heal) cannot overflow.
constexpr int kMaxStat = 1 << 29;

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

// Floats are kept to the last bit (the store's own float text keeps 7 digits): the timer must go on exactly.
std::string ExactFloat(float value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // which fits easily in 32 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseExactFloat(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number, so "1.5x" and empty text fail. from_chars also accepts
    // "inf" and "nan", hence the isfinite test.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The "enemy" list's words in their order: its table row, its statistics, how often it has attacked.
template <class Snapshot> auto EnemyWords(Snapshot& r) {
    auto& e = r.enemy;
    return std::array{
        &r.monsterRow, &e.id,     &e.hp,    &e.maxHP, &e.baseMaxHP,      &e.baseAttack, &e.baseGuard,
        &e.baseHeal,   &e.attack, &e.guard, &e.heal,  &e.baseActionTurn, &e.actionTurn, &r.enemyAttackCount};
}

// Writes each key of the walk into the store.
class Writer {
public:
    explicit Writer(SaveStore& store) : store_(store) {}

    void Int(const char* key, int value) { store_.SetInt(key, value); }
    void Flag(const char* key, bool value) { store_.SetInt(key, value ? 1 : 0); }
    template <std::size_t N> void Words(const char* key, const std::array<const int*, N>& words) {
        std::vector<int> values;
        for (const int* w : words) {
            values.push_back(*w);
        }
        store_.SetIntList(key, values);
    }
    void List(const char* key, const std::vector<int>& values, std::size_t = 0) {
        store_.SetIntList(key, values);
    }
    void Text(const char* key, const std::string& value) { store_.SetText(key, value); }
    void State(const char* key, const std::optional<std::string>& value) {
        store_.SetText(key, value.value_or(""));
    }
    void Float(const char* key, float value) { store_.SetText(key, ExactFloat(value)); }
    void Plays(const char* idsKey, const char* countsKey, const std::map<int, int>& plays) {
        std::vector<int> played;
        std::vector<int> counts;
        for (const auto& [id, count] : plays) {
            played.push_back(id);
            counts.push_back(count);
        }
        store_.SetIntList(idsKey, played);
        store_.SetIntList(countsKey, counts);
    }
    void Date(const char* key, const std::optional<LocalDate>& date) {
        store_.SetText(key, date ? FormatDate(*date) : std::string());
    }
    template <class Holds> void Check(const char*, Holds&&) {}

private:
    SaveStore& store_;
};

// Reads each key of the walk from the store and remembers the first that is missing, does not parse or fails
// its check.
class Reader {
public:
    explicit Reader(SaveStore& store) : store_(store) {}

    void Int(const char* key, int& value) {
        value = 0;
        if (Present(key) && !ParseSaveInt(store_.GetText(key).value_or(""), value)) {
            Fail(key);
        }
    }
    void Flag(const char* key, bool& value) {
        int number = 0;
        Int(key, number);
        value = number != 0;
    }
    template <std::size_t N> void Words(const char* key, const std::array<int*, N>& words) {
        const std::vector<int> values = Ints(key, N);
        for (std::size_t i = 0; i < values.size(); ++i) {
            *words[i] = values[i];
        }
    }
    void List(const char* key, std::vector<int>& values, std::size_t size = kAnySize) {
        values = Ints(key, size);
    }
    void Text(const char* key, std::string& value) {
        value = Present(key) ? store_.GetText(key).value_or("") : std::string();
    }
    void State(const char* key, std::optional<std::string>& value) {
        std::string state;
        Text(key, state);
        if (!state.empty()) {
            Check(key, [&] {
                return std::find(DungeonRules::kStates.begin(), DungeonRules::kStates.end(), state) !=
                       DungeonRules::kStates.end();
            });
            value = state;
        }
    }
    void Float(const char* key, float& value) {
        std::string text;
        Text(key, text);
        const auto parsed = ParseExactFloat(text);
        if (!parsed) {
            Fail(key);
        }
        value = parsed.value_or(0.0f);
    }
    void Plays(const char* idsKey, const char* countsKey, std::map<int, int>& plays) {
        const std::vector<int> played = Ints(idsKey, kAnySize);
        const std::vector<int> counts = Ints(countsKey, played.size());
        for (std::size_t i = 0; i < played.size() && i < counts.size(); ++i) {
            plays[played[i]] = counts[i];
        }
    }
    // Absent from files written before the day's challenge: those are the dungeons' own runs.
    void Date(const char* key, std::optional<LocalDate>& date) {
        if (const std::string text = store_.GetText(key).value_or(""); !text.empty()) {
            date = ParseDate(text);
            Check(key, [&] { return date.has_value(); });
        }
    }
    // Only the first failure is told, and nothing is checked after it: a value that failed (a card id past
    // the table) may be what a later check looks up by.
    template <class Holds> void Check(const char* what, Holds&& holds) {
        if (ok() && !holds()) {
            Fail(what);
        }
    }
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // The largest size_t, a length no real list can have, so it can stand for "do not check".
    static constexpr std::size_t kAnySize = std::size_t(-1);

private:
    std::vector<int> Ints(const char* key, std::size_t size) {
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

// Ids are valid from 0 to cardCount - 1; an empty list passes, so a list that must have entries
// needs its own check.
bool CardsKnown(const std::vector<int>& ids, std::size_t cardCount) {
    return std::all_of(ids.begin(), ids.end(),
                       [&](int id) { return id >= 0 && std::size_t(id) < cardCount; });
}

bool InDeck(const std::vector<int>& deck, int id) {
    return std::find(deck.begin(), deck.end(), id) != deck.end();
}

bool Levels(const std::vector<int>& levels) {
    return std::all_of(levels.begin(), levels.end(),
                       [](int level) { return Within(level, 0, GameData::kMaxLevel); });
}

// The dungeon, the wave and the map.
template <class Keys, class Snapshot> void WalkWave(Keys& k, Snapshot& r) {
    k.Int("dungeonID", r.dungeonID);
    k.Int("waveCount", r.waveCount);
    k.Int("stageCount", r.stageCount);
    k.Check("dungeonID", [&] {
        return r.dungeonID == DungeonRules::kNormalDungeon || r.dungeonID == DungeonRules::kRankingDungeon;
    });
    k.Check("waveCount", [&] { return Within(r.waveCount, 1, DungeonRules::LastWave(r.dungeonID)); });
    k.Check("stageCount",
            [&] { return r.stageCount >= 0 && r.stageCount < DungeonRules::MapCount(r.dungeonID); });
}

// The enemy: its table row, its statistics and its attacks, its element and state.
template <class Keys, class Snapshot> void WalkEnemy(Keys& k, Snapshot& r, const RunTables& tables) {
    const auto enemy = EnemyWords(r);
    k.Words("enemy", enemy);
    const EnemyStats& e = r.enemy;
    k.Check("enemy row", [&] {
        return r.monsterRow >= 0 && std::size_t(r.monsterRow) < tables.monsterIDs.size() &&
               tables.monsterIDs[std::size_t(r.monsterRow)] == e.id;
    });
    k.Check("enemy values", [&] {
        return std::all_of(enemy.begin() + 2, enemy.end(),
                           [](const int* v) { return Within(*v, -kMaxStat, kMaxStat); }) &&
               e.attack >= 0 && e.heal >= 0 && e.guard >= 0 && e.maxHP >= 1 && Within(e.hp, 1, e.maxHP) &&
               Within(e.baseActionTurn, 1, ContentLimits::kMaxActionTurn) &&
               Within(e.actionTurn, -1000, 1000) && r.enemyAttackCount >= 1;
    });
    k.Text("enemyElement", r.enemy.element);
    k.State("enemyState", r.enemy.state);
}

// The player's HP and guard.
template <class Keys, class Snapshot> void WalkPlayer(Keys& k, Snapshot& r) {
    k.Words("player", std::array{&r.playerHP, &r.playerMaxHP, &r.playerGuard});
    // A turn starts only with both sides alive: a defeated enemy or player is never saved as a turn.
    k.Check("player", [&] {
        return Within(r.playerMaxHP, 1, kMaxStat) && Within(r.playerHP, 1, r.playerMaxHP) &&
               Within(r.playerGuard, 0, kMaxStat);
    });
}

// The battle deck, the draw position, the hand, the holder and AP.
template <class Keys, class Snapshot> void WalkDeck(Keys& k, Snapshot& r, const RunTables& tables) {
    k.List("deck", r.deck);
    k.List("deckLevels", r.deckLevels, r.deck.size());
    k.Int("drawCount", r.drawCount);
    k.List("hand", r.hand);
    k.Int("held", r.held);
    k.Int("apCount", r.apCount);
    k.Check("deck", [&] { return !r.deck.empty() && CardsKnown(r.deck, tables.cardCount); });
    k.Check("deckLevels", [&] { return Levels(r.deckLevels); });
    k.Check("drawCount", [&] { return r.drawCount >= 0 && std::size_t(r.drawCount) < r.deck.size(); });
    k.Check("hand", [&] {
        return std::all_of(r.hand.begin(), r.hand.end(), [&](int id) { return InDeck(r.deck, id); });
    });
    k.Check("held", [&] { return r.held == -1 || InDeck(r.deck, r.held); });
    // AP is the hand's size at every turn start; a file that says otherwise would lock the turn.
    k.Check("apCount", [&] { return r.apCount == int(r.hand.size()); });
}

// What the run has won and played: the defeated monsters, the reward cards, the last card, the score's
// figures.
template <class Keys, class Snapshot> void WalkPlay(Keys& k, Snapshot& r, const RunTables& tables) {
    k.List("killID", r.killID);
    k.List("rewardCardID", r.rewardCardID);
    k.Check("rewardCardID", [&] { return CardsKnown(r.rewardCardID, tables.cardCount); });
    k.Int("useSkillID", r.useSkillID);
    k.Flag("beforeCritical", r.beforeCritical);
    const auto figures = std::array{&r.turnNum,   &r.totalDamage, &r.tmp_turnDamage, &r.turnDamage,
                                    &r.tmp_combo, &r.maxCombo,    &r.tmp_chain,      &r.maxChain};
    k.Words("figures", figures);
    k.Check("figures", [&] {
        return r.turnNum >= 1 &&
               std::all_of(figures.begin(), figures.end(), [](const int* v) { return *v >= 0; });
    });
}

// The critical ratio, the timer, the random source and the cards played.
template <class Keys, class Snapshot> void WalkClock(Keys& k, Snapshot& r, const RunTables& tables) {
    k.Float("criRatio", r.runCriRatio);
    k.Check("criRatio", [&] {
        const float base = float(DungeonRules::kBaseCriRatio);
        return r.runCriRatio >= base && r.runCriRatio <= base + float(GameData::kMaxCount);
    });
    k.Int("timerMinute", r.timerMinute);
    k.Float("timerSeconds", r.timerSeconds);
    k.Float("timerOldSeconds", r.timerOldSeconds);
    k.Check("timer", [&] {
        return r.timerMinute >= 0 && r.timerSeconds >= 0 && r.timerSeconds < 60 && r.timerOldSeconds >= 0 &&
               r.timerOldSeconds < 60;
    });
    k.Text("random", r.random);
    k.Check("random", [&] { return Random(0).SetState(r.random); });
    k.Plays("playedCards", "playCounts", r.cardPlays);
    k.Check("playedCards", [&] {
        return std::all_of(r.cardPlays.begin(), r.cardPlays.end(), [&](const auto& play) {
            return play.first >= 0 && std::size_t(play.first) < tables.cardCount;
        });
    });
}

// Which run this is and how far it got, its levels, its day; the checks across keys.
template <class Keys, class Snapshot> void WalkRun(Keys& k, Snapshot& r, const RunTables& tables) {
    k.Flag("givenUp", r.givenUp);
    k.Int("runID", r.runID);
    k.Int("mark", r.mark);
    k.List("runLevels", r.runLevels, tables.cardCount);
    k.Date("daily", r.dailyDate);
    k.Check("runID", [&] { return r.runID >= 1 && r.mark >= 0; });
    k.Check("runLevels", [&] { return Levels(r.runLevels); });
    // Every card of the deck plays at the level the run took it at.
    k.Check("deckLevels", [&] {
        for (std::size_t i = 0; i < r.deck.size() && i < r.deckLevels.size() && !r.runLevels.empty(); ++i) {
            if (r.deckLevels[i] != r.runLevels[std::size_t(r.deck[i])]) {
                return false;
            }
        }
        return true;
    });
    k.Check("hand", [&] { return r.hand.size() <= std::size_t(kMaxStat); });
    k.Check("rewardCardID", [&] {
        return r.rewardCardID.size() <= r.deck.size() && r.killID.size() <= std::size_t(r.waveCount);
    });
}

// The file's keys in their order, each with what it holds and what a reader holds it to: the writer and the
// reader both walk this one list (the writer passes the checks by), so no key is ever written one way and
// read another. A check sees every key read before it.
template <class Keys, class Snapshot> void WalkKeys(Keys& k, Snapshot& r, const RunTables& tables) {
    WalkWave(k, r);
    WalkEnemy(k, r, tables);
    WalkPlayer(k, r);
    WalkDeck(k, r, tables);
    WalkPlay(k, r, tables);
    WalkClock(k, r, tables);
    WalkRun(k, r, tables);
}

} // namespace

// Joins the program version and the layout number, so a change to either makes earlier files
// unusable.
std::string SuspendedRun::Version() {
    return "zartuga " ZARTUGA_VERSION " run " + std::to_string(kLayout);
}

bool SuspendedRun::Write(SaveStore& store, const RunSnapshot& r) {
    store.SetText("version", Version());
    Writer out(store);
    WalkKeys(out, r, RunTables{});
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
    WalkKeys(in, found.run, tables);
    if (!in.ok()) {
        found.why = "壊れた項目: " + in.why();
        return found;
    }
    found.status = Status::Ready;
    return found;
}

// A database that is not loaded leaves its table empty, and then no deck or enemy row can pass.
// Both must be loaded before a saved run is checked.
RunTables SuspendedRun::TablesOf() {
    RunTables tables;
    if (CardDatabase::instanceCDB) {
        tables.cardCount = CardDatabase::instanceCDB->cards.size();
    }
    if (MonsterDatabase::instanceMDB) {
        for (const Monster& m : MonsterDatabase::instanceMDB->monsters) {
            // Pushed in table order, so the position in this list is the row number ReadEnemy
            // compares.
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

// Has the same side effects as Check. A run marked as given up still counts as waiting, since the
// flag does not affect the status.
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
