#pragma once

#include <ostream>

namespace zt {

class GameHost;

// Brings every screen into each state the shots picture (its panels open) and lists every shown text and
// reachable target under the phone floors (LayoutFloors), one line each with the state and the object's path.
// Returns the exit code: 0 when there are none, 1 when there are (or a state could not be shown),
// kTablesRefused when the tables did not load (told on `err`). The host's world is booted and measures with
// the real font.
int CheckLayout(GameHost& host, std::ostream& out, std::ostream& err);

} // namespace zt
