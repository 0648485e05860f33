#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <array>
#include <string>

namespace zt {

class BattleManager;

// The wave banner's relay: its label, its alert sound, and the calls its animation makes.
class WaveText : public Component {
public:
    Ref<BattleManager> battleManager;
    Ref<AudioSource> audioSource;
    std::array<std::string, 2> alert{"Sound/Alert", "Sound/LastAlert"};
    Ref<Text> waveCountText;
    int waveCount = 0;

    void WaveCount(int value);
    int WaveCount() const { return waveCount; }

    void Awake() override;
    void OnEnable() override;
    void MonsterAppear();
    void TurnStart();
};

} // namespace zt
