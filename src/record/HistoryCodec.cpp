/*
 * Turns run records and totals into JSON objects and back. The decoders read through small typed
 * helpers that answer a missing or mistyped member with a default or nullopt and clamp numbers
 * into the target type, so a damaged member costs its own value and not the whole record. What a
 * run's object holds beyond the known members travels in the record's extra: DecodeRun puts it
 * there and EncodeRun starts from it. Totals carry no such remainder, so unknown members there are
 * dropped.
 */
#include "record/HistoryCodec.h"

#include "platform/SaveValueText.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

namespace zt {

namespace {

using Json = nlohmann::json;

// Has to name each member EncodeRun writes. A name left out would also be kept in extra, and an
// optional one such as score could then be written back from there when the record itself has
// none.
const char* const kRunMembers[] = {"number",    "date",        "time",       "dungeon",  "ending",   "reach",
                                   "turns",     "totalDamage", "turnDamage", "maxChain", "maxCombo", "score",
                                   "clearTime", "deck",        "rewards",    "gold",     "daily"};

// Seven significant digits, as the save file writes floats, so a score of 3.4 is written 3.4.
double Written(float value) {
    // Going through the text matters: 3.4f widened straight to double prints as
    // 3.4000000953674316. JSON has no infinity or NaN, so those are written as 0.
    return std::isfinite(value) ? std::stod(FormatSaveFloat(value)) : 0.0;
}

// Takes any JSON number: fractions are cut towards zero and values outside int stop at its ends,
// so 3.9 reads as 3 and 3000000000 as 2147483647. Strings, booleans and null give nullopt.
std::optional<int> IntOf(const Json& item) {
    if (item.is_number_integer() || item.is_number_unsigned()) {
        // An unsigned value is capped before it becomes signed, since one above INT64_MAX would
        // otherwise turn negative and clamp to the wrong end.
        const auto wide = item.is_number_unsigned()
                              ? std::int64_t(std::min<std::uint64_t>(item.get<std::uint64_t>(), INT_MAX))
                              : item.get<std::int64_t>();
        return int(std::clamp<std::int64_t>(wide, INT_MIN, INT_MAX));
    }
    // The clamp happens while the value is still a double, because converting an out-of-range
    // double to int is undefined.
    if (item.is_number_float() && std::isfinite(item.get<double>())) {
        return int(std::clamp(std::trunc(item.get<double>()), double(INT_MIN), double(INT_MAX)));
    }
    return std::nullopt;
}

// Missing and non-numeric members both read as 0, so callers cannot tell them from a stored 0.
int Int(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? 0 : IntOf(*it).value_or(0);
}

// For sums that may outgrow int.
std::int64_t Wide(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number()) {
        return 0;
    }
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // INT64_MAX has no exact double and rounds up to 2^63, which no longer fits, so the bound
        // sits a little below it.
        return std::isfinite(v) ? std::int64_t(std::clamp(v, -9.0e18, 9.0e18)) : 0;
    }
    return it->is_number_unsigned()
               ? std::int64_t(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT64_MAX))
               : it->get<std::int64_t>();
}

// Keeps absence apart from 0, which the optional score of a run depends on.
std::optional<float> Float(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
        return std::nullopt;
    }
    // Beyond float's range the conversion itself would be undefined.
    return float(std::clamp(it->get<double>(), double(-FLT_MAX), double(FLT_MAX)));
}

std::string String(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<LocalDate> DateOf(const Json& object, const char* name) {
    return ParseDate(String(object, name));
}

// Hour 9, minute 5 gives "09:05", the fixed five characters ReadTime insists on.
std::string TimeText(int hour, int minute) {
    const std::string h = std::to_string(hour);
    const std::string m = std::to_string(minute);
    return (h.size() < 2 ? "0" : "") + h + ":" + (m.size() < 2 ? "0" : "") + m;
}

// Sets hour and minute together or leaves both as they were: "9:05", "24:00" and "1x:30" change
// nothing.
void ReadTime(const std::string& text, RunRecord& run) {
    if (text.size() != 5 || text[2] != ':') {
        return;
    }
    // Gives -1 unless both characters are digits, which the range check below then turns away.
    const auto digits = [&](std::size_t at) {
        const char a = text[at];
        const char b = text[at + 1];
        return a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : -1;
    };
    const int hour = digits(0);
    const int minute = digits(3);
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60) {
        run.hour = hour;
        run.minute = minute;
    }
}

// Items that are not numbers are skipped and the rest close up: [3, "x", 5] reads as 3, 5.
std::vector<int> IntList(const Json& object, const char* name) {
    std::vector<int> out;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_array()) {
        return out;
    }
    for (const Json& item : *it) {
        if (const auto value = IntOf(item)) {
            out.push_back(*value);
        }
    }
    return out;
}

// A slot is an array of id and level. One that is shorter, or where either is not a number, is
// dropped whole; elements after the second are ignored.
std::vector<DeckSlot> Deck(const Json& object) {
    std::vector<DeckSlot> out;
    const auto it = object.find("deck");
    if (it == object.end() || !it->is_array()) {
        return out;
    }
    for (const Json& slot : *it) {
        if (slot.is_array() && slot.size() >= 2) {
            const auto id = IntOf(slot[0]);
            const auto level = IntOf(slot[1]);
            if (id && level) {
                out.push_back({*id, *level});
            }
        }
    }
    return out;
}

// JSON object keys are strings, so ids are written as decimal text and parsed again in Counts.
Json CountsJson(const std::map<int, int>& counts) {
    Json out = Json::object();
    for (const auto& [id, count] : counts) {
        out[std::to_string(id)] = count;
    }
    return out;
}

std::map<int, int> Counts(const Json& object, const char* name) {
    std::map<int, int> out;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_object()) {
        return out;
    }
    for (const auto& [key, value] : it->items()) {
        int id = 0;
        const auto count = IntOf(value);
        // Entries with an unreadable id or a count of 0 or less are dropped, so the map holds
        // positive counts alone.
        if (ParseSaveInt(key, id) && count && *count > 0) {
            out[id] = *count;
        }
    }
    return out;
}

} // namespace

Json EncodeRun(const RunRecord& run) {
    // The known members are assigned over the copied extra, so the record's own values win on a
    // clash.
    Json out = run.extra.is_object() ? run.extra : Json::object();
    out["number"] = run.number;
    out["date"] = FormatDate(run.date);
    out["time"] = TimeText(run.hour, run.minute);
    out["dungeon"] = run.dungeon;
    // An ending this build does not recognise goes back as the text it was read from, so rewriting
    // the log does not lose it.
    out["ending"] = run.ending == RunEnding::Other ? run.endingCode : EndingCode(run.ending);
    out["reach"] = run.reach;
    out["turns"] = run.turns;
    out["totalDamage"] = run.totalDamage;
    out["turnDamage"] = run.turnDamage;
    out["maxChain"] = run.maxChain;
    out["maxCombo"] = run.maxCombo;
    // Absent optionals are left out rather than written as 0, since a score of 0 would read back
    // as a rated run.
    if (run.score) {
        out["score"] = Written(*run.score);
    }
    if (run.clearTime) {
        out["clearTime"] = {{"minute", run.clearTime->minute}, {"seconds", Written(run.clearTime->seconds)}};
    }
    Json deck = Json::array();
    for (const DeckSlot& slot : run.deck) {
        // The braces make a nested array, so id 12 at level 3 is stored as [12, 3], the shape Deck
        // expects.
        deck.push_back({slot.id, slot.level});
    }
    out["deck"] = std::move(deck);
    out["rewards"] = run.rewards;
    out["gold"] = run.gold;
    if (run.daily) {
        out["daily"] = FormatDate(*run.daily);
    }
    return out;
}

std::optional<RunRecord> DecodeRun(const Json& item) {
    if (!item.is_object()) {
        return std::nullopt;
    }
    RunRecord run;
    run.number = Int(item, "number");
    if (const auto date = DateOf(item, "date")) {
        run.date = *date;
    }
    ReadTime(String(item, "time"), run);
    // Anything but 1 counts as dungeon 0, so later code sees just these two values.
    run.dungeon = Int(item, "dungeon") == 1 ? 1 : 0;
    run.endingCode = String(item, "ending");
    run.ending = EndingFromCode(run.endingCode);
    run.reach = Int(item, "reach");
    run.turns = Int(item, "turns");
    run.totalDamage = Int(item, "totalDamage");
    run.turnDamage = Int(item, "turnDamage");
    run.maxChain = Int(item, "maxChain");
    run.maxCombo = Int(item, "maxCombo");
    run.score = Float(item, "score");
    // An object is enough to count as a clear time: an empty one reads as 0 minutes 0 seconds, and
    // both parts are clamped to their limits.
    if (const auto it = item.find("clearTime"); it != item.end() && it->is_object()) {
        run.clearTime =
            ClearTime{std::clamp(Int(*it, "minute"), 0, ClearTime::kMaxMinute),
                      std::clamp(Float(*it, "seconds").value_or(0.0f), 0.0f, ClearTime::kMaxSeconds)};
    }
    run.deck = Deck(item);
    run.rewards = IntList(item, "rewards");
    run.gold = Int(item, "gold");
    // Absent in logs from before the day's challenge, and in every other run.
    run.daily = DateOf(item, "daily");
    // What remains after the known names are erased is the unknown part. If nothing remains, extra
    // keeps its default.
    Json extra = item;
    for (const char* name : kRunMembers) {
        extra.erase(name);
    }
    if (!extra.empty()) {
        run.extra = std::move(extra);
    }
    return run;
}

Json EncodeTotals(const RunTotals& t) {
    return {{"runs", t.runs},
            {"clears", t.clears},
            {"bestScore", Written(t.bestScore)},
            {"deepestFloor", t.deepestFloor},
            {"deepestWave", t.deepestWave},
            {"turns", t.turns},
            {"damage", t.damage},
            {"daysPlayed", t.daysPlayed},
            {"lastDay", t.lastDay.year == 0 ? std::string() : FormatDate(t.lastDay)},
            {"plays", CountsJson(t.plays)},
            {"taken", CountsJson(t.taken)}};
}

RunTotals DecodeTotals(const Json& item) {
    RunTotals t;
    if (!item.is_object()) {
        return t;
    }
    // Negative counts read as 0.
    t.runs = std::max(0, Int(item, "runs"));
    t.clears = std::max(0, Int(item, "clears"));
    t.bestScore = Float(item, "bestScore").value_or(0.0f);
    t.deepestFloor = Int(item, "deepestFloor");
    t.deepestWave = Int(item, "deepestWave");
    t.turns = Wide(item, "turns");
    t.damage = Wide(item, "damage");
    t.daysPlayed = std::max(0, Int(item, "daysPlayed"));
    if (const auto day = DateOf(item, "lastDay")) {
        t.lastDay = *day;
    }
    t.plays = Counts(item, "plays");
    t.taken = Counts(item, "taken");
    return t;
}

} // namespace zt
