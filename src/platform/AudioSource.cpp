/*
 * Creates the output channel when Play first needs it and keeps its number for later calls; a
 * volume set earlier is stored and applied on creation.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/World.h"

namespace zt {

int AudioSource::Channel() {
    if (channel_ < 0) {
        channel_ = world().audio().CreateChannel(music_);
        world().audio().SetVolume(channel_, volume_);
    }
    return channel_;
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    if (channel_ >= 0) {
        world().audio().SetVolume(channel_, v);
    }
}

void AudioSource::Play() {
    if (!clip_.empty()) {
        world().audio().Play(Channel(), clip_, loop);
    }
}

void AudioSource::Stop() {
    // Without a channel nothing has been played yet, so there is nothing to stop.
    if (channel_ >= 0) {
        world().audio().Stop(channel_);
    }
}

bool AudioSource::IsPlaying() const {
    return channel_ >= 0 && world().audio().IsPlaying(channel_);
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace zt
