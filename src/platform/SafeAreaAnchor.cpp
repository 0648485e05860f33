/*
 * Moves the object's y from its built offset inward by the screen's inset.
 */
#include "platform/SafeAreaAnchor.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <utility>

namespace zt {

void SafeAreaAnchor::Apply() {
    const ScreenShape& screen = world().screen();
    const float y = edge_ == Edge::Top ? offset_ - screen.safeTop : offset_ + screen.safeBottom;
    // The non-const rect() marks the layout stale, so an unchanged y must not reach it.
    if (std::as_const(gameObject()).rect().anchoredPosition.y != y) {
        gameObject().rect().anchoredPosition.y = y;
    }
}

} // namespace zt
