#pragma once

namespace zt {

// The figures a run is rated by, with the current turn's counts they grow from: held by the battle's
// controller and kept as they are in a suspended run, so both always name the same ones.
struct RunFigures {
    int turnNum = 0;
    int totalDamage = 0;
    int tmp_turnDamage = 0;
    int turnDamage = 0;
    int tmp_combo = 0;
    int maxCombo = 0;
    int tmp_chain = 0;
    int maxChain = 0;

    friend bool operator==(const RunFigures&, const RunFigures&) = default;
};

} // namespace zt
