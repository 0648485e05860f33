#pragma once

#include <string>
#include <vector>

namespace zt {

class BattleManager;

// What must hold whenever the battle waits for the player: AP equals the cards in the hand, the holder holds
// at most one card, no card lies on the field unless one is resolving, play is open only in the play phase,
// and the player's gold is never negative. Returns one line per broken rule.
std::vector<std::string> CheckBattleInvariants(const BattleManager& bm);

} // namespace zt
