/*
 * Announces a battle: WaveCount chooses sound and caption, enabling the component plays the sound,
 * and two methods exposed by name pass control to the battle manager.
 */
#include "battle/WaveText.h"

#include "battle/BattleManager.h"
#include "data/DungeonRules.h"

namespace zt {

void WaveText::Awake() {
    Expose("MonsterAppear", [this] { MonsterAppear(); });
    Expose("TurnStart", [this] { TurnStart(); });
}

void WaveText::WaveCount(int value) {
    waveCount = value;
    // Without a battle manager the wave is treated as an ordinary one.
    const bool last = battleManager && DungeonRules::IsLastBattle(battleManager->dungeonID, value);
    if (audioSource) {
        audioSource->SetClip(alert[last ? 1 : 0]);
    }
    if (waveCountText) {
        waveCountText->SetText(last ? "Last Battle!!" : "WAVE " + std::to_string(value));
    }
}

// WaveCount has to run before this, since it sets the clip played here.
void WaveText::OnEnable() {
    if (audioSource) {
        audioSource->Play();
    }
}

void WaveText::MonsterAppear() {
    if (battleManager) {
        battleManager->MonsterAppear();
    }
}

void WaveText::TurnStart() {
    if (battleManager) {
        battleManager->TrunStart();
    }
}

} // namespace zt
