#pragma once

#include "platform/PlatformServices.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace zt {

class Log;

// Starts a program with exactly these arguments (argv[0] is the program, looked up in PATH), never through a
// shell; true when it started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// An absolute http or https address with a host and no blanks or control characters.
bool IsWebAddress(std::string_view url);

// Opens web pages and folders with the desktop's opener (xdg-open), the address or folder as its one
// argument.
class DesktopLauncher final : public WebBrowser {
public:
    explicit DesktopLauncher(Log& log, Spawner spawner = nullptr);
    ~DesktopLauncher() override;
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;

    // Only http and https; anything else is logged and refused.
    bool Open(const std::string& url) override;
    // An existing folder (where a shared picture lies).
    bool OpenFolder(const std::string& folder);

private:
    bool Launch(const std::string& argument);
    bool SpawnOpener(const std::vector<std::string>& argv);
    void ReapFinished();

    Log& log_;
    Spawner spawner_;
    std::vector<pid_t> children_;
};

} // namespace zt
