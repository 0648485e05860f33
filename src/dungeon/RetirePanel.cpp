/*
 * Fills the rating labels from the battle's current statistics on each enable, and returns early
 * when no battle manager is set.
 */
#include "dungeon/RetirePanel.h"

#include "battle/BattleManager.h"
#include "dungeon/RatingLabels.h"

namespace zt {

void RetirePanel::OnEnable() {
    if (!battleManager) {
        return;
    }
    const BattleManager& bm = *battleManager;
    FillRatingLabels(RatingLabelsOf(*this), scoreSprites, bm.turnNum, bm.totalDamage, bm.turnDamage,
                     bm.maxChain, bm.maxCombo);
}

} // namespace zt
