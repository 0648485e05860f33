#pragma once

#include "platform/Component.h"

namespace zt {

// An effect plays once. Its clip would start over if its parent were hidden and shown again (the enemy view
// between waves), calling its relays a second time, so hiding it removes it instead.
class OneShotEffect : public Component {
public:
    void OnDisable() override;
};

} // namespace zt
