/*
 * Sends one fixed frame through a DeadlineTarget into a Recorder and compares the calls that come
 * out, along with the cut flag, against a table. A counter stands in for the clock, so the results
 * don't depend on real time.
 */
#include "platform/DeadlineTarget.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zt {
namespace {

// Writes down what reaches it, one word a call.
class Recorder final : public RenderTarget {
public:
    std::vector<std::string> calls;
    void BeginFrame() override { calls.push_back("begin"); }
    // Copies the name, so the record outlives whatever the draw pointed to.
    void DrawImage(const ImageDraw& draw) override { calls.push_back("image " + std::string(draw.picture)); }
    void DrawTextLine(const TextDraw& draw) override { calls.push_back("text " + std::string(draw.text)); }
    void PushClip(const Rect&) override { calls.push_back("push"); }
    void PopClip() override { calls.push_back("pop"); }
    void EndFrame() override { calls.push_back("end"); }
};

ImageDraw Picture(std::string_view name) {
    ImageDraw draw{};
    draw.picture = name;
    return draw;
}

TextDraw Line(std::string_view text) {
    TextDraw draw{};
    draw.text = text;
    return draw;
}

// One frame: a picture, a clipped text and picture, a last text; the deadline passes after `inTime` looks.
std::vector<std::string> DrawWith(int inTime, bool& cut) {
    Recorder inner;
    int looks = 0;
    // Looks count from 0: with inTime 2 the answers are false, false, true, so Back and Title are
    // drawn and Logo and Start dropped.
    DeadlineTarget target(inner, [&] { return looks++ >= inTime; });
    target.BeginFrame();
    target.DrawImage(Picture("Back"));
    target.PushClip({});
    target.DrawTextLine(Line("Title"));
    target.DrawImage(Picture("Logo"));
    target.PopClip();
    target.DrawTextLine(Line("Start"));
    target.EndFrame();
    cut = target.cut();
    return inner.calls;
}

TEST(DeadlineTarget, LeavesOutWhatComesAfterTheDeadlineAndKeepsTheClipsPaired) {
    // The last row is the boundary: four draws use looks 0 to 3, so extra looks on clip or frame
    // calls would fail it.
    const struct {
        int inTime;
        std::vector<std::string> calls;
        bool cut;
    } cases[] = {
        {0, {"begin", "push", "pop", "end"}, true},
        {2, {"begin", "image Back", "push", "text Title", "pop", "end"}, true},
        {4, {"begin", "image Back", "push", "text Title", "image Logo", "pop", "text Start", "end"}, false},
    };
    for (const auto& c : cases) {
        bool cut = false;
        EXPECT_EQ(DrawWith(c.inTime, cut), c.calls) << c.inTime;
        // Valid only after DrawWith has filled cut.
        EXPECT_EQ(cut, c.cut) << c.inTime;
    }
}

} // namespace
} // namespace zt
