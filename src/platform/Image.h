#pragma once

#include "platform/Graphic.h"

#include <string>

namespace zt {

// A picture by resource path, tinted by the colour; without a picture it fills its rectangle with the colour.
// A sliced picture keeps its corners (`border` pixels) unscaled, for panels and buttons of any size.
// A picture path always means the same pixels, for the life of the process: the backends decode a path once
// and keep it, and the retained renderer tells a frame that repeats by its calls, paths and not pixels
// compared (sdl/SdlRetainedRenderer). A picture whose pixels changed under the same path would never be
// drawn; a new look is a new path.
class Image : public Graphic {
public:
    static constexpr std::uint32_t kKinds = kind::kGraphic | kind::kImage;
    using KindClass = Image;
    enum class Fit { Stretch, PreserveAspect };

    Image() = default;
    explicit Image(std::string picture) : picture_(std::move(picture)) {}

    const std::string& picture() const { return picture_; }
    // `path` names fixed pixels (above): another look, another path.
    void SetPicture(std::string path) { picture_ = std::move(path); }
    // Sizes the rectangle to the picture's own pixel size.
    void SetNativeSize();

    Fit fit() const { return fit_; }
    void SetFit(Fit fit) { fit_ = fit; }
    float border() const { return border_; }
    void SetSliced(float borderPixels) { border_ = borderPixels; }
    // Rounded corners for pictureless fills, in canvas units.
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r; }
    // Drawn this much inside the object's rectangle on each side, which still takes the pointer: a small
    // button with a target a thumb can hit.
    Vec2 inset() const { return inset_; }
    void SetInset(Vec2 inset) { inset_ = inset; }

private:
    std::string picture_;
    Fit fit_ = Fit::Stretch;
    float border_ = 0.0f;
    float cornerRadius_ = 0.0f;
    Vec2 inset_;
};

} // namespace zt
