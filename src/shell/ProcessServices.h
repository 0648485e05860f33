#pragma once

namespace zt {

class World;

// The objects of the first screen that live for the whole process: the table holders and their loader, the
// profile, the run log, sound and music. Built in this order so that the loader starts before the profile,
// which needs the cards. Entering the first screen again builds them again; the newcomers remove themselves.
void BuildProcessServices(World& world);

} // namespace zt
