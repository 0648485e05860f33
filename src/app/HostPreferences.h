#pragma once

#include "platform/PlatformServices.h"

#include <functional>
#include <string>

namespace zt {

class AudioOutput;
class Log;
struct Settings;

// The comfort settings over the host's settings.json: each change is applied (volumes to the sound device,
// fullscreen through the window) and the file is rewritten, unless `path` is empty (a file that is not the
// game's own: the changes then last the session).
class HostPreferences final : public Preferences {
public:
    HostPreferences(Settings& settings, std::string path, AudioOutput& audio, Log& log);

    float MusicVolume() const override;
    float EffectsVolume() const override;
    int BattleSpeed() const override;
    bool Fullscreen() const override;
    void SetMusicVolume(float volume) override;
    void SetEffectsVolume(float volume) override;
    void SetBattleSpeed(int speed) override;
    void SetFullscreen(bool on) override;
    std::string PlayerName() const override;
    void SetPlayerName(const std::string& name) override;

    // The window's fullscreen switch; absent headless.
    void SetFullscreenSwitch(std::function<void(bool)> toggle) { fullscreen_ = std::move(toggle); }

private:
    void ApplyVolumes();
    void Save();

    Settings& settings_;
    std::string path_;
    AudioOutput& audio_;
    Log& log_;
    std::function<void(bool)> fullscreen_;
};

} // namespace zt
