// The browser page's entry: a page only ever plays (the headless commands, autoplay, scripts, pictures
// and the content check, stay out of its download). It takes the same options as `zartuga play`.
#include "app/CommandLine.h"
#include "app/PlayWindow.h"

#include <emscripten.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One step of the start a browser task: the page paints and takes its events between them, and a slow
// phone is never held for the whole start at once.
void NextStep(void* start) {
    if (static_cast<zt::PlayStart*>(start)->Next()) {
        emscripten_async_call(&NextStep, start, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = zt::ParseCommandLine(args, error);
    if (!cl || cl->command != "play") {
        std::cerr << "zartuga: " << (cl ? "the page only plays" : error) << "\n";
        return 2;
    }
    // Lives as long as the page: the steps and then the frame loop run after main has returned.
    NextStep(new zt::PlayStart(*cl));
    emscripten_exit_with_live_runtime();
}
