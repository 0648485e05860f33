#pragma once

#include <ostream>

namespace zt {

class GameHost;

// Loads the content tables the way the game does and checks every rule the screens rely on. Prints a summary
// and one line per problem; returns the number of problems (0: all good).
int CheckContent(GameHost& host, std::ostream& out);

} // namespace zt
