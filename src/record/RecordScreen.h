#pragma once

namespace zt {

class World;

// The scene "Record": the run log's totals, charts and most used cards, the list of runs and a run's detail,
// with the header and the menu bar.
void BuildRecordScene(World& world);

} // namespace zt
