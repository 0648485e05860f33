#include "dungeon/RetirePanel.h"

#include "battle/BattleManager.h"
#include "dungeon/RatingLabels.h"

namespace zt {

void RetirePanel::OnEnable() {
    if (!battleManager) {
        return;
    }
    const BattleManager& bm = *battleManager;
    FillRatingLabels({scoreText.Get(), clearTurnText.Get(), totalDamageText.Get(), turnDamageText.Get(),
                      maxChainText.Get(), maxComboText.Get(), clearTurnScoreImage.Get(),
                      totalDamageScoreImage.Get(), turnDamageScoreImage.Get(), maxChainScoreImage.Get(),
                      maxComboScoreImage.Get(), scoreImage.Get()},
                     scoreSprites, bm.turnNum, bm.totalDamage, bm.turnDamage, bm.maxChain, bm.maxCombo);
}

} // namespace zt
