/*
 * Turns the settings into the options SdlPlatform::Open takes.
 */
#include "app/WindowOptions.h"

#include "app/Settings.h"

namespace zt {

SdlOptions WindowOptionsFrom(const Settings& s, bool offscreen) {
    SdlOptions o;
    o.title = "ザルトゥーガ";
    o.width = s.window_width;
    o.height = s.window_height;
    o.fullscreen = s.fullscreen;
    o.fontPath = s.font_path;
    o.offscreen = offscreen;
    // screenWidth and screenHeight keep their defaults here; OffscreenOptions sets them
    // afterwards.
    return o;
}

} // namespace zt
