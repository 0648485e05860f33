#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace zt {

class GameObject;

// The name the player goes by on the leaderboard, put together from a title and a name with big arrow
// buttons: the engine has no text field, and a choice plays the same with a thumb, a mouse or the keys,
// needs no input method for Japanese and can never make a name the board would refuse. A name of the
// player's own can still be written into settings.json (player_name). Opened from the settings panel.
class NamePanel : public Component {
public:
    static const std::vector<std::string>& Titles();
    static const std::vector<std::string>& Names();

    Ref<Text> previewText;
    Ref<Text> titleText;
    Ref<Text> nameText;
    Ref<Text> statusText;

    void Awake() override;
    void OnEnable() override;

    void StepTitle(int step);
    void StepName(int step);
    std::string Chosen() const;
    // Keeps the name in the settings and hands it to the game services; the status line tells how it went.
    void Decide();
    void Close();

private:
    void Refresh();

    std::size_t title_ = 0;
    std::size_t name_ = 0;
};

// Builds the panel (hidden) under `parent` and returns its object.
GameObject& BuildNamePanel(GameObject& parent);

} // namespace zt
