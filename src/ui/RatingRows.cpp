/*
 * Builds the rating lines from top to bottom and hands back references to each figure and mark, so
 * a panel can fill them in later.
 */
#include "ui/RatingRows.h"

#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace zt::ui {

namespace {

// The order is fixed by RatingRows, which links rows to panel fields by index; swapping two
// captions would put figures under the wrong titles.
constexpr std::array<const char*, kRatingRowCount> kCaptions = {
    "ターン数", "総ダメージ", "最大ターンダメージ", "最大チェイン", "最大コンボ"};

} // namespace

RatingRowsBuilt BuildRatingRows(GameObject& parent, float top, const RatingRowsLook& look) {
    RatingRowsBuilt built;
    float y = top;
    for (std::size_t i = 0; i < kRatingRowCount; ++i) {
        const std::string name = kCaptions[i];
        Label(parent, name + "Caption", name, look.captionSize, {look.caption.x, y}, {look.caption.width, 60},
              kTextDim, TextAnchor::MiddleLeft);
        built.rows[i].value = Label(parent, name, "0", 40, {look.value.x, y}, {look.value.width, 60}, kText,
                                    TextAnchor::MiddleRight)
                                  .RefAs<Text>();
        built.rows[i].mark =
            Mark(parent, name + "Mark", {look.mark.x, y}, look.mark.width, look.markPicture).RefAs<Image>();
        // With top 300 and step 80 the lines sit at 300, 220, 140, 60 and -20, leaving nextY at
        // -100.
        y -= look.step;
    }
    built.nextY = y;
    return built;
}

} // namespace zt::ui
