#pragma once

#include "platform/Component.h"

namespace zt {

// The privacy-policy button: opens the policy page (an address from the settings) in the browser.
class PolicyLink : public Component {
public:
    void PolicyPage();
};

} // namespace zt
