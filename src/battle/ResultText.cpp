/*
 * Counts the remaining seconds down and destroys the object at zero.
 */
#include "battle/ResultText.h"

#include "platform/World.h"

namespace zt {

void ResultText::Update(float dt) {
    deleteTime -= dt;
    if (deleteTime <= 0.0f) {
        world().Destroy(gameObject());
    }
}

} // namespace zt
