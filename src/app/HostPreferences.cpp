/*
 * Gives the settings panel its view of the host's own Settings object, with no copy in between. A
 * setter changes the value, applies it where something must follow at once, then saves.
 */
#include "app/HostPreferences.h"

#include "app/Settings.h"
#include "platform/Audio.h"

#include <algorithm>

namespace zt {

HostPreferences::HostPreferences(Settings& settings, std::string path, AudioOutput& audio, Log& log)
    : settings_(settings), path_(std::move(path)), audio_(audio), log_(log) {}

float HostPreferences::MusicVolume() const {
    return settings_.music_volume;
}

float HostPreferences::EffectsVolume() const {
    return settings_.effects_volume;
}

int HostPreferences::BattleSpeed() const {
    return settings_.battle_speed;
}

bool HostPreferences::Fullscreen() const {
    return settings_.fullscreen;
}

void HostPreferences::SetMusicVolume(float volume) {
    // Out-of-range volumes are pulled to the nearest end: 1.4 becomes 1 and -0.2 becomes 0.
    settings_.music_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
    Save();
}

void HostPreferences::SetEffectsVolume(float volume) {
    settings_.effects_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
    Save();
}

void HostPreferences::SetBattleSpeed(int speed) {
    // Only speeds 1, 2 and 4 exist; anything else, such as 3, becomes 1.
    settings_.battle_speed = (speed == 2 || speed == 4) ? speed : 1;
    Save();
}

void HostPreferences::SetFullscreen(bool on) {
    settings_.fullscreen = on;
    // With no window there is no switch to call, but the choice is still stored and saved.
    if (fullscreen_) {
        fullscreen_(on);
    }
    Save();
}

std::string HostPreferences::PlayerName() const {
    return settings_.player_name;
}

void HostPreferences::SetPlayerName(const std::string& name) {
    settings_.player_name = name;
    Save();
}

void HostPreferences::ApplyVolumes() {
    audio_.SetMasterVolumes(settings_.music_volume, settings_.effects_volume);
}

void HostPreferences::Save() {
    if (!path_.empty()) {
        settings_.Save(path_, log_);
    }
}

} // namespace zt
