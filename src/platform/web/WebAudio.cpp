/*
 * Keeps channel numbers and volumes of its own in front of the real audio output, which exists
 * only once the first Tick() has opened it. Whatever was set before then is replayed into it by
 * Open(). Music that cannot start yet is queued in waiting_, and Tick() starts it when its clip is
 * no longer on its way.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>
#include <emscripten.h>

namespace zt {

namespace {

// clang-format off
EM_JS(int, StreamComing, (const char* resource), {
    return Module.zartugaStream && Module.zartugaStream.coming(UTF8ToString(resource)) ? 1 : 0;
});
// clang-format on

} // namespace

int WebAudio::CreateChannel(bool music) {
    // The returned number is an index into channels_, which never shrinks, so it stays valid when
    // inner_ appears later.
    channels_.push_back({music, 1.0f, inner_ ? inner_->CreateChannel(music) : -1});
    return int(channels_.size()) - 1;
}

void WebAudio::Play(int channel, const std::string& clipPath, bool loop) {
    if (channel < 0 || std::size_t(channel) >= channels_.size()) {
        return;
    }
    // A new request replaces the one waiting on this channel, so an old tune cannot start later
    // over the new one.
    std::erase_if(waiting_, [channel](const Waiting& w) { return w.channel == channel; });
    const Channel& c = channels_[std::size_t(channel)];
    const bool notOpenYet = !inner_ && open_;
    if (c.music && (notOpenYet || (inner_ && StreamComing(clipPath.c_str()) != 0))) {
        if (inner_) {
            // Without this the previous music would play on until the new clip comes.
            inner_->Stop(c.inner);
        }
        waiting_.push_back({channel, clipPath, loop});
        return;
    }
    if (inner_) {
        inner_->Play(c.inner, clipPath, loop);
    }
}

void WebAudio::Stop(int channel) {
    std::erase_if(waiting_, [channel](const Waiting& w) { return w.channel == channel; });
    if (inner_ && channel >= 0 && std::size_t(channel) < channels_.size()) {
        inner_->Stop(channels_[std::size_t(channel)].inner);
    }
}

void WebAudio::SetVolume(int channel, float volume) {
    if (channel < 0 || std::size_t(channel) >= channels_.size()) {
        return;
    }
    channels_[std::size_t(channel)].volume = volume;
    if (inner_) {
        inner_->SetVolume(channels_[std::size_t(channel)].inner, volume);
    }
}

bool WebAudio::Waits(int channel) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [channel](const Waiting& w) { return w.channel == channel; });
}

bool WebAudio::IsPlaying(int channel) const {
    if (Waits(channel)) {
        return true;
    }
    return inner_ && channel >= 0 && std::size_t(channel) < channels_.size() &&
           inner_->IsPlaying(channels_[std::size_t(channel)].inner);
}

void WebAudio::SetMasterVolumes(float music, float effects) {
    musicMaster_ = music;
    effectsMaster_ = effects;
    if (inner_) {
        inner_->SetMasterVolumes(music, effects);
    }
}

void WebAudio::Open() {
    // A moved-from std::function may still test as set; the null below makes Tick() open only once
    // and stops Play() queuing music after a failed opening.
    Opener open = std::move(open_);
    open_ = nullptr;
    inner_ = open();
    if (!inner_) {
        waiting_.clear(); // no sound in this browser: nothing will ever play
        return;
    }
    inner_->SetMasterVolumes(musicMaster_, effectsMaster_);
    for (Channel& c : channels_) {
        c.inner = inner_->CreateChannel(c.music);
        inner_->SetVolume(c.inner, c.volume);
    }
}

void WebAudio::Tick() {
    if (open_) {
        Open();
    }
    for (std::size_t i = 0; i < waiting_.size();) {
        if (StreamComing(waiting_[i].clip.c_str()) == 0) {
            // Copied first, since erase shifts the later entries down; i stays to look at the one
            // that took its place.
            const Waiting w = waiting_[i];
            waiting_.erase(waiting_.begin() + std::ptrdiff_t(i));
            inner_->Play(channels_[std::size_t(w.channel)].inner, w.clip, w.loop);
        } else {
            ++i;
        }
    }
}

} // namespace zt
