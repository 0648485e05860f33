/*
 * Loads a file into a string, in one read when its size is known; an empty file gives an empty
 * string, not nullopt.
 */
#include "platform/sdl/SdlFiles.h"

#include <SDL.h>

namespace zt {

std::optional<std::string> ReadFileWithSdl(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        bytes.resize(std::size_t(size));
        // Trims to what was really read: 900 bytes out of an announced 1000 leave 900.
        bytes.resize(SDL_RWread(file, bytes.data(), 1, bytes.size()));
    } else {
        // Streams that cannot tell their size are read in pieces.
        char piece[16384];
        std::size_t got = 0;
        while ((got = SDL_RWread(file, piece, 1, sizeof piece)) > 0) {
            bytes.append(piece, got);
        }
    }
    SDL_RWclose(file);
    return bytes;
}

} // namespace zt
