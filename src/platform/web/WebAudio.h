#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>
#include <vector>

namespace zt {

// The game's sound in the page: music whose file is still streaming in (the menu's, asked for by the first
// screen before it came) starts once the file is here, as if it had been playing all along; a sound effect
// not yet here is simply not heard. Everything else is the SDL backend's.
class WebAudio final : public AudioOutput {
public:
    explicit WebAudio(std::unique_ptr<AudioOutput> inner) : inner_(std::move(inner)) {}

    int CreateChannel(bool music) override;
    void Play(int channel, const std::string& clipPath, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override { inner_->SetVolume(channel, volume); }
    bool IsPlaying(int channel) const override;
    void SetMasterVolumes(float music, float effects) override { inner_->SetMasterVolumes(music, effects); }

    // Once a frame: starts the music whose file has come.
    void StartArrived();

private:
    struct Waiting {
        int channel = -1;
        std::string clip;
        bool loop = false;
    };
    std::unique_ptr<AudioOutput> inner_;
    std::vector<bool> music_;
    std::vector<Waiting> waiting_;
};

} // namespace zt
