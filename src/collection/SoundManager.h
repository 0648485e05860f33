#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"

#include <string>

namespace zt {

// The game's sound effects on one channel: each named operation plays its clip from the start and cuts off
// the one before it. One instance for the whole process.
class SoundManager : public Component {
public:
    static inline Ref<SoundManager> instanceSM;

    Ref<AudioSource> audioSE;

    void Awake() override;
    void Start() override;

    void Dead() { Play("Sound/Dead"); }
    void Warning() { Play("Sound/Warning"); }
    void LevelUpdate() { Play("Sound/Update"); }
    void Select() { Play("Sound/Select"); }
    void Equip() { Play("Sound/Equip"); }
    void Cancel() { Play("Sound/Cancel"); }
    void Cash() { Play("Sound/Cash"); }
    void SoulGet() { Play("Sound/SoulGet"); }
    void Clear() { Play("Sound/Clear"); }
    void GameOver() { Play("Sound/GameOver"); }
    void NextMap() { Play("Sound/NextMap"); }
    void Gain() { Play("Sound/Gain"); }
    void SoundStop();

private:
    void Play(const std::string& clip);
    AudioSource* Channel();
};

} // namespace zt
