#pragma once

#include "dungeon/ScoreRating.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace zt {

class BattleManager;

// The interim score of the running battle, shown in the retire confirmation. Computes every time it is shown.
class RetirePanel : public Component {
public:
    Ref<BattleManager> battleManager;
    Ref<Text> scoreText;
    Ref<Text> clearTurnText;
    Ref<Text> totalDamageText;
    Ref<Text> turnDamageText;
    Ref<Text> maxChainText;
    Ref<Text> maxComboText;
    Ref<Image> clearTurnScoreImage;
    Ref<Image> totalDamageScoreImage;
    Ref<Image> turnDamageScoreImage;
    Ref<Image> maxChainScoreImage;
    Ref<Image> maxComboScoreImage;
    Ref<Image> scoreImage;
    ScoreSprites scoreSprites;

    const std::string& RankCheck(float _score) const {
        return scoreSprites.rank[ScoreRating::RankSlot(_score)];
    }
    const std::string& ScoreCheck(float _score) const {
        return scoreSprites.band[ScoreRating::BandSlot(_score)];
    }

    void OnEnable() override;
};

} // namespace zt
