#pragma once

#include <ostream>

namespace zt {

class GameHost;

// Brings every screen into each state the shots picture (its panels open) and lists every shown text and
// reachable target under the phone floors (LayoutFloors), one line each with the state and the object's path.
// Returns how many there are (0: the layout passes). The host's world is booted and measures with the real
// font.
int CheckLayout(GameHost& host, std::ostream& out);

} // namespace zt
