#pragma once

#include "services/BoardListing.h"

#include <cstddef>

namespace zt {

class Button;
class GameObject;
class OnlineBoardPanel;
class OnlineGameServices;

// The online leaderboard's layout, kept in this file alone. Targets are sized for a thumb: every button is at
// least 130 layout pixels tall (44 CSS pixels on a 390 pixel wide phone is about 122).
OnlineBoardPanel& BuildOnlineBoardScreen(GameObject& panel, OnlineGameServices& services);

// One row of the list: "Rank", "Name" and "Floor" labels; the player's own row in the highlight colour.
GameObject& AddOnlineBoardRow(GameObject& content, std::size_t index, const BoardRecord& record, bool mine);
// The chosen tab stands out; the others look like plain buttons.
void MarkBoardTab(Button& tab, bool chosen);

} // namespace zt
