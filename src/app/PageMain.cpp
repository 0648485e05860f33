// The browser page's entry: a page only ever plays (the headless commands, autoplay, scripts, pictures
// and the content check, stay out of its download). It takes the same options as `zartuga play`.
#include "app/CommandLine.h"
#include "app/PlayWindow.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = zt::ParseCommandLine(args, error);
    if (!cl || cl->command != "play") {
        std::cerr << "zartuga: " << (cl ? "the page only plays" : error) << "\n";
        return 2;
    }
    return zt::PlayWindow(*cl);
}
