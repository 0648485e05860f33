#pragma once

#include "app/CommandLine.h"

namespace zt {

class GameHost;

// A second copy of the game on one data folder would write over the first one's saves: says so on stderr.
bool RefusedAsSecondCopy(const GameHost& host);
// The game in its window (or the browser's page) until it is closed; the exit code.
int PlayWindow(const CommandLine& cl);

} // namespace zt
