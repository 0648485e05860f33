/*
 * Maps the game's channel numbers onto SDL_mixer, with separate paths for effects and music. Clips
 * are loaded on first use and kept by path until the device is destroyed, so later plays only look
 * them up. The channel that last started music owns the shared stream, and that ownership decides
 * whether stopping, volume changes and playing queries apply to it. Volumes are stored per channel
 * and combined with a master volume whenever either changes.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlSession.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// A master of 0.5 and a channel volume of 0.5 give 0.25, which is 32 on the mixer's scale of 128.
// Products outside 0 to 1 are clamped.
int MixerVolume(float master, float volume) {
    return int(std::lround(std::clamp(master * volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME)));
}

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::shared_ptr<SdlSession> session,
                                         std::shared_ptr<ResourceSlot> slot, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Info(std::string("no sound: ") + Mix_GetError());
        // No object exists yet whose destructor would clean up, so the earlier steps are undone
        // here in reverse order.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudio>(std::move(session), std::move(slot), log);
}

SdlAudio::SdlAudio(std::shared_ptr<SdlSession> session, std::shared_ptr<ResourceSlot> slot, Log& log)
    : session_(std::move(session)), slot_(std::move(slot)), log_(log) {
    Mix_AllocateChannels(0); // the mixer's default channels would only sit unused
}

SdlAudio::~SdlAudio() {
    // Playback stops first, then the clips are freed while the mixer is still open, and only then
    // are the device and the audio subsystem shut down.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    effects_.clear();
    songs_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The pointer leads into a vector, so it must not be kept across CreateChannel.
const SdlAudio::Channel* SdlAudio::Find(int channel) const {
    return channel >= 0 && std::size_t(channel) < channels_.size() ? &channels_[std::size_t(channel)]
                                                                   : nullptr;
}

int SdlAudio::CreateChannel(bool music) {
    Channel c{music, 1.0f, -1};
    if (!music) {
        // Mixer numbers count effects channels only. Creating effect, music, effect returns 0, 1
        // and 2, with mixer numbers 0, -1 and 1.
        c.mixer = mixerChannels_++;
        Mix_AllocateChannels(mixerChannels_);
    }
    channels_.push_back(c);
    const int index = int(channels_.size()) - 1;
    ApplyVolume(index);
    return index;
}

std::optional<std::string> SdlAudio::ClipBytes(const std::string& path) {
    if (slot_->resources == nullptr) {
        log_.WarningOnce("audio-early:" + path, "sound played before the resources exist: " + path);
        return std::nullopt;
    }
    Resources& resources = *slot_->resources;
    if (!resources.AudioFile(path)) {
        return std::nullopt; // logged once by the resources
    }
    return resources.Bytes(path, Resources::AudioExtensions());
}

Mix_Chunk* SdlAudio::Effect(const std::string& path) {
    if (const auto found = effects_.find(path); found != effects_.end()) {
        return found->second.get();
    }
    ChunkPtr chunk;
    if (const auto bytes = ClipBytes(path)) {
        // A chunk is decoded completely while loading, so the bytes may go right after.
        chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1));
        if (!chunk) {
            log_.WarningOnce("sound:" + path, "sound unreadable: " + path + " (" + Mix_GetError() + ")");
        }
    }
    return effects_.emplace(path, std::move(chunk)).first->second.get();
}

Mix_Music* SdlAudio::Music(const std::string& path) {
    // The entry is made before loading, so its mere presence means the path was tried, and a
    // failed song is not read again.
    const auto [found, fresh] = songs_.try_emplace(path);
    Song& song = found->second;
    if (!fresh) {
        return song.music.get();
    }
    // Loaded in place: the stream reads the bytes where they stay, in the map's node.
    if (auto bytes = ClipBytes(path)) {
        // The bytes move into the map before the stream is opened on them; opened on the local
        // copy, it would read freed memory once this function returns.
        song.bytes = std::move(*bytes);
        song.music.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(song.bytes.data(), int(song.bytes.size())), 1));
        if (!song.music) {
            log_.WarningOnce("sound:" + path, "music unreadable: " + path + " (" + Mix_GetError() + ")");
        }
    }
    return song.music.get();
}

void SdlAudio::Play(int channel, const std::string& clipPath, bool loop) {
    const Channel* c = Find(channel);
    if (c == nullptr) {
        return;
    }
    if (c->music) {
        Mix_Music* music = Music(clipPath);
        // Music that cannot be loaded leaves the current song and its owner alone, whereas an
        // effects channel is silenced even when its new clip is missing.
        if (music == nullptr) {
            return;
        }
        // Ownership is taken before the volume is applied, because ApplyVolume ignores a music
        // channel while another one owns the stream.
        musicOwner_ = channel;
        ApplyVolume(channel);
        // Here the number counts plays, so 1 means once; Mix_PlayChannel below counts extra
        // repeats, so there 0 means once. In both, -1 loops without end.
        Mix_PlayMusic(music, loop ? -1 : 1);
        return;
    }
    Mix_Chunk* chunk = Effect(clipPath);
    Mix_HaltChannel(c->mixer);
    if (chunk != nullptr) {
        Mix_PlayChannel(c->mixer, chunk, loop ? -1 : 0);
    }
}

void SdlAudio::Stop(int channel) {
    const Channel* c = Find(channel);
    if (c == nullptr) {
        return;
    }
    if (!c->music) {
        // A music channel that has lost the stream to another must not silence the new owner's
        // song.
        Mix_HaltChannel(c->mixer);
    } else if (musicOwner_ == channel) {
        Mix_HaltMusic();
        musicOwner_ = -1;
    }
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (Find(channel) == nullptr) {
        return;
    }
    // Stored even for a music channel without the stream; Play applies it when that channel takes
    // over.
    channels_[std::size_t(channel)].volume = volume;
    ApplyVolume(channel);
}

bool SdlAudio::IsPlaying(int channel) const {
    const Channel* c = Find(channel);
    if (c == nullptr) {
        return false;
    }
    if (c->music) {
        // The mixer only knows that some music plays, so the owner check tells whose it is.
        // Ownership outlasts a song that ends by itself, hence the second test.
        return musicOwner_ == channel && Mix_PlayingMusic() != 0;
    }
    return Mix_Playing(c->mixer) != 0;
}

void SdlAudio::SetMasterVolumes(float music, float effects) {
    musicMaster_ = music;
    effectsMaster_ = effects;
    for (int c = 0; c < int(channels_.size()); ++c) {
        ApplyVolume(c);
    }
}

void SdlAudio::ApplyVolume(int channel) const {
    const Channel& c = channels_[std::size_t(channel)];
    if (!c.music) {
        Mix_Volume(c.mixer, MixerVolume(effectsMaster_, c.volume));
    } else if (musicOwner_ == channel || musicOwner_ < 0) {
        Mix_VolumeMusic(MixerVolume(musicMaster_, c.volume)); // one stream: its owner's volume rules
    }
}

} // namespace zt
