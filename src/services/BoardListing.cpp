/*
 * Turns board periods into request paths and the service's JSON answers into typed records.
 * Parsing throws nothing on malformed text: an answer that is no JSON object, or lacks a required
 * field of the right type, gives nullopt. Optional fields fall back to a default instead. Player
 * names pass through SanitizePlayerName on the way in.
 */
#include "services/BoardListing.h"

#include "platform/Clock.h"
#include "services/LocalGameServices.h"

#include <nlohmann/json.hpp>

namespace zt {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxReasonChars = 48;

// Accepts only JSON integers: 3 passes, while 3.0 and "3" count as missing.
std::optional<std::int64_t> IntegerAt(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

std::optional<BoardRecord> RecordFrom(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto rank = IntegerAt(json, "rank");
    const auto floor = IntegerAt(json, "floor");
    const auto name = json.find("name");
    if (!rank || !floor || name == json.end() || !name->is_string()) {
        return std::nullopt;
    }
    // Optional: a row without this field, or with something other than a boolean in it, counts as
    // an online run.
    const auto offline = json.find("offline");
    return BoardRecord{*rank, SanitizePlayerName(name->get<std::string>()), *floor,
                       offline != json.end() && offline->is_boolean() && offline->get<bool>()};
}

} // namespace

std::string_view BoardPathOf(BoardPeriod period) {
    switch (period) {
    case BoardPeriod::Week:
        return "week";
    case BoardPeriod::Day:
        return "day";
    case BoardPeriod::Daily:
        return "daily";
    case BoardPeriod::All:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return "all";
}

std::string BoardRoute(BoardPeriod period, const LocalDate& japanToday) {
    if (period == BoardPeriod::Daily) {
        return "daily/" + FormatDate(japanToday);
    }
    return "ranking/" + std::string(BoardPathOf(period));
}

std::optional<BoardListing> ParseBoardListing(std::string_view body, std::size_t maxRecords) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an object
    // either, so the one check below catches both cases.
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto players = IntegerAt(json, "players");
    const auto records = json.find("records");
    if (!players || records == json.end() || !records->is_array()) {
        return std::nullopt;
    }
    BoardListing listing{*players, {}};
    // Rows past the limit are still checked, so one bad row anywhere rejects the whole page. With
    // maxRecords 2 and three good rows, the first two are kept and players still holds the
    // service's own count.
    for (const Json& row : *records) {
        auto record = RecordFrom(row);
        if (!record) {
            return std::nullopt;
        }
        if (listing.records.size() < maxRecords) {
            listing.records.push_back(std::move(*record));
        }
    }
    return listing;
}

std::optional<PlayerStanding> ParsePlayerStanding(std::string_view body) {
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto players = IntegerAt(json, "players");
    const auto rank = json.find("rank");
    // The rank must be present even when there is none: null means no record yet, while a missing
    // key or another type rejects the answer.
    if (!players || rank == json.end() || !(rank->is_null() || rank->is_number_integer())) {
        return std::nullopt;
    }
    PlayerStanding standing{*players, std::nullopt, IntegerAt(json, "floor").value_or(0)};
    if (rank->is_number_integer()) {
        standing.rank = rank->get<std::int64_t>();
    }
    return standing;
}

std::string RefusalReason(std::string_view body) {
    const Json json = Json::parse(body, nullptr, false);
    const auto reason = json.is_object() ? json.find("refused") : json.end();
    if (!json.is_object() || reason == json.end() || !reason->is_string()) {
        return "";
    }
    std::string word;
    for (const char c : reason->get<std::string>()) {
        // Drops spaces, control characters and bytes outside ASCII, so "too many" becomes
        // "toomany". Once 48 characters are kept, the rest is ignored.
        if (word.size() < kMaxReasonChars && c > ' ' && c < '\x7f') {
            word.push_back(c);
        }
    }
    return word;
}

} // namespace zt
