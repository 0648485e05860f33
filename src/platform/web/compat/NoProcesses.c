// Emscripten's C library declares posix_spawnp but leaves it out. A browser page starts no programs, so the
// game's launchers (the font lookup's fc-match, the desktop's xdg-open) are told so. Linked only into the web
// build.
#include <errno.h>
#include <spawn.h>

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    (void)pid;
    (void)file;
    (void)actions;
    (void)attributes;
    (void)argv;
    (void)envp;
    return ENOSYS;
}
