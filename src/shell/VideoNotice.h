#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace zt {

class GameObject;
class World;

// The short notice laid over a rewarded-video button (at its place and size) when its video is not loaded
// yet, so the button never does nothing in silence. Hidden until shown; it fades out by itself.
GameObject& BuildVideoNotice(GameObject& parent, Vec2 pos, Vec2 size);

// Shows the rewarded video when one is ready and answers true; otherwise shows `notice` (from the start of
// its fade) and answers false.
bool ShowRewardOrNotice(World& world, const Ref<GameObject>& notice);

} // namespace zt
