#pragma once

#include "platform/GameObject.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

#include <array>
#include <cstddef>
#include <string>

namespace zt::ui {

// The five figures a run is rated by, in the order every rating panel lists them.
inline constexpr std::size_t kRatingRowCount = 5;

// Where a panel puts its rating lines: the caption on the left, the figure right-aligned beside it, the
// figure's mark after it (each at `x`, `width` wide; the mark square), one line every `step` down from the
// top.
struct RatingRowsLook {
    struct Column {
        float x = 0;
        float width = 0;
    };
    float captionSize = 34;
    Column caption;
    Column value;
    Column mark;
    std::string markPicture;
    float step = 0;
};

struct RatingRow {
    Ref<Text> value;
    Ref<Image> mark;
};

struct RatingRowsBuilt {
    std::array<RatingRow, kRatingRowCount> rows;
    float nextY = 0; // where a line after the five goes
};

// Each line is three children of `parent`, named after its caption: "<caption>Caption", "<caption>" (the
// figure, "0") and "<caption>Mark".
RatingRowsBuilt BuildRatingRows(GameObject& parent, float top, const RatingRowsLook& look);

// The same, linked to a panel's fields, which every rating panel names alike; returns where a next line goes.
template <class Panel> float RatingRows(GameObject& parent, Panel& p, float top, const RatingRowsLook& look) {
    const RatingRowsBuilt built = BuildRatingRows(parent, top, look);
    p.clearTurnText = built.rows[0].value;
    p.clearTurnScoreImage = built.rows[0].mark;
    p.totalDamageText = built.rows[1].value;
    p.totalDamageScoreImage = built.rows[1].mark;
    p.turnDamageText = built.rows[2].value;
    p.turnDamageScoreImage = built.rows[2].mark;
    p.maxChainText = built.rows[3].value;
    p.maxChainScoreImage = built.rows[3].mark;
    p.maxComboText = built.rows[4].value;
    p.maxComboScoreImage = built.rows[4].mark;
    return built.nextY;
}

} // namespace zt::ui
