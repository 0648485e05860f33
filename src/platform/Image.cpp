/*
 * Gives an image's rectangle the pixel size of its picture.
 */
#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace zt {

void Image::SetNativeSize() {
    const auto& info = world().resources().Picture(picture_);
    RectTransform& r = gameObject().rect();
    // Joined anchors span none of the parent, so its size plays no part.
    r.anchorMax = r.anchorMin;
    r.sizeDelta = {float(info.width), float(info.height)};
}

} // namespace zt
