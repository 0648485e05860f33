/*
 * Plays one looping clip at a time, the menu's or a map's, through the AudioSource on its own
 * object.
 */
#include "collection/MusicManager.h"

#include "platform/GameObject.h"
#include "platform/RegisteredInstance.h"

#include <string>

namespace zt {

void MusicManager::Awake() {
    RegisterOrDiscard(instanceMM, *this);
}

void MusicManager::Start() {
    // An instance that isn't the registered one must not start a second menu tune.
    if (!instanceMM.Is(this)) {
        return;
    }
    Channel();
    MenuMusic();
}

AudioSource* MusicManager::Channel() {
    // Looked up on first use, so playing doesn't depend on Start having run.
    if (!audioME) {
        if (auto* source = gameObject().GetComponent<AudioSource>()) {
            source->loop = true;
            audioME = source->RefAs<AudioSource>();
        }
    }
    return audioME.Get();
}

void MusicManager::MenuMusic() {
    Play("Music/Menu");
}

void MusicManager::BattleMusic(int _mapID) {
    Play("Music/" + std::to_string(_mapID));
}

void MusicManager::Play(const std::string& clip) {
    if (AudioSource* channel = Channel()) {
        channel->SetClip(clip);
        channel->Play();
    }
}

} // namespace zt
