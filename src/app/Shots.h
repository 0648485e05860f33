#pragma once

#include <string>
#include <vector>

namespace zt {

class GameHost;
class SdlPlatform;

// Renders screens offscreen into FOLDER/NAME.png: the asked names, or every screen and panel state. Returns
// the exit code.
int TakeShots(GameHost& host, SdlPlatform& platform, const std::string& folder,
              const std::vector<std::string>& names);

} // namespace zt
