/*
 * Loads the player's settings, mends them and writes them back. LoadOrCreate looks at what lies at
 * the path, parses it and decides whether it belongs to the game; FromJson then lays each valid
 * value over the defaults through a FieldReader, which notes whether anything was missing or bad.
 * If so, Save writes the result of ToJson over the file. Keys the game does not know travel
 * through otherKeys, so a rewrite keeps them. A new setting has to be added to the struct, kKeys,
 * ToJson and FromJson together.
 */
#include "app/Settings.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

using Json = nlohmann::json;

// The Take overloads convert one JSON value and return false when its type or range does not fit.
// After false, `out` may hold a meaningless number, so a caller must not use it.
bool Take(const Json& json, std::string& out) {
    if (!json.is_string()) {
        return false;
    }
    out = json.get<std::string>();
    return true;
}

bool Take(const Json& json, bool& out) {
    if (!json.is_boolean()) {
        return false;
    }
    out = json.get<bool>();
    return true;
}

// Unsigned values are tested first because is_number_integer is true for them as well:
// 18446744073709551615 read as int64 would become -1 and pass the range check. A number written
// with a fraction, such as 540.0, is a float to the parser and is refused.
bool Take(const Json& json, int& out) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        out = static_cast<int>(value);
        return value <= INT_MAX;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        out = static_cast<int>(value);
        return value >= INT_MIN && value <= INT_MAX;
    }
    return false;
}

// Whole numbers are welcome too, so a volume may be written as 1. Finiteness is tested after
// narrowing, because 1e39 fits a double but not a float.
bool Take(const Json& json, float& out) {
    if (!json.is_number()) {
        return false;
    }
    const auto value = json.get<double>();
    out = static_cast<float>(value);
    return std::isfinite(out);
}

// Null is a good value here and means no fixed seed; a negative or fractional number is refused.
bool Take(const Json& json, std::optional<std::uint64_t>& out) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_number_unsigned()) {
        return false;
    }
    out = json.get<std::uint64_t>();
    return true;
}

// Starts from the defaults and takes every good value the file has; remembers whether the file needs
// rewriting so the player sees which values the game really uses.
class FieldReader {
public:
    // Keeps references, so the JSON and the log must outlive the reader.
    FieldReader(const Json& json, Log& log) : json_(json), log_(log) {}

    // Leaves `field` alone unless the value passes, so whatever default it held on entry stays in
    // force. A missing key and a bad value both mark the file for rewriting, but the first is
    // logged as information and the second as a warning.
    template <class T, class Valid> void Read(const char* key, T& field, Valid valid) {
        const auto found = json_.find(key);
        if (found == json_.end()) {
            log_.Info(std::string("設定項目を既定値で追加: ") + key);
            changed_ = true;
            return;
        }
        // Converted into a temporary, because Take may write to its output even when it refuses;
        // `valid` runs after a successful Take and so sees a real value.
        T value{};
        if (Take(*found, value) && valid(value)) {
            field = std::move(value);
            return;
        }
        log_.Warning(std::string("設定値が不正なので既定値に戻す: ") + key + " = " + found->dump());
        changed_ = true;
    }

    // For keys where the right JSON type is enough.
    template <class T> void Read(const char* key, T& field) {
        Read(key, field, [](const T&) { return true; });
    }

    bool Changed() const { return changed_; }

private:
    const Json& json_;
    Log& log_;
    bool changed_ = false;
};

bool InUnitRange(float value) {
    return value >= 0.0f && value <= 1.0f;
}

bool IsWindowSide(int value) {
    return value >= 180 && value <= 8192;
}

bool IsBattleSpeed(int value) {
    return value == 1 || value == 2 || value == 4;
}

bool HasText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// Folds the case of `text` alone, so `prefix` must be given in lower case. ASCII letters are
// folded by hand, which keeps the result independent of the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The address is handed to the system's browser; anything but a plain web page could run something.
bool IsWebAddress(const std::string& url) {
    const std::size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                                     : StartsWithNoCase(url, "http://") ? 7
                                                                        : 0;
    const bool hasHost = schemeLength != 0 && url.size() > schemeLength && url[schemeLength] != '/';
    // Refuses spaces, control characters and DEL. The cast matters where char is signed: bytes of
    // UTF-8 text from 0x80 up would otherwise be negative and count as below a space.
    const auto plain = [](char c) { return static_cast<unsigned char>(c) > ' ' && c != '\x7F'; };
    return hasHost && std::all_of(url.begin(), url.end(), plain);
}

// Expects the host in lower case and without its port. The digits-and-dots test turns away names
// that merely begin like a loopback address, such as "127.example.org".
bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    if (!host.starts_with("127.")) {
        return false;
    }
    return std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Through the shortest decimal text, so 0.6f reads 0.6 in the file, not 0.6000000238418579.
double Widen(float value) {
    // to_chars writes no terminating zero, so the end it returns has to be passed on to
    // from_chars.
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double wide = 0.0;
    std::from_chars(text.data(), end, wide);
    return wide;
}

// The keys that count as the game's own. One left out here would be copied into otherKeys as
// unknown, and a file holding just that key would not be recognised as the game's.
const char* const kKeys[] = {
    "android_banner",     "android_interstitial", "android_reward",      "ios_banner",
    "ios_interstitial",   "ios_reward",           "leaderboard_android", "leaderboard_apple",
    "privacy_policy_url", "company_name",         "product_name",        "resource_dir",
    "font_path",          "music_volume",         "effects_volume",      "window_width",
    "window_height",      "fullscreen",           "battle_speed",        "seed",
    "network_reachable",  "ad_fill_rate",         "player_name",         "leaderboard_url"};

bool IsOwnKey(const std::string& key) {
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* own) { return key == own; });
}

// Ours: an object holding at least one of the game's keys, or nothing at all yet. Another program's
// settings.json (none of our keys) is not ours to rewrite.
bool ReadsAsOurs(const Json& json) {
    if (!json.is_object()) {
        return false;
    }
    // An empty object needs its own test, since any_of over no items is false.
    return json.empty() || std::any_of(json.items().begin(), json.items().end(),
                                       [](const auto& item) { return IsOwnKey(item.key()); });
}

// `why` is the middle of a Japanese sentence, from the particle after "settings file" up to the
// word before ので, so a new reason must be phrased to fit. Nothing is written to the path.
Settings RunOnDefaults(const std::string& path, const std::string& why, Log& log) {
    log.Error("設定ファイル" + why + "ので触らずに既定値で続行: " + path);
    return Settings::Defaults();
}

} // namespace

bool IsLeaderboardAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        return false;
    }
    if (StartsWithNoCase(url, "https://")) {
        return true;
    }
    const std::string_view rest = std::string_view(url).substr(7);
    const std::size_t end = rest.starts_with("[") ? rest.find(']') + 1 : rest.find_first_of(":/?#");
    std::string host(rest.substr(0, end));
    // IsLoopbackHost compares exactly, so "LocalHost" has to be lowered first.
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return IsLoopbackHost(host);
}

// The work sits in a lambda so that each early return still passes through the one place that
// fills *writable. `ours` starts false and turns true on two paths: nothing was at the path, or
// the game's own settings were read from it.
Settings Settings::LoadOrCreate(const std::string& path, Log& log, bool* writable) {
    bool ours = false;
    const Settings settings = [&] {
        const PathKind kind = KindOf(path);
        if (kind == PathKind::Missing) {
            const Settings defaults;
            // Set before saving and whatever Save returns: *writable says that the path is the
            // game's to write, not that a write has succeeded.
            ours = true;
            if (defaults.Save(path, log)) {
                log.Info("設定ファイルを作成: " + path);
            }
            return defaults;
        }
        if (kind == PathKind::TooLong) {
            return RunOnDefaults(path, "のパスがシステムの上限より長い", log);
        }
        if (kind != PathKind::File) {
            return RunOnDefaults(path, "の場所にファイルでないもの(フォルダ、FIFOなど)がある", log);
        }
        // A failed read is given a discarded value, the same as text that does not parse, so both
        // end in the defaults with the file untouched.
        const auto text = ReadFile(path);
        // Comments are allowed: the file is edited by hand.
        const Json json = text ? Json::parse(*text, nullptr, false, true) : Json(Json::value_t::discarded);
        if (json.is_discarded() || !ReadsAsOurs(json)) {
            return RunOnDefaults(path, "がこのゲームの設定として読めない", log);
        }
        ours = true;
        bool changed = false;
        Settings loaded = FromJson(json, log, &changed);
        // A file with nothing to mend is not written, so its layout and hand-written comments
        // stay. The loaded settings are used even if the save fails.
        if (changed) {
            loaded.Save(path, log);
        }
        return loaded;
    }();
    if (writable != nullptr) {
        *writable = ours;
    }
    return settings;
}

bool Settings::Save(const std::string& path, Log& log) const {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    const std::string text = ToJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return WriteFileAtomic(path, text, log);
}

// Lays the game's keys over the unknown ones, so a member wins if otherKeys holds the same name.
// An unset seed is written as null, not left out, because a missing key would make the next load
// rewrite the file.
Json Settings::ToJson() const {
    // Text that is not a JSON object, as when there are no other keys, gives way to a fresh
    // object.
    Json json = Json::parse(otherKeys, nullptr, false);
    if (!json.is_object()) {
        json = Json::object();
    }
    json.update(Json{
        {"android_banner", android_banner},
        {"android_interstitial", android_interstitial},
        {"android_reward", android_reward},
        {"ios_banner", ios_banner},
        {"ios_interstitial", ios_interstitial},
        {"ios_reward", ios_reward},
        {"leaderboard_android", leaderboard_android},
        {"leaderboard_apple", leaderboard_apple},
        {"privacy_policy_url", privacy_policy_url},
        {"company_name", company_name},
        {"product_name", product_name},
        {"resource_dir", resource_dir},
        {"font_path", font_path},
        {"music_volume", Widen(music_volume)},
        {"effects_volume", Widen(effects_volume)},
        {"window_width", window_width},
        {"window_height", window_height},
        {"fullscreen", fullscreen},
        {"battle_speed", battle_speed},
        {"seed", seed ? Json(*seed) : Json(nullptr)},
        {"network_reachable", network_reachable},
        {"ad_fill_rate", Widen(ad_fill_rate)},
        {"player_name", player_name},
        {"leaderboard_url", leaderboard_url},
    });
    return json;
}

// Starts from a default Settings and reads key by key, so one bad value costs that setting alone.
Settings Settings::FromJson(const Json& json, Log& log, bool* changed) {
    Settings s;
    if (!json.is_object()) {
        log.Warning("設定がJSONオブジェクトでないので既定値を使用");
        if (changed != nullptr) {
            *changed = true;
        }
        return s;
    }
    FieldReader r(json, log);
    r.Read("android_banner", s.android_banner);
    r.Read("android_interstitial", s.android_interstitial);
    r.Read("android_reward", s.android_reward);
    r.Read("ios_banner", s.ios_banner);
    r.Read("ios_interstitial", s.ios_interstitial);
    r.Read("ios_reward", s.ios_reward);
    r.Read("leaderboard_android", s.leaderboard_android);
    r.Read("leaderboard_apple", s.leaderboard_apple);
    r.Read("privacy_policy_url", s.privacy_policy_url, IsWebAddress);
    r.Read("company_name", s.company_name, HasText);
    r.Read("product_name", s.product_name, HasText);
    r.Read("resource_dir", s.resource_dir);
    r.Read("font_path", s.font_path);
    r.Read("music_volume", s.music_volume, InUnitRange);
    r.Read("effects_volume", s.effects_volume, InUnitRange);
    r.Read("window_width", s.window_width, IsWindowSide);
    r.Read("window_height", s.window_height, IsWindowSide);
    r.Read("fullscreen", s.fullscreen);
    r.Read("battle_speed", s.battle_speed, IsBattleSpeed);
    r.Read("seed", s.seed);
    r.Read("network_reachable", s.network_reachable);
    r.Read("ad_fill_rate", s.ad_fill_rate, InUnitRange);
    r.Read("player_name", s.player_name);
    // Empty is let through explicitly, as it stands for the local board and IsLeaderboardAddress
    // would refuse it.
    r.Read("leaderboard_url", s.leaderboard_url,
           [](const std::string& url) { return url.empty() || IsLeaderboardAddress(url); });
    // Unknown keys are gathered without marking a change, so they do not cause a rewrite by
    // themselves.
    Json others = Json::object();
    for (const auto& item : json.items()) {
        if (!IsOwnKey(item.key())) {
            others[item.key()] = item.value();
        }
    }
    // With no unknown keys otherKeys stays empty instead of becoming "{}", which would make these
    // settings compare unequal to otherwise identical ones built in code.
    if (!others.empty()) {
        s.otherKeys = others.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    if (changed != nullptr) {
        *changed = r.Changed();
    }
    return s;
}

} // namespace zt
