/*
 * Starts the game executable as a child process, waits for it and returns its exit code and both
 * output streams. The streams go to files in the scratch folder, so a talkative child cannot block
 * on a full pipe.
 */
#pragma once

#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zt {

struct ExitOf {
    // The defaults describe a run that never started or did not exit normally.
    bool exited = false;
    int code = -1;
    std::string errors;
    std::string output;
};

// The real executable, with an environment of its own: no PATH, so fontconfig cannot name a fallback font.
inline ExitOf RunGame(const ScratchFolder& folder, std::vector<std::string> arguments) {
    const std::string errors = folder / "stderr.txt";
    const std::string output = folder / "stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The program name goes in before pointers are taken, since inserting moves the strings.
    arguments.insert(arguments.begin(), ZARTUGA_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::string path = "PATH=/nonexistent";
    std::string video = "SDL_VIDEODRIVER=dummy";
    std::string audio = "SDL_AUDIODRIVER=dummy";
    std::string home = "HOME=" + folder.Path();
    std::vector<char*> env{path.data(), video.data(), audio.data(), home.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ExitOf result;
    int status = 0;
    // posix_spawn returns an error number, and zero means success. The short circuit matters:
    // waiting on child 0 would wait for any child of the process group.
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) {
        return result;
    }
    result.exited = WIFEXITED(status);
    // WEXITSTATUS has a meaning only after a normal exit; a child killed by a signal keeps -1.
    result.code = result.exited ? WEXITSTATUS(status) : -1;
    result.errors = ReadFile(errors).value_or("");
    result.output = ReadFile(output).value_or("");
    return result;
}

} // namespace zt
