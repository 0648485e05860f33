#pragma once

#include "platform/Component.h"

namespace zt {

// Helpers that animation events call on the object they animate.
class SelfScript : public Component {
public:
    void Awake() override;

    void ThisDestroy();
    void ThisNonActive();
    // Starts FadeOut; hiding the object any other way ends the fade with it.
    void TextFadeOut();
    Routine FadeOut();
};

} // namespace zt
