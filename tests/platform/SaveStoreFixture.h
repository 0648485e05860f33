#pragma once

#include "ScratchFolder.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zt {

inline const std::string kBom = "\xEF\xBB\xBF";

// A scratch folder, a quiet log and the path the game's own save takes.
class SaveStoreFixture : public ::testing::Test {
protected:
    SaveStoreFixture() { log.SetConsoleLevel(LogLevel::Error); }

    std::string WriteSave(std::string_view name, const std::vector<std::string>& keys,
                          const std::vector<std::string>& values) const {
        return folder.Write(name, kBom + nlohmann::json{{"keys", keys}, {"values", values}}.dump());
    }

    ScratchFolder folder;
    Log log;
    const std::string path = folder / "DefaultCompany.Zartuga.savedata.json";
};

// Writes as ::write does, counting the calls (a small file takes one).
inline WriteCall CountingWrites(int& writes) {
    return [&writes](int fd, const void* data, std::size_t size) {
        ++writes;
        return ::write(fd, data, size);
    };
}

// Writes as ::write does, but finds the disk full while `full` is set.
inline WriteCall DiskFullWhile(const bool& full) {
    return [&full](int fd, const void* data, std::size_t size) -> ssize_t {
        if (full) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
}

} // namespace zt
