/*
 * Hands web addresses and folders to xdg-open as child processes, without waiting for them. Open
 * and OpenFolder check their argument and then meet in Launch, which collects finished children
 * and starts the new one through the injected spawner or, when that is empty, through SpawnOpener.
 * SpawnOpener records the pid in children_, and ReapFinished takes it out again.
 */
#include "services/DesktopLauncher.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zt {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsWebAddress(std::string_view url) {
    if (url.size() > kMaxAddressLength) {
        return false;
    }
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return hostStart < url.size() && url[hostStart] != '/';
}

DesktopLauncher::DesktopLauncher(Log& log, Spawner spawner) : log_(log), spawner_(std::move(spawner)) {}

DesktopLauncher::~DesktopLauncher() {
    ReapFinished();
}

bool DesktopLauncher::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_.Warning("refused to open an address that is not http or https: " + url.substr(0, 200));
        return false;
    }
    return Launch(url);
}

bool DesktopLauncher::OpenFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        log_.Warning("no folder to open: " + folder);
        return false;
    }
    // An absolute path starts with a slash, so a folder named "-x" cannot look like an option to
    // xdg-open.
    return Launch(std::filesystem::absolute(folder, ec).string());
}

bool DesktopLauncher::Launch(const std::string& argument) {
    ReapFinished();
    const std::vector<std::string> argv{"xdg-open", argument};
    const bool started = spawner_ ? spawner_(argv) : SpawnOpener(argv);
    if (!started) {
        log_.Warning("could not start xdg-open for " + argument.substr(0, 200));
    }
    return started;
}

bool DesktopLauncher::SpawnOpener(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        log_.Info(std::string("xdg-open: ") + std::strerror(error));
        return false;
    }
    children_.push_back(pid);
    return true;
}

// The opener exits as soon as it has handed the address on; collect it so no zombie stays behind.
void DesktopLauncher::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // 0 means still running and keeps the entry. The pid (just collected) or -1 (nothing to
        // wait for) drops it, so a number the system may reuse is not waited for again.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace zt
