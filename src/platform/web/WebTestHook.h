#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zt {

class World;

// Lets a browser test see the screen as the headless script driver does: the page script queues requests
// ("scene", "find PATH", "find-text TEXT", "children PATH", "dump PATH", "capture FILE", "frame-times") and
// each frame
// answers them in JSON with what an object shows and where its centre is on the canvas (from the top left;
// the canvas's size comes with it, 1080 wide and as tall as the page's shape asks), so the test can tap it
// with real touch events. Idle unless the page was opened for a test.
class WebTestHook {
public:
    // Draws the world into a PNG file at the canvas's own size.
    using Capture = std::function<bool(World& world, const std::string& path)>;
    // How long the last frames took in the game (events, update, drawing), in milliseconds.
    using FrameTimes = std::function<std::vector<double>()>;
    WebTestHook(Capture capture, FrameTimes frameTimes)
        : capture_(std::move(capture)), frameTimes_(std::move(frameTimes)) {}

    void Serve(World& world);

    // The answer to one request, as JSON.
    std::string Answer(World& world, const std::string& request) const;

private:
    Capture capture_;
    FrameTimes frameTimes_;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
};

} // namespace zt
