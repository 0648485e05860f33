#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Slider.h"
#include "platform/Text.h"

#include <array>

namespace zt {

class GameObject;

// The player's comfort settings, reachable from every menu screen's header: music and effect volumes, battle
// speed, fullscreen and the name on the leaderboard. Every change applies at once and is kept in
// settings.json.
class SettingsPanel : public Component {
public:
    static constexpr float kVolumeStep = 0.1f;

    Ref<Slider> musicSlider;
    Ref<Text> musicText;
    Ref<Slider> effectsSlider;
    Ref<Text> effectsText;
    std::array<Ref<Button>, 3> speedButtons; // 1x, 2x, 4x
    Ref<Text> fullscreenText;
    Ref<Text> nameText;        // the name on the leaderboard
    Ref<GameObject> namePanel; // where it is changed

    void Awake() override;
    void OnEnable() override;

    void ChangeMusic(float delta);
    void ChangeEffects(float delta);
    void SetSpeed(int speed);
    void ToggleFullscreen();
    void OpenNamePanel();
    void Close();

private:
    void Refresh();
};

// Builds the panel (hidden) under `parent` and returns its object.
GameObject& BuildSettingsPanel(GameObject& parent);

} // namespace zt
