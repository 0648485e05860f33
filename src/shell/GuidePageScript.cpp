#include "shell/GuidePageScript.h"

#include "platform/GameObject.h"

namespace zt {

void GuidePageScript::OnEnable() {
    if (fill_) {
        // Cleared first, so a page shown again while it fills is never filled twice.
        const auto fill = std::move(fill_);
        fill_ = nullptr;
        fill(gameObject());
    }
}

} // namespace zt
