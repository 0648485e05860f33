#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

#include <array>

namespace zt {

class GameObject;

// The tutorial battle's hints: each one appears once, when the player first meets what it explains, by
// watching what the screen shows. The battle itself knows nothing of them.
class TutorialHints : public Component {
public:
    TutorialHints() { WantFrames(); }

    Ref<GameObject> bubble;
    Ref<Text> bubbleText;

    void Update(float dt) override;

private:
    enum Hint { DrawChain, Guess, Ap, Holder, Combo, EnemyTurn, Reward, Count };
    bool Visible(const char* path) const;
    void Show(Hint hint, const char* text);

    std::array<bool, Count> shown_{};
    float hideIn_ = 0.0f;
};

void BuildTutorialHints(GameObject& canvas);

} // namespace zt
