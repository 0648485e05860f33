#pragma once

#include "platform/Audio.h"
#include "platform/sdl/SdlHandles.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class Log;
class Resources;
class SdlSession;

// Where the sound device finds its clips: the platform fills it in once the game's resources exist, which is
// after the device was made.
struct ResourceSlot {
    Resources* resources = nullptr;
};

// Sound through SDL_mixer. Music channels share the mixer's one music stream, so starting music on any of
// them replaces what played; every effects channel has a mixer channel of its own.
class SdlAudio final : public AudioOutput {
public:
    // nullptr (with one info line in the log) when the machine has no usable sound device.
    static std::unique_ptr<SdlAudio> Open(std::shared_ptr<SdlSession> session,
                                          std::shared_ptr<ResourceSlot> slot, Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int CreateChannel(bool music) override;
    void Play(int channel, const std::string& clipPath, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void SetMasterVolumes(float music, float effects) override;

    // Unchecked; Open is the way in.
    SdlAudio(std::shared_ptr<SdlSession> session, std::shared_ptr<ResourceSlot> slot, Log& log);

private:
    struct Channel {
        bool music = false;
        float volume = 1.0f;
        int mixer = -1; // the mixer channel of an effects channel
    };
    struct Song {
        std::string bytes; // Mix_Music streams from these for as long as it plays
        MusicPtr music;
    };

    const Channel* Find(int channel) const;
    Mix_Chunk* Effect(const std::string& path);
    Mix_Music* Music(const std::string& path);
    std::optional<std::string> ClipBytes(const std::string& path);
    void ApplyVolume(int channel) const;

    std::shared_ptr<SdlSession> session_;
    std::shared_ptr<ResourceSlot> slot_;
    Log& log_;
    std::vector<Channel> channels_;
    int mixerChannels_ = 0;
    int musicOwner_ = -1; // the channel whose music the stream plays
    float musicMaster_ = 1.0f;
    float effectsMaster_ = 1.0f;
    std::map<std::string, ChunkPtr> effects_; // failures stay as empty entries, tried once
    std::map<std::string, Song> songs_;
};

} // namespace zt
