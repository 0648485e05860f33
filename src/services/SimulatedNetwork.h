#pragma once

namespace zt {

// Whether the desktop's simulated outside world can be reached (the setting network_reachable); shared by the
// advertisements and the game services, and flipped by tests and scripts.
struct SimulatedNetwork {
    bool reachable = true;
};

} // namespace zt
