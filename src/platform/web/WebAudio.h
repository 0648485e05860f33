#pragma once

#include "platform/Audio.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt {

// The game's sound in the page. The browser's audio is opened only at the player's first touch, click or
// key (it costs a slow phone's frame a good part of its time, and no browser plays a sound before that
// anyway). Music asked for before then, or whose file is still streaming in (the menu's,
// asked for by the first screen before it came), starts once both are there, as if it had been playing all
// along; a sound effect meanwhile is simply not heard. Everything else is the SDL backend's.
class WebAudio final : public AudioOutput {
public:
    using Opener = std::function<std::unique_ptr<AudioOutput>()>;
    explicit WebAudio(Opener open) : open_(std::move(open)) {}

    int CreateChannel(bool music) override;
    void Play(int channel, const std::string& clipPath, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void SetMasterVolumes(float music, float effects) override;

    // Once a frame from the first gesture on: opens the browser's audio, starts the music whose file has
    // come.
    void Tick();

private:
    struct Channel {
        bool music = false;
        float volume = 1.0f;
        int inner = -1;
    };
    struct Waiting {
        int channel = -1;
        std::string clip;
        bool loop = false;
    };
    void Open();
    bool Waits(int channel) const;

    Opener open_;
    std::unique_ptr<AudioOutput> inner_;
    std::vector<Channel> channels_;
    std::vector<Waiting> waiting_;
    float musicMaster_ = 1.0f;
    float effectsMaster_ = 1.0f;
};

} // namespace zt
