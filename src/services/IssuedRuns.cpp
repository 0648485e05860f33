/*
 * Keeps the unused ranked and daily seeds in memory and mirrors them to a JSON file. Load fills
 * the fields once, at construction; after that the Keep, Take and BelongTo methods change the
 * fields first and then call Save, which rewrites the whole file from them. Text from the service
 * and from the file passes through the same RunOf check. daily_ and dailyDate_ belong together,
 * while dailyTaken_ outlasts them so that a day's seed is not asked for twice.
 */
#include "services/IssuedRuns.h"

#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

using Json = nlohmann::json;

// The service's run ids: 1 to 64 of A-Z a-z 0-9 - _, as it checks them in a report.
bool IsRunId(const std::string& text) {
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '_';
    });
}

// A decimal uint64 as text, digits only.
std::optional<std::uint64_t> SeedOf(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts no blank or sign here, so " 5", "+5" and "-5" fail. "12x" yields 12 but
    // stops before the end, and 18446744073709551616 is out of range. The largest uint64 has 20
    // digits, so the length limit only shuts out longer strings padded with zeros.
    if (text.empty() || text.size() > 20 || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<IssuedRun> RunOf(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto run = json.find("run");
    const auto seed = json.find("seed");
    // The order matters: the iterators are compared with end() before they are followed, and the
    // types are tested before get, which throws on a value that is not a string.
    if (run == json.end() || seed == json.end() || !run->is_string() || !seed->is_string() ||
        !IsRunId(run->get<std::string>())) {
        return std::nullopt;
    }
    const auto value = SeedOf(seed->get<std::string>());
    return value ? std::optional<IssuedRun>(IssuedRun{run->get<std::string>(), *value}) : std::nullopt;
}

Json JsonOf(const IssuedRun& run) {
    // The seed is written as text because RunOf accepts only a string; a reader that holds JSON
    // numbers as doubles would round seeds above 2^53.
    return {{"run", run.run}, {"seed", std::to_string(run.seed)}};
}

std::optional<LocalDate> DateOf(const Json& json, const char* key) {
    // find gives end() on a value that is not an object, so a "daily" entry of the wrong type
    // leads to nullopt instead of an exception.
    const auto date = json.find(key);
    return date != json.end() && date->is_string() ? ParseDate(date->get<std::string>()) : std::nullopt;
}

std::string StringOf(const Json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::string IssuedRuns::FileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".issued-runs.json";
}

std::optional<IssuedRun> IssuedRuns::FromAnswer(std::string_view body) {
    // The false turns exceptions off: text that does not parse becomes a discarded value, which is
    // not an object, so RunOf returns nullopt.
    return RunOf(Json::parse(body, nullptr, false));
}

IssuedRuns::IssuedRuns(std::string path, const std::string& server, Log& log, FileWriter* writer)
    : log_(log), file_(std::move(path), log, writer), server_(server) {
    Load(server);
}

void IssuedRuns::Load(const std::string& server) {
    const std::string& path = file_.path();
    if (path.empty() || KindOf(path) == PathKind::Missing) {
        return;
    }
    const auto bytes = ReadFile(path);
    // A failed read gives a null value and broken text a discarded one; neither is an object, so
    // both end in the branch that moves the file aside.
    const Json json = bytes ? Json::parse(*bytes, nullptr, false) : Json();
    if (!json.is_object() || StringOf(json, "server") != server) {
        const auto aside = MoveAside(path, LocalTimeStamp());
        log_.Warning(
            std::string(json.is_object() ? "別のサーバーのシードなので" : "シードのファイルが読めないので") +
            "退避: " + path + " -> " + aside.value_or("(移動できず)"));
        return;
    }
    player_ = StringOf(json, "player");
    if (json.contains("ranking")) {
        ranking_ = RunOf(json["ranking"]);
    }
    if (json.contains("daily")) {
        dailyDate_ = DateOf(json["daily"], "date");
        // A run without a readable date is dropped. A date whose run is bad stays set, but
        // WantsDaily and Save look at daily_ as well.
        daily_ = dailyDate_ ? RunOf(json["daily"]) : std::nullopt;
    }
    dailyTaken_ = DateOf(json, "dailyTaken");
}

void IssuedRuns::Save() {
    if (file_.path().empty()) {
        return;
    }
    Json json = {{"server", server_}, {"player", player_}};
    if (ranking_) {
        json["ranking"] = JsonOf(*ranking_);
    }
    if (daily_ && dailyDate_) {
        json["daily"] = JsonOf(*daily_);
        json["daily"]["date"] = FormatDate(*dailyDate_);
    }
    if (dailyTaken_) {
        json["dailyTaken"] = FormatDate(*dailyTaken_);
    }
    file_.Write(json.dump(1) + "\n");
}

void IssuedRuns::BelongTo(const std::string& player) {
    // Load has already restored the player, so naming the same account at the next start keeps the
    // seeds from the file.
    if (player == player_) {
        return;
    }
    // Issued to another account: the service would refuse them as this player's.
    player_ = player;
    ranking_.reset();
    daily_.reset();
    dailyDate_.reset();
    dailyTaken_.reset();
    Save();
}

bool IssuedRuns::WantsDaily(const LocalDate& today) const {
    // An empty optional equals no date. With a run held for the 3rd, the 3rd gives false and the
    // 4th true; once the 3rd's run is taken, the 3rd still gives false through dailyTaken_.
    return !(daily_ && dailyDate_ == today) && dailyTaken_ != today;
}

void IssuedRuns::KeepRanking(IssuedRun run) {
    ranking_ = std::move(run);
    Save();
}

void IssuedRuns::KeepDaily(IssuedRun run, const LocalDate& date) {
    daily_ = std::move(run);
    dailyDate_ = date;
    Save();
}

std::optional<IssuedRun> IssuedRuns::TakeRanking() {
    std::optional<IssuedRun> taken;
    // Swapping empties ranking_; a plain move would leave it engaged with a moved-from run, and
    // HasRanking would stay true.
    taken.swap(ranking_);
    if (taken) {
        Save();
    }
    return taken;
}

std::optional<IssuedRun> IssuedRuns::TakeDaily(const LocalDate& date) {
    std::optional<IssuedRun> taken;
    if (daily_ && dailyDate_ == date) {
        taken.swap(daily_);
        // Set only when a run is really handed out, so a day that began without one still counts
        // as wanted.
        dailyTaken_ = date;
    }
    // Another day's is no use any more: the service takes a day's run only on its day.
    daily_.reset();
    dailyDate_.reset();
    Save();
    return taken;
}

} // namespace zt
