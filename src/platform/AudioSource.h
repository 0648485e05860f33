#pragma once

#include "platform/Component.h"

#include <string>

namespace zt {

// One audio channel of an object: a clip, played from its start, one at a time.
class AudioSource : public Component {
public:
    explicit AudioSource(bool music = false) : music_(music) {}

    const std::string& clip() const { return clip_; }
    void SetClip(std::string path) { clip_ = std::move(path); }
    bool loop = false;
    void SetVolume(float v);
    float volume() const { return volume_; }

    // Starts the clip from its beginning, cutting off what this channel played.
    void Play();
    void Stop();
    bool IsPlaying() const;
    bool music() const { return music_; }

    void OnDestroy() override;

private:
    int Channel();

    bool music_;
    std::string clip_;
    float volume_ = 1.0f;
    int channel_ = -1;
};

} // namespace zt
