#include "collection/SoundManager.h"

#include "platform/GameObject.h"
#include "platform/RegisteredInstance.h"

namespace zt {

void SoundManager::Awake() {
    RegisterOrDiscard(instanceSM, *this);
}

void SoundManager::Start() {
    audioSE = gameObject().GetComponent<AudioSource>()->RefAs<AudioSource>();
}

// A screen may ask for a sound in its own start, before this one started: take the channel then.
AudioSource* SoundManager::Channel() {
    if (!audioSE) {
        if (auto* source = gameObject().GetComponent<AudioSource>()) {
            audioSE = source->RefAs<AudioSource>();
        }
    }
    return audioSE.Get();
}

void SoundManager::Play(const std::string& clip) {
    if (AudioSource* channel = Channel()) {
        channel->SetClip(clip);
        channel->Play();
    }
}

void SoundManager::SoundStop() {
    if (AudioSource* channel = Channel()) {
        channel->Stop();
    }
}

} // namespace zt
