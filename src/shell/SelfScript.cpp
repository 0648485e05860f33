#include "shell/SelfScript.h"

#include "platform/Text.h"
#include "platform/World.h"

namespace zt {

void SelfScript::Awake() {
    Expose("ThisDestroy", [this] { ThisDestroy(); });
    Expose("ThisNonActive", [this] { ThisNonActive(); });
    Expose("TextFadeOut", [this] { TextFadeOut(); });
}

void SelfScript::ThisDestroy() {
    world().Destroy(gameObject());
}

void SelfScript::ThisNonActive() {
    gameObject().SetActive(false);
}

void SelfScript::TextFadeOut() {
    StartRoutine(FadeOut());
}

// Ten frames from 0.9 down: the tenth subtraction in single precision lands just below 0, and the object is
// hidden on the frame after it.
Routine SelfScript::FadeOut() {
    Text* label = gameObject().GetComponent<Text>();
    if (label == nullptr) {
        co_return;
    }
    const Ref<Text> text = label->RefAs<Text>();
    float alpha = 1.0f;
    do {
        alpha -= 0.1f;
        text->SetColor(Color::White().WithAlpha(alpha));
        co_await NextFrame(); // hiding the object cancels the routine here
        if (!text) {
            co_return;
        }
    } while (alpha > 0.0f);
    gameObject().SetActive(false);
    text->SetColor(Color::White());
}

} // namespace zt
