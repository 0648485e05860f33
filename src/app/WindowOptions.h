#pragma once

#include "platform/sdl/SdlPlatform.h"

namespace zt {

struct Settings;

// The window `zartuga play` asks for with these settings (offscreen: the same, drawn into a picture).
SdlOptions WindowOptionsFrom(const Settings& s, bool offscreen);

} // namespace zt
