/*
 * Turns a run's start and its choices into JSON and back. Writing puts out the fields as they
 * stand, while reading takes them one by one, checks each before it is used, and stops at the
 * first that fails with its name in `why`. Choices travel as short strings, so Text and Parse have
 * to change together: a tag known to one alone breaks reading back. Whether cards and levels fit
 * the tables is not asked here, since no table is at hand.
 */
#include "battle/RunJournal.h"

#include "data/DungeonRules.h"
#include "data/GameData.h"

#include <charconv>
#include <cmath>

namespace zt {

namespace {

using Json = nlohmann::json;

// Takes the whole text or nothing. from_chars skips no blanks and stops at the first character
// that is no digit, so "12x" fails because the end is not reached; a number past int sets an
// error, and "-3" parses but is dropped for its sign.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The seed is a decimal string because many JSON readers keep numbers as doubles, exact only up to
// 2^53. Parsing into an unsigned type refuses a minus sign, and a value past 64 bits sets an error
// instead of wrapping.
std::optional<std::uint64_t> Seed(const Json& j) {
    if (!j.is_string()) {
        return std::nullopt;
    }
    const auto& text = j.get_ref<const std::string&>();
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Both ends belong to the range. A number written as 5.0 is a float to the JSON library and is
// refused. An unsigned value too big for long long turns negative here, and fails because the
// callers pass a `low` of 0 or more.
bool IsInt(const Json& j, long long low, long long high) {
    if (!j.is_number_integer()) {
        return false;
    }
    const long long v = j.get<long long>();
    return v >= low && v <= high;
}

} // namespace

std::string RunChoice::Text() const {
    switch (kind) {
    case Kind::Higher:
        return "H";
    case Kind::Lower:
        return "L";
    case Kind::Play:
        return "P" + std::to_string(card);
    case Kind::PlayHeld:
        return "F" + std::to_string(card);
    case Kind::Hold:
        return "K" + std::to_string(card);
    case Kind::TurnEnd:
        return "E";
    case Kind::Reward:
        return "R" + std::to_string(card);
    case Kind::Retire:
        return "X" + std::to_string(wave) + "." + std::to_string(turn);
    }
    // Reached only by a kind outside the enum; Parse has no such tag and refuses it.
    return "?";
}

std::optional<RunChoice> RunChoice::Parse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    RunChoice c;
    const char tag = text.front();
    const std::string_view rest = text.substr(1);
    // For tags that stand alone: "H" is a guess, "H1" is refused.
    const auto plain = [&](Kind kind) -> std::optional<RunChoice> {
        if (!rest.empty()) {
            return std::nullopt;
        }
        c.kind = kind;
        return c;
    };
    // Number has already refused negatives, so the card ends up in 0..high, both included.
    const auto withCard = [&](Kind kind, int high) -> std::optional<RunChoice> {
        const auto n = Number(rest);
        if (!n || *n > high) {
            return std::nullopt;
        }
        c.kind = kind;
        c.card = *n;
        return c;
    };
    switch (tag) {
    case 'H':
        return plain(Kind::Higher);
    case 'L':
        return plain(Kind::Lower);
    case 'E':
        return plain(Kind::TurnEnd);
    case 'P':
        // The same ceiling FromJson sets for the ids in the deck. It bounds the number and does
        // not say that such a card exists.
        return withCard(Kind::Play, 1 << 20);
    case 'F':
        return withCard(Kind::PlayHeld, 1 << 20);
    case 'K':
        return withCard(Kind::Hold, 1 << 20);
    case 'R':
        return withCard(Kind::Reward, 2);
    case 'X': {
        // Splits at the first dot: "5.17" gives wave 5 and turn 17. A second dot stays in the
        // turn's part, and an empty part on either side is no number, so "5.1.7" and "5." are both
        // refused.
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        const auto wave = Number(rest.substr(0, dot));
        const auto turn = Number(rest.substr(dot + 1));
        if (!wave || !turn) {
            return std::nullopt;
        }
        c.kind = Kind::Retire;
        c.wave = *wave;
        c.turn = *turn;
        return c;
    }
    default:
        return std::nullopt;
    }
}

nlohmann::json RunJournal::ToJson() const {
    Json deckJson = Json::array();
    for (const DeckSlot& slot : deck) {
        deckJson.push_back({{"id", slot.id}, {"level", slot.level}});
    }
    Json choiceJson = Json::array();
    for (const RunChoice& c : choices) {
        choiceJson.push_back(c.Text());
    }
    const char* dungeonName = dungeon == DungeonRules::kRankingDungeon ? "ranking" : "normal";
    Json out = {{"format", kFormat},    {"run", run},         {"seed", std::to_string(seed)},
                {"offline", offline},   {"content", content}, {"dungeon", dungeonName},
                {"deck", deckJson},     {"levels", levels},   {"criRatio", criRatio},
                {"choices", choiceJson}};
    // Left out when the run has no day, which FromJson reads as none. Writing null instead would
    // make the journal unreadable there.
    if (daily) {
        out["daily"] = FormatDate(*daily);
    }
    return out;
}

// `why` is written only on failure, so a caller reads it only when nothing came back.
std::optional<RunJournal> RunJournal::FromJson(const nlohmann::json& j, std::string& why) {
    const auto fail = [&](const char* field) -> std::optional<RunJournal> {
        why = std::string("malformed: ") + field;
        return std::nullopt;
    };
    if (!j.is_object()) {
        return fail("journal");
    }
    // Points into `j` itself, without a copy; nullptr means the key is absent.
    const auto field = [&](const char* name) -> const Json* {
        const auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    RunJournal r;
    const Json* format = field("format");
    // Low and high are the same, so exactly the current format passes.
    if (format == nullptr || !IsInt(*format, kFormat, kFormat)) {
        return fail("format");
    }
    const Json* run = field("run");
    // The type test comes first because get_ref throws on a value that is not a string.
    if (run == nullptr || !run->is_string() || run->get_ref<const std::string&>().empty() ||
        run->get_ref<const std::string&>().size() > 64) {
        return fail("run");
    }
    r.run = run->get<std::string>();
    const Json* seed = field("seed");
    const auto seedValue = seed != nullptr ? Seed(*seed) : std::nullopt;
    if (!seedValue) {
        return fail("seed");
    }
    r.seed = *seedValue;
    const Json* offline = field("offline");
    if (offline == nullptr || !offline->is_boolean()) {
        return fail("offline");
    }
    r.offline = offline->get<bool>();
    const Json* content = field("content");
    // Only the length is checked; ReplayRun compares the value with the version of its tables.
    if (content == nullptr || !content->is_string() || content->get_ref<const std::string&>().size() != 16) {
        return fail("content");
    }
    r.content = content->get<std::string>();
    const Json* dungeon = field("dungeon");
    if (dungeon == nullptr || !dungeon->is_string() || (*dungeon != "normal" && *dungeon != "ranking")) {
        return fail("dungeon");
    }
    r.dungeon = *dungeon == "ranking" ? DungeonRules::kRankingDungeon : DungeonRules::kNormalDungeon;
    const Json* deck = field("deck");
    if (deck == nullptr || !deck->is_array() || deck->empty() || deck->size() > 64) {
        return fail("deck");
    }
    for (const Json& slot : *deck) {
        // The `contains` tests must precede the indexing: on a const object, operator[] with a
        // missing key is undefined.
        if (!slot.is_object() || !slot.contains("id") || !slot.contains("level") ||
            !IsInt(slot["id"], 0, 1 << 20) || !IsInt(slot["level"], 0, GameData::kMaxLevel)) {
            return fail("deck");
        }
        r.deck.push_back({slot["id"].get<int>(), slot["level"].get<int>()});
    }
    const Json* levels = field("levels");
    // An empty list passes here; ReplayRun wants exactly one level for each card.
    if (levels == nullptr || !levels->is_array() || levels->size() > (1 << 16)) {
        return fail("levels");
    }
    for (const Json& level : *levels) {
        if (!IsInt(level, 0, GameData::kMaxLevel)) {
            return fail("levels");
        }
        r.levels.push_back(level.get<int>());
    }
    const Json* cri = field("criRatio");
    if (cri == nullptr || !cri->is_number()) {
        return fail("criRatio");
    }
    const double criValue = cri->get<double>();
    // Always the base plus the level-ups done, so a whole number in the profile's range.
    constexpr double kBase = DungeonRules::kBaseCriRatio;
    // The range is tested before the cast to float, which is undefined for a double beyond float's
    // range. The cast back catches whole numbers a float cannot hold: 16777217 would come back as
    // 16777216.
    if (!std::isfinite(criValue) || criValue < kBase || criValue > kBase + double(GameData::kMaxCount) ||
        double(float(criValue)) != criValue || std::trunc(criValue) != criValue) {
        return fail("criRatio");
    }
    r.criRatio = float(criValue);
    if (const Json* daily = field("daily")) {
        // A day that is there but does not parse refuses the journal, so a daily run is not taken
        // for an ordinary one.
        r.daily = daily->is_string() ? ParseDate(daily->get<std::string>()) : std::nullopt;
        if (!r.daily) {
            return fail("daily");
        }
    }
    const Json* choices = field("choices");
    if (choices == nullptr || !choices->is_array()) {
        return fail("choices");
    }
    r.choices.reserve(choices->size());
    for (const Json& c : *choices) {
        // One bad entry refuses the whole journal: skipping it would hand every later choice to
        // the wrong moment of the run.
        const auto choice = c.is_string() ? RunChoice::Parse(c.get_ref<const std::string&>()) : std::nullopt;
        if (!choice) {
            return fail("choices");
        }
        r.choices.push_back(*choice);
    }
    return r;
}

} // namespace zt
