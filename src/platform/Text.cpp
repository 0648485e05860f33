/*
 * Turns a label's string into measured lines for a box and remembers the result. Shape returns the
 * label's own last shape while that is valid for the same box, else one kept by the world, else
 * one from ShapeAnew, which wraps, measures and shrinks the text and falls back to CutShort. The
 * text, size and wrap setters drop the remembered shape only when the value really changes. The
 * preferred sizes measure at the full font size and bypass the remembered shapes.
 */
#include "platform/Text.h"

#include "platform/GameObject.h"
#include "platform/TextLayout.h"
#include "platform/TextShapes.h"
#include "platform/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt {

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        shapedValid_ = false;
    }
}

void Text::SetFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        shapedValid_ = false;
    }
}

void Text::SetWrap(bool wrap) {
    if (wrap != wrap_) {
        wrap_ = wrap;
        shapedValid_ = false;
    }
}

// The returned reference points into shaped_, which a call with another box replaces, so it must
// not be held across calls.
const Text::Shaped& Text::Shape(float width, float height) const {
    if (shapedValid_ && shapedWidth_ == width && shapedHeight_ == height) {
        return *shaped_;
    }
    TextShapes& known = gameObject().world().textShapes();
    if (auto kept = known.Find(*this, width, height)) {
        shaped_ = std::move(kept);
    } else {
        shaped_ = ShapeAnew(width, height);
        known.Keep(*this, width, height, shaped_);
    }
    shapedValid_ = true;
    shapedWidth_ = width;
    shapedHeight_ = height;
    return *shaped_;
}

// Too long even at the smallest size it may shrink to: it is cut short with "…" after the lines that fit,
// never made smaller.
void Text::CutShort(Shaped& shaped, float width, float height, const TextMeasure& measure) const {
    // A box 100 tall with lines of 30 fits 3. At least one line is kept whatever the height, which
    // also keeps fitting - 1 below from wrapping around.
    const std::size_t fitting = std::max<std::size_t>(
        1, std::size_t(std::floor((height + 0.5f) / std::max(shaped.lineHeight, 1.0f))));
    // EllipsizeText keeps only text before the first newline, so one line replaces all of them
    // here.
    if (shaped.lines.size() <= fitting && !wrap_) {
        const std::string cut = EllipsizeText(text_, width, measure);
        shaped.lines.assign(1, cut);
        shaped.widths.assign(1, measure(cut));
        return;
    }
    if (shaped.lines.size() <= fitting) {
        return; // as wide as it may be, and as tall as the box: a word that cannot be broken
    }
    std::string rest;
    // The last line that fits is refilled from itself and everything after it: with 5 lines and 3
    // fitting, the third to fifth are joined and cut to one width.
    for (std::size_t i = fitting - 1; i < shaped.lines.size(); ++i) {
        rest += shaped.lines[i];
    }
    shaped.lines.resize(fitting);
    shaped.widths.resize(fitting);
    // The remainder is wider than the line, so what is kept of it ends in "…".
    shaped.lines.back() = EllipsizeText(rest, width, measure);
    shaped.widths.back() = measure(shaped.lines.back());
}

std::shared_ptr<const Text::Shaped> Text::ShapeAnew(float width, float height) const {
    const World& w = gameObject().world();
    auto shaped = std::make_shared<Shaped>();
    float size = fontSize_;
    for (;;) {
        const auto measure = [&w, size](std::string_view s) { return w.MeasureText(s, size); };
        const auto lines = WrapText(text_, wrap_ ? width : 0.0f, measure);
        shaped->lines.clear();
        shaped->widths.clear();
        for (const auto& l : lines) {
            shaped->lines.push_back(l.text);
            shaped->widths.push_back(l.width);
        }
        shaped->fontSize = size;
        shaped->lineHeight = ApproximateLineHeight(size) * lineSpacing_;
        const float totalHeight = shaped->lineHeight * float(shaped->lines.size());
        float widest = 0;
        for (float lw : shaped->widths) {
            widest = std::max(widest, lw);
        }
        const bool fits = totalHeight <= height + 0.5f && widest <= width + 0.5f;
        // Without best fit the first pass is final, even if the text overflows.
        if (bestFitMin_ <= 0.0f || fits || size <= bestFitMin_) {
            if (!fits && bestFitMin_ > 0.0f) {
                CutShort(*shaped, width, height, measure);
            }
            break;
        }
        // A size of 36 with a minimum of 20 tries 32, 28, 25, 22 and then 20, where the test above
        // ends the loop.
        size = std::max(bestFitMin_, std::floor(size * 0.9f));
    }
    return shaped;
}

float Text::PreferredWidth() const {
    float widest = 0;
    const World& w = gameObject().world();
    for (const auto& l :
         WrapText(text_, 0.0f, [&](std::string_view s) { return w.MeasureText(s, fontSize_); })) {
        widest = std::max(widest, l.width);
    }
    return widest;
}

float Text::PreferredHeight(float width) const {
    const World& w = gameObject().world();
    const auto lines = WrapText(text_, wrap_ ? width : 0.0f,
                                [&](std::string_view s) { return w.MeasureText(s, fontSize_); });
    // Empty text wraps to no lines but still counts as one line high.
    return ApproximateLineHeight(fontSize_) * lineSpacing_ * float(std::max<std::size_t>(1, lines.size()));
}

} // namespace zt
