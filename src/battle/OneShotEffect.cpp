/*
 * Destroys the whole object, not just this component, once disabled.
 */
#include "battle/OneShotEffect.h"

#include "platform/World.h"

namespace zt {

void OneShotEffect::OnDisable() {
    world().Destroy(gameObject());
}

} // namespace zt
