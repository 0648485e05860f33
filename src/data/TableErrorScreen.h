#pragma once

namespace zt {

class World;
struct TableLoadError;

// A full-screen notice over everything, naming the broken table and line: the game cannot run on half a
// table.
void ShowTableErrorScreen(World& world, const TableLoadError& error);

} // namespace zt
