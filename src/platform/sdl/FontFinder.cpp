/*
 * Picks a font file by trying the configured path and then the answer of an external program. That
 * program is spawned directly, its output collected through a pipe and its exit status checked
 * before the text is believed. Failures along the way turn into an empty string, so callers have a
 * single case to handle.
 */
#include "platform/sdl/FontFinder.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ; // POSIX: the environment the child inherits

namespace zt {

namespace {

// The read end of a pipe whose write end becomes the child's standard output.
class OutputPipe {
public:
    OutputPipe() {
        if (::pipe(fds_.data()) != 0) {
            // With both ends at -1, ok() is false and the destructor has nothing to close.
            fds_ = {-1, -1};
        }
    }
    ~OutputPipe() {
        CloseWriteEnd();
        if (fds_[0] >= 0) {
            ::close(fds_[0]);
        }
    }
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    bool ok() const { return fds_[0] >= 0; }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void CloseWriteEnd() {
        if (fds_[1] >= 0) {
            ::close(fds_[1]);
            // Marks the end as closed, so the destructor does not close a descriptor number that
            // may since belong to something else.
            fds_[1] = -1;
        }
    }
    std::string ReadAll() const {
        std::string text;
        std::array<char, 4096> piece{};
        ssize_t got = 0;
        while ((got = ::read(fds_[0], piece.data(), piece.size())) > 0) {
            text.append(piece.data(), std::size_t(got));
        }
        return text;
    }

private:
    std::array<int, 2> fds_{-1, -1};
};

// Runs a program found on PATH with an argument vector (no shell ever parses it) and returns its output,
// or nothing when it cannot be run or fails.
std::string RunForOutput(std::vector<std::string> arguments) {
    OutputPipe out;
    if (!out.ok()) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out.readEnd());
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must stay unchanged until the spawn
    // call returns.
    for (auto& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read loop sees the end of the output only once every write end is closed, so keeping
    // this copy open would block it forever.
    out.CloseWriteEnd();
    if (spawned != 0) {
        return {};
    }
    // Reading comes before waiting: a child that fills the pipe cannot exit until someone empties
    // it.
    std::string text = out.ReadAll();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Output from a child that was killed or returned non-zero is thrown away, even if it looks
    // complete.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

bool IsFile(const std::string& path) {
    // The error_code overload makes a failed lookup give false instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::string AskFontconfig() {
    std::string file = RunForOutput({"fc-match", "-f", "%{file}", "IPAexGothic:lang=ja"});
    while (!file.empty() && (file.back() == '\n' || file.back() == '\r')) {
        file.pop_back();
    }
    return IsFile(file) ? file : std::string();
}

std::string FirstJapaneseFont(const std::string& configuredPath,
                              const std::function<bool(const std::string& path)>& accept) {
    if (IsFile(configuredPath) && accept(configuredPath)) {
        return configuredPath;
    }
    if (const std::string found = AskFontconfig();
        !found.empty() && found != configuredPath && accept(found)) {
        return found;
    }
    return {};
}

} // namespace zt
