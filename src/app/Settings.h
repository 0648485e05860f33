#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace zt {

class Log;

// settings.json in the player's data folder. Members carry the names of their JSON keys so the file and
// the code read the same.
struct Settings {
    std::string android_banner = "ca-app-pub-3940256099942544/6300978111";
    std::string android_interstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string android_reward = "ca-app-pub-3940256099942544/5224354917";
    std::string ios_banner = "ca-app-pub-3940256099942544/2934735716";
    std::string ios_interstitial = "ca-app-pub-3940256099942544/4411468910";
    std::string ios_reward = "ca-app-pub-3940256099942544/1712485313";
    std::string leaderboard_android = "zartuga_ranking_floor";
    std::string leaderboard_apple = "zartuga.ranking.floor";
    std::string privacy_policy_url = "https://example.com/zartuga/privacy"; // http or https only
    std::string company_name = "DefaultCompany";                            // never blank: it names folders
    std::string product_name = "Zartuga";
    std::string resource_dir; // empty: the built-in location
    std::string font_path = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
    float music_volume = 0.6f;   // 0..1
    float effects_volume = 0.8f; // 0..1
    int window_width = 540;      // 180..8192
    int window_height = 960;     // 180..8192
    bool fullscreen = false;
    int battle_speed = 1;              // 1, 2 or 4
    std::optional<std::uint64_t> seed; // none: a fresh seed per run
    bool network_reachable = true;
    float ad_fill_rate = 0.9f; // 0..1
    std::string player_name;   // empty: the login name
    // The leaderboard service ("https://board.example.org", or http on this machine only:
    // "http://127.0.0.1:8080"); empty: the local board.
    std::string leaderboard_url;
    // The file's keys the game does not know (a newer version's, the player's notes), as the text of one JSON
    // object; written back as they were.
    std::string otherKeys;

    bool operator==(const Settings&) const = default;

    static Settings Defaults() { return {}; }
    // A missing file is created with the defaults. Only a file the game can read as its own (a JSON object
    // with none but its keys, or some of them beside others) is ever written: bad values are logged and
    // replaced by their defaults, missing keys added, and the file is rewritten so it shows what the game
    // really uses, other keys kept. Anything else at the path (not JSON, another program's settings, a
    // folder, a FIFO) is left alone and the game runs on the defaults, with one line saying so.
    // *writable (if given) tells whether later changes may be saved to the path.
    static Settings LoadOrCreate(const std::string& path, Log& log, bool* writable = nullptr);
    bool Save(const std::string& path, Log& log) const;

    nlohmann::json ToJson() const;
    // Unknown keys go to otherKeys. *changed (if given) tells whether the file should be rewritten: a bad
    // value was replaced or a key was missing.
    static Settings FromJson(const nlohmann::json& json, Log& log, bool* changed);
};

// An address the game may send its account's secret to: https anywhere, plain http only to this machine
// (127.0.0.0/8, localhost, [::1]), where nothing travels over a network.
bool IsLeaderboardAddress(const std::string& url);

} // namespace zt
