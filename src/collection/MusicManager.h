#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace zt {

// Background music on its own channel: the menu tune or the tune of a battle map, looping. One instance for
// the whole process; it starts the menu tune with the first screen so the menus never open in silence.
class MusicManager : public Component {
public:
    static inline Ref<MusicManager> instanceMM;

    Ref<AudioSource> audioME;

    void Awake() override;
    void Start() override;

    void MenuMusic();
    void BattleMusic(int _mapID);

private:
    void Play(const std::string& clip);
    AudioSource* Channel();
};

} // namespace zt
