#pragma once

#include "platform/Component.h"

namespace zt {

class GameObject;

// Who made the game and what it is built with, each library with its licence. Closes with its button or
// Escape.
class CreditPanel : public Component {
public:
    void Awake() override;
    void Close();
};

// Builds the panel (hidden) under `parent` and returns its object.
GameObject& BuildCreditPanel(GameObject& parent);

} // namespace zt
