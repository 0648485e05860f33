#pragma once

#include <string>
#include <vector>

namespace zt {

// The sound device: numbered channels, each playing one clip at a time. Music channels stream and may loop.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int CreateChannel(bool music) = 0;
    // Starts `clipPath` (a resource path such as "Sound/Dead") from its beginning, cutting what the channel
    // played.
    virtual void Play(int channel, const std::string& clipPath, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Master volumes from the settings, 0..1.
    virtual void SetMasterVolumes(float music, float effects) = 0;
};

// Plays nothing. Tests ask it to remember what it was asked to play; a headless game that plays thousands of
// runs keeps no history, or its memory would grow with every sound.
class NullAudio final : public AudioOutput {
public:
    struct Played {
        int channel;
        std::string clip;
        bool loop;
    };
    enum class History { kRemember, kForget };

    explicit NullAudio(History history = History::kRemember) : remember_(history == History::kRemember) {}

    int CreateChannel(bool music) override {
        music_.push_back(music);
        playing_.push_back(false);
        return int(music_.size()) - 1;
    }
    void Play(int channel, const std::string& clipPath, bool loop) override {
        if (valid(channel)) {
            if (remember_) {
                played_.push_back({channel, clipPath, loop});
            }
            playing_[std::size_t(channel)] = true;
        }
    }
    void Stop(int channel) override {
        if (valid(channel)) {
            playing_[std::size_t(channel)] = false;
        }
    }
    void SetVolume(int, float) override {}
    bool IsPlaying(int channel) const override { return valid(channel) && playing_[std::size_t(channel)]; }
    void SetMasterVolumes(float, float) override {}

    const std::vector<Played>& played() const { return played_; }
    void ClearHistory() { played_.clear(); }
    bool IsMusic(int channel) const { return valid(channel) && music_[std::size_t(channel)]; }

private:
    bool valid(int c) const { return c >= 0 && std::size_t(c) < music_.size(); }
    bool remember_;
    std::vector<bool> music_;
    std::vector<bool> playing_;
    std::vector<Played> played_;
};

} // namespace zt
