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
    const int channel = inner_->CreateChannel(music);
    if (channel >= 0) {
        music_.resize(std::max(music_.size(), std::size_t(channel) + 1), false);
        music_[std::size_t(channel)] = music;
    }
    return channel;
}

void WebAudio::Play(int channel, const std::string& clipPath, bool loop) {
    std::erase_if(waiting_, [channel](const Waiting& w) { return w.channel == channel; });
    const bool music = channel >= 0 && std::size_t(channel) < music_.size() && music_[std::size_t(channel)];
    if (music && StreamComing(clipPath.c_str()) != 0) {
        inner_->Stop(channel);
        waiting_.push_back({channel, clipPath, loop});
        return;
    }
    inner_->Play(channel, clipPath, loop);
}

void WebAudio::Stop(int channel) {
    std::erase_if(waiting_, [channel](const Waiting& w) { return w.channel == channel; });
    inner_->Stop(channel);
}

bool WebAudio::IsPlaying(int channel) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [channel](const Waiting& w) { return w.channel == channel; }) ||
           inner_->IsPlaying(channel);
}

void WebAudio::StartArrived() {
    for (std::size_t i = 0; i < waiting_.size();) {
        if (StreamComing(waiting_[i].clip.c_str()) == 0) {
            const Waiting w = waiting_[i];
            waiting_.erase(waiting_.begin() + std::ptrdiff_t(i));
            inner_->Play(w.channel, w.clip, w.loop);
        } else {
            ++i;
        }
    }
}

} // namespace zt
