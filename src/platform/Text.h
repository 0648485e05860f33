#pragma once

#include "platform/Graphic.h"
#include "platform/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace zt {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. Lines are wrapped to the rectangle's width (Japanese line-break rules) when wrapping is on.
class Text : public Graphic {
public:
    static constexpr std::uint32_t kKinds = kind::kGraphic | kind::kText;
    using KindClass = Text;
    Text() = default;
    explicit Text(std::string text, float fontSize = 40.0f) : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    // An outline drawn under the glyphs keeps text readable over pictures.
    float outline() const { return outline_; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color) {
        outline_ = width;
        outlineColor_ = color;
    }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // Shrinks the font (down to `minSize`) until the text fits the rectangle; a text too long for it even
    // then is cut short with "…" after the lines that fit.
    void SetBestFit(float minSize) { bestFitMin_ = minSize; }
    float bestFitMin() const { return bestFitMin_; }

    // Lines as they are drawn in a box of `width`, and the font size used; cached until text, size or width
    // change.
    struct Shaped {
        std::vector<std::string> lines;
        std::vector<float> widths;
        float fontSize = 0;
        float lineHeight = 0;
    };
    const Shaped& Shape(float width, float height) const;
    float PreferredWidth() const;
    float PreferredHeight(float width) const;

private:
    // Wraps and shrinks the text into the box.
    std::shared_ptr<const Shaped> ShapeAnew(float width, float height) const;
    void CutShort(Shaped& shaped, float width, float height, const TextMeasure& measure) const;

    std::string text_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
    float outline_ = 0.0f;
    Color outlineColor_ = Color::Black();
    float lineSpacing_ = 1.0f;
    float bestFitMin_ = 0.0f;

    // Shared with the world's kept shapes (TextShapes) and every label of the same text in the same box.
    mutable std::shared_ptr<const Shaped> shaped_;
    mutable bool shapedValid_ = false;
    mutable float shapedWidth_ = -1;
    mutable float shapedHeight_ = -1;
};

} // namespace zt
