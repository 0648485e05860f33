#pragma once

namespace zt {

class World;

// The battle screen: enemy, player, draw panel, hand, holder, field, banners, popups, reward, result, retire
// and score panels, all linked into the BattleManager's fields. The tutorial battle is the same screen with
// hints.
void BuildBattleScene(World& world);
void BuildTutorialBattleScene(World& world);

} // namespace zt
