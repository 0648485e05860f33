/*
 * Builds the record screen's charts as child objects of a plot whose origin is its centre. AxisFor
 * picks the top value and step first; the guides, bars and lines must then be given that same top,
 * or the data will not match the printed values. Strokes are placed in fractions of the plot,
 * while bars and labels are placed in its own units measured from the centre. RunKind and
 * DungeonColor give the kinds one set of numbers and colours throughout.
 */
#include "record/RecordCharts.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Polyline.h"
#include "platform/Text.h"
#include "record/RunRecord.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <cstdint>

namespace zt {

namespace {

constexpr float kGuideLabelWidth = 70.0f;
constexpr float kLabelSize = ui::kMinTextSize;

Vec2 PlotSize(const GameObject& plot) {
    return plot.rect().sizeDelta;
}

// In a plot 400 wide with 4 columns the centres are -150, -50, 50 and 150. The count must not be
// 0.
float ColumnCenter(std::size_t i, std::size_t count, float width) {
    return -width * 0.5f + width * (float(i) + 0.5f) / float(count);
}

// A child that covers the plot exactly, for strokes given in fractions of the plot.
GameObject& Cover(GameObject& plot, const std::string& name) {
    GameObject& o = ui::Node(plot, name, {0, 0}, PlotSize(plot));
    return o;
}

} // namespace

// Daily is asked first, so a day's challenge is kind 2 whatever Ranked says.
int RunKind(const RunRecord& run) {
    return run.Daily() ? 2 : (run.Ranked() ? 1 : 0);
}

Color DungeonColor(int kind) {
    return kind == 2 ? ui::kGreen : (kind == 1 ? ui::kBlue : ui::kAccent);
}

// A highest of 130 moves the step from 10 through 20 to 50, since 130 is within 5 * 50, and the
// top becomes 150. A highest of 0 still gives a top of 10, so the charts can divide by it.
ChartAxis AxisFor(int highest) {
    // A file may hold any reach; the axis stops at a billion rather than overflow.
    const std::int64_t high = std::clamp(highest, 0, 1'000'000'000);
    std::int64_t step = 10;
    for (int k = 0; high > 5 * step; ++k) {
        // The 5/2 turn comes when the step is 20, 200 and so on; multiplying first keeps it in
        // whole numbers.
        step = k % 3 == 1 ? step * 5 / 2 : step * 2; // 10, 20, 50, 100, 200, 500...
    }
    const std::int64_t top = std::max<std::int64_t>(step, (high + step - 1) / step * step);
    return {int(top), int(step)};
}

void ChartGuides(GameObject& plot, const ChartAxis& axis) {
    const Vec2 size = PlotSize(plot);
    GameObject& guides = Cover(plot, "Guides");
    const int top = axis.top;
    // The step is held to at least 1, as a step of 0 would never end the loop. The top must be
    // above 0 because the heights are divided by it.
    for (int v = 0; v <= top; v += std::max(1, axis.step)) {
        const float y = float(v) / float(top);
        auto& line = ui::Node(guides, "Line" + std::to_string(v), {0, 0}, size).AddComponent<Polyline>();
        line.SetPoints({{0, y}, {1, y}});
        line.SetThickness(v == 0 ? 4.0f : 2.0f);
        line.SetColor(v == 0 ? ui::kTextDim : ui::kPanelLight);
        // The label needs the line's height in plot units: in a plot 400 high with a top of 40,
        // the value 20 lands at 0, the middle.
        Text& label = ui::Label(guides, "Value" + std::to_string(v), std::to_string(v), kLabelSize,
                                {-size.x * 0.5f - kGuideLabelWidth * 0.5f - 8, -size.y * 0.5f + y * size.y},
                                {kGuideLabelWidth, 40}, ui::kTextDim, TextAnchor::MiddleRight);
        label.SetWrap(false);
    }
}

void ChartBars(GameObject& plot, const std::vector<ChartBar>& bars, int top) {
    const Vec2 size = PlotSize(plot);
    GameObject& area = Cover(plot, "Bars");
    const std::size_t count = std::max<std::size_t>(bars.size(), 1);
    // The width is shared among at least ten slots, so a few runs stand at the left instead of
    // swelling. Three bars in a width of 600 get slots of 60 and are 42 wide, the first centred at
    // -270.
    const float slot = size.x / float(std::max<std::size_t>(count, 10));
    const float width = std::max(6.0f, slot * 0.7f);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ChartBar& bar = bars[i];
        // Values above the top are cut to it, and a reach of 0 still shows as a sliver 4 high.
        const float height = std::max(4.0f, size.y * float(std::min(bar.value, top)) / float(top));
        const float x = -size.x * 0.5f + slot * (float(i) + 0.5f);
        // The centre sits half the bar's height above the bottom edge, so the bar stands on the
        // zero line.
        GameObject& o = ui::Panel(area, std::to_string(i), {x, -size.y * 0.5f + height * 0.5f},
                                  {width, height}, DungeonColor(bar.dungeon), std::min(6.0f, width * 0.3f));
        o.GetComponent<Image>()->SetRaycastTarget(false);
        if (bar.best) {
            auto& star =
                ui::Node(o, "Best", {0, height * 0.5f + 26}, {44, 44}).AddComponent<Image>("UI/Star");
            star.SetColor(ui::kGold);
            star.SetRaycastTarget(false);
        }
    }
}

// Each unbroken stretch becomes its own Polyline, named by its number: 3, 5, 0, 4 gives "0" with
// two points and "1" with a single one, visible as a dot.
void ChartLine(GameObject& plot, const std::string& name, const std::vector<int>& values, int top,
               Color color) {
    GameObject& area = Cover(plot, name);
    std::vector<Vec2> run;
    int piece = 0;
    const auto flush = [&] {
        if (!run.empty()) {
            auto& line =
                ui::Node(area, std::to_string(piece++), {0, 0}, PlotSize(plot)).AddComponent<Polyline>();
            line.SetPoints(std::move(run));
            line.SetThickness(7.0f);
            line.SetDotSize(22.0f);
            line.SetColor(color);
            // A moved-from vector has no promised contents, so it is cleared before the next
            // stretch is collected.
            run.clear();
        }
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) {
            flush();
            continue;
        }
        // The same column centres as ColumnCenter, as fractions, so the dots line up with the
        // column labels.
        run.push_back(
            {(float(i) + 0.5f) / float(values.size()), float(std::min(values[i], top)) / float(top)});
    }
    // The last stretch has no zero after it to close it.
    flush();
}

void ChartColumnLabels(GameObject& plot, const std::vector<std::string>& labels) {
    const Vec2 size = PlotSize(plot);
    GameObject& area = ui::Node(plot, "Columns", {0, -size.y * 0.5f - 26}, {size.x, 44});
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float width = size.x / float(labels.size());
        Text& label = ui::Label(area, std::to_string(i), labels[i], kLabelSize,
                                {ColumnCenter(i, labels.size(), size.x), 0}, {width, 44}, ui::kTextDim);
        label.SetWrap(false);
        label.SetBestFit(ui::kMinTextSize);
    }
}

} // namespace zt
