#pragma once

#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace zt {

class GameObject;
struct RunRecord;

// The record screen's charts, drawn with the engine's own strokes, fills and labels in the game's palette.
// A chart is built into an empty "Plot" object: guide lines with their values down the left, the data over
// them, and labels under the columns.

// What a run is to the record screen: kind 0 the normal dungeon, 1 the ranking dungeon, 2 the day's
// challenge.
int RunKind(const RunRecord& run);
// The colours every chart tells the kinds apart by.
Color DungeonColor(int kind);

// The value axis for data up to `highest`: a step of 10, 20, 50, 100, 200, 500... that keeps to five guide
// lines or so, and the top rounded up to whole steps.
struct ChartAxis {
    int top = 10;
    int step = 10;
};
ChartAxis AxisFor(int highest);

// Guide lines at every step from 0 to the top, each with its value at the left edge.
void ChartGuides(GameObject& plot, const ChartAxis& axis);

struct ChartBar {
    int value = 0;
    int dungeon = 0;   // the run's kind (RunKind)
    bool best = false; // a star over the bar
};

// One bar per entry, left to right, in the plot's width; "Bars/<i>".
void ChartBars(GameObject& plot, const std::vector<ChartBar>& bars, int top);

// A line through `values` at evenly spaced columns, with a dot on each; columns whose value is 0 break the
// line.
void ChartLine(GameObject& plot, const std::string& name, const std::vector<int>& values, int top,
               Color color);

// Labels under evenly spaced columns.
void ChartColumnLabels(GameObject& plot, const std::vector<std::string>& labels);

} // namespace zt
