#pragma once

#include "app/CommandLine.h"
#include "platform/sdl/SdlPlatform.h"

namespace zt {

class GameHost;
struct Settings;

// A second copy of the game on one data folder would write over the first one's saves: says so on stderr.
bool RefusedAsSecondCopy(const GameHost& host);
SdlOptions WindowOptionsFrom(const Settings& s, bool offscreen);
// The game in its window (or the browser's page) until it is closed; the exit code.
int PlayWindow(const CommandLine& cl);

} // namespace zt
